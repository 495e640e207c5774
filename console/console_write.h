#pragma once

#include <stdint.h>

// Sends `length` bytes, with a carriage return after each line feed. Sends nothing for a length
// of 0 or less, nor for a single NUL, which is the print engine's end mark.
extern "C" void console_write(const char* buffer, int32_t length);
