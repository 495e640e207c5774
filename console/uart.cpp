#include "console/uart.h"

namespace {

// The SoC's 16550, through the uncached segment. Every access must be a whole word.
constexpr uintptr_t uart_base = 0xB8020000;
enum class Register : uintptr_t { transmit_holding = 0x00, line_status = 0x14 };
constexpr uint32_t transmit_holding_empty = 0x20;

volatile uint32_t* address_of(Register reg) {
  return reinterpret_cast<volatile uint32_t*>(uart_base + static_cast<uintptr_t>(reg));
}

void wait_until_empty() {
  while ((*address_of(Register::line_status) & transmit_holding_empty) == 0) {
  }
}

}  // namespace

void uart_putc(int8_t ch) {
  wait_until_empty();
  // The sign spreads over bits 31..8, which the register ignores.
  *address_of(Register::transmit_holding) = static_cast<uint32_t>(ch);
  wait_until_empty();
}
