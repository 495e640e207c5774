// The smallest kernel that shows the loader's work: it prints what it was handed.

#include <stdint.h>

#include "console/print.h"

extern "C" [[noreturn]] void demo_main(uint32_t a0, uint32_t a1, uint32_t a2, uint32_t a3) {
  console_printf("Demo kernel: a0=%08x a1=%08x a2=%08x a3=%08x\n", a0, a1, a2, a3);
  for (;;) {
    asm volatile("");
  }
}
