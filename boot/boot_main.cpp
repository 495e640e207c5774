// The loader's one job: unpack the kernel and enter it, or say why not and stop.

#include <stdint.h>

#include "boot/cache.h"
#include "boot/decompress.h"
#include "boot/globals.h"
#include "boot/memory_map.h"
#include "boot/payload_header.h"
#include "console/print.h"

// Placed by the linker script.
extern "C" {
extern const uint8_t payload_start[];
extern const uint8_t payload_end[];
extern uint32_t decoder_workspace[];
}

namespace {

using KernelEntry = void (*)(uint32_t, uint32_t, uint32_t, uint32_t);

DecodeOutcome decompress_kernel() {
  decoder_state.probs = decoder_workspace;
  return decompress(decoder_state, payload_cursor, payload_remaining,
                    reinterpret_cast<uint8_t*>(KERNEL_LOAD_ADDRESS), unpacked_size);
}

}  // namespace

extern "C" [[noreturn]] void system_halt() {
  console_printf("\nSystem halted!\n");
  for (;;) {
    asm volatile("");  // C++ may remove a loop that has no side effect.
  }
}

extern "C" void boot_main(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
  // Volatile holds them in this frame, and out of the registers that the decoder saves and reloads.
  const volatile uint32_t argument_words[] = {a0, a1, a2, a3};

  console_printf("\n\nTavelin kernel loader for AR7XXX/AR9XXX\n");
  console_printf("Second boot stage for LZMA-compressed kernels\n");
  kernel_load_addr = KERNEL_LOAD_ADDRESS;

  if (read_payload_header(payload_start, payload_end) != HeaderOutcome::accepted ||
      !is_usable_kernel_size(unpacked_size)) {
    console_printf("Incorrect LZMA stream properties!\n");
    system_halt();
  }

  console_printf("Decompressing kernel... ");
  if (decompress_kernel() != DecodeOutcome::success) {
    console_printf("failed, ");
    console_printf("data error!\n");
    system_halt();
  }
  console_printf("done!\n");

  // The decoder wrote through the data cache, and instruction fetch does not look there.
  const uint32_t entry = kernel_load_addr;
  write_back_caches(entry, unpacked_size);
  console_printf("Starting kernel at %08x...\n\n", entry);

  // A tail call: it restores s0 to s7, fp, ra and sp, and jumps through t9. The compiler would make
  // it an ordinary call if either this function or the kernel were marked [[noreturn]].
  reinterpret_cast<KernelEntry>(entry)(argument_words[0], argument_words[1], argument_words[2],
                                       argument_words[3]);
}
