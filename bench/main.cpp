// ./run bench: the cost of one boot at full size. It counts instructions, so it repeats exactly.

#include <iomanip>
#include <iostream>

#include "board/first_stage.h"
#include "boot/image/checked_image.h"
#include "boot/image/compress.h"
#include "boot/image/elf_wrapper.h"
#include "boot/memory_map.h"
#include "host/process.h"
#include "host/text.h"

namespace {

constexpr uint32_t ram_mib = 32;
// Both the length the workload is cut to and the divisor for instructions per byte, so the two
// cannot drift apart.
constexpr size_t kernel_size = 15'825'029;

constexpr double most_instructions_per_byte = 38.5;
constexpr uint32_t most_code_size = 11 * 1024;
constexpr uint32_t most_stack_use = 1023;

// Real MIPS code, as much of it as a kernel with its root file system has.
host::Bytes workload() {
  host::Bytes kernel;
  for (const char* library : {"libc.so.6", "libstdc++.so.6", "libc.a", "libstdc++.a", "libgcc.a"}) {
    // The compiler answers with a path and a newline, which is cut off below. For a library it
    // cannot find, it echoes the bare name.
    const std::string line =
        host::run_checked({MIPS_CXX, host::text("-print-file-name=", library)});
    host::append(kernel, host::read_file(line.substr(0, line.find('\n'))));
  }
  // This has to come before resize(), which would fill a shortfall with bytes that are no MIPS
  // code.
  if (kernel.size() < kernel_size) {
    host::fail("the cross compiler's libraries have only ", kernel.size(), " bytes.");
  }
  kernel.resize(kernel_size);
  return kernel;
}

template <typename Number>
bool report(const char* name, Number figure, Number limit) {
  // A figure equal to its limit still passes: a stack use of 1023 is met, 1024 is not.
  const bool met = figure <= limit;
  std::cout << std::left << std::setw(32) << name << std::right << std::setw(6) << figure
            << " (at most " << limit << (met ? ")\n" : ") OVER THE LIMIT\n");
  return met;
}

}  // namespace

int main(int argc, char**) try {
  if (argc > 1) {
    host::fail("./run bench takes no arguments.");
  }
  const host::Bytes kernel = workload();
  std::cout << "Compressing " << kernel.size() << " bytes..." << std::endl;
  const host::Bytes payload = image::compress(kernel);
  const auto loader = image::make_checked_image(payload, "the workload", ram_mib).loader;

  std::cout << "Booting the payload of " << payload.size() << " bytes..." << std::endl;
  board::Board board(ram_mib);
  // The reference points into the board. run() fills the trace in, and the figures below are read
  // from it afterwards.
  const board::Trace& trace = board.start_trace();
  const board::Outcome outcome =
      board.run(board::load_image(board, image::wrap_in_elf(loader.raw)));
  if (outcome.stop != board::Stop::arrived) {
    host::fail("the kernel was not entered: ", outcome.description);
  }
  // The run stops before the kernel's first instruction, so memory still holds just what the
  // loader unpacked.
  if (board.read(KERNEL_LOAD_ADDRESS, kernel.size()) != kernel) {
    host::fail("the unpacked bytes differ from the kernel.");
  }

  std::cout << "The kernel arrived intact after " << trace.instructions << " instructions.\n"
            << std::fixed << std::setprecision(2);
  // The results are joined with &= and not &&, so that a missed limit does not keep the later rows
  // from being printed.
  bool met =
      report("Instructions per unpacked byte",
             static_cast<double>(trace.instructions) / kernel_size, most_instructions_per_byte);
  met &= report("Code and texts, bytes", loader.symbols.at("payload_start") - LINK_ADDRESS,
                most_code_size);
  // The stack grows down. With its top at 0x81000400 and a lowest sp of 0x81000010, the use is
  // 0x3F0, or 1008 bytes.
  met &= report("Deepest stack use, bytes", loader.symbols.at("stack_top") - trace.lowest_sp,
                most_stack_use);
  return met ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << '\n';
  return 1;
}
