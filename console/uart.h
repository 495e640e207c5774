#pragma once

#include <stdint.h>

// Sends one byte and returns once the transmit holding register is empty again. The first stage
// has set the rate and framing. There is no time-out: we would have nowhere to report it.
extern "C" void uart_putc(int8_t ch);
