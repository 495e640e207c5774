#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "board/first_stage.h"
#include "boot/image/link.h"
#include "host/text.h"
#include "tests/support/payloads.h"

// Written out on purpose: a slip in the memory map must not change the tests with it.
constexpr uint32_t kernel_address = 0x80060000;
constexpr uint32_t link_address = 0x81800000;
constexpr uint32_t largest_kernel = 0x017A0000;

// The serial bytes of a boot.
inline const std::string greeting =
    "\n\r\n\rTavelin kernel loader for AR7XXX/AR9XXX\n\r"
    "Second boot stage for LZMA-compressed kernels\n\r";
inline const std::string good_boot =
    greeting + "Decompressing kernel... done!\n\rStarting kernel at 80060000...\n\r\n\r";
inline const std::string bad_header =
    greeting + "Incorrect LZMA stream properties!\n\r\n\rSystem halted!\n\r";
inline const std::string bad_body =
    greeting + "Decompressing kernel... failed, data error!\n\r\n\rSystem halted!\n\r";

using Operations = std::vector<board::Operation>;

// Write back, then invalidate, for each of `count` lines.
Operations cache_pass(uint32_t first_line, uint32_t count);

// The real loader with a payload, which nothing has checked, on a traced board.
struct Router {
  static constexpr uint32_t ram_mib = 64;

  // With an address the raw image is placed there; without one, the ELF wrapper is loaded.
  explicit Router(host::ByteView payload, std::optional<uint32_t> address = {});

  uint32_t symbol(const std::string& name) const { return loader.symbols.at(name); }

  // Runs startup, and throws unless it reaches boot_main.
  void start();

  // Runs to the kernel or the halt. Afterwards the trace holds no operation of startup's.
  board::Outcome boot();

  image::LinkedLoader loader;
  board::Board board{ram_mib};
  board::Trace& trace = board.start_trace();
  board::Run run;
  std::string serial;
};

namespace board {

inline std::ostream& operator<<(std::ostream& stream, const Operation& operation) {
  return stream << '{' << static_cast<int>(operation.kind) << ", " << operation.which << ", "
                << host::hex(operation.value) << '}';
}

}  // namespace board
