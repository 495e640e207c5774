#include "console/console_write.h"

#include "console/uart.h"

void console_write(const char* buffer, int32_t length) {
  if (length == 1 && buffer[0] == '\0') {
    return;
  }
  for (int32_t i = 0; i < length; ++i) {
    uart_putc(static_cast<int8_t>(buffer[i]));
    if (buffer[i] == '\n') {
      uart_putc('\r');
    }
  }
}
