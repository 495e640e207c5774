#pragma once

#include <stdarg.h>

// Prints `format`. A conversion is %[l][-][0][width][.precision]letter, in just that order:
//
//   b  o O  u U  x X   a 32-bit word, unsigned, in base 2, 8, 10 and 16
//   d D                a 32-bit word, signed, in base 10
//   c                  the low byte of a word
//   s                  a NUL-terminated text
//   any other letter   itself, taking no argument
//
// '-' adjusts to the left, '0' fills a right-adjusted number with zeros; 'l' and the precision
// have no effect. A literal run or a field of more than 256 characters stops the CPU for good.
extern "C" void console_printf(const char* format, ...);
extern "C" void lp_Print(const char* format, va_list arguments);
