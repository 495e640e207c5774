#include "console/print.h"

#include <stdint.h>

#include "console/console_write.h"
#include "console/format_number.h"

namespace {

constexpr int32_t length_limit = 256;
constexpr auto& fatal_message = "fatal error in lp_Print!";

struct Conversion {
  bool left_adjust = false;
  char pad = ' ';
  int32_t width = 0;
  const char* letter = nullptr;
};

// Called before anything of a run or field is built or sent.
void stop_if_too_long(int32_t length) {
  if (length <= length_limit) {
    return;
  }
  console_write(fatal_message, sizeof fatal_message - 1);
  for (;;) {
    asm volatile("");  // C++ may remove a loop that has no side effect.
  }
}

int32_t length_up_to(const char* text, char end) {
  int32_t length = 0;
  while (text[length] != end && text[length] != '\0') {
    ++length;
  }
  return length;
}

bool is_digit(char ch) {
  return ch >= '0' && ch <= '9';
}

// `next` is the character after the '%'.
Conversion parse_conversion(const char* next) {
  Conversion conversion;
  if (*next == 'l') {
    ++next;
  }
  if (*next == '-') {
    conversion.left_adjust = true;
    ++next;
  }
  if (*next == '0') {
    conversion.pad = '0';
    ++next;
  }
  uint32_t width = 0;  // Unsigned, so that it may wrap.
  while (is_digit(*next)) {
    width = width * 10 + static_cast<uint32_t>(*next++ - '0');
  }
  conversion.width = static_cast<int32_t>(width);
  if (*next == '.') {
    do {
      ++next;
    } while (is_digit(*next));
  }
  conversion.letter = next;
  return conversion;
}

// 0 for a letter that is not a number conversion.
uint32_t base_of(char letter) {
  switch (letter) {
    case 'b':
      return 2;
    case 'o':
    case 'O':
      return 8;
    case 'd':
    case 'D':
    case 'u':
    case 'U':
      return 10;
    case 'x':
    case 'X':
      return 16;
    default:
      return 0;
  }
}

void send_number(char* field, const Conversion& conversion, uint32_t base, uint32_t word) {
  const char letter = *conversion.letter;
  const bool negative = (letter == 'd' || letter == 'D') && static_cast<int32_t>(word) < 0;
  const uint32_t magnitude = negative ? 0 - word : word;
  // The number itself has 33 characters at most, so only the width can break the limit.
  stop_if_too_long(conversion.width);
  const int32_t length =
      lp_FormatNumber(field, magnitude, base, negative, conversion.width, conversion.left_adjust,
                      static_cast<uint8_t>(conversion.pad), letter == 'X');
  console_write(field, length);
}

void send_text(char* field, const Conversion& conversion, const char* text, int32_t text_length) {
  const int32_t length = conversion.width > text_length ? conversion.width : text_length;
  stop_if_too_long(length);
  const int32_t start = conversion.left_adjust ? 0 : length - text_length;
  for (int32_t i = 0; i < length; ++i) {
    field[i] = i >= start && i < start + text_length ? text[i - start] : ' ';
  }
  console_write(field, length);
}

}  // namespace

void lp_Print(const char* format, va_list arguments) {
  char field[length_limit];
  for (;;) {
    const int32_t run = length_up_to(format, '%');
    stop_if_too_long(run);
    console_write(format, run);
    if (format[run] == '\0') {
      break;
    }

    const Conversion conversion = parse_conversion(format + run + 1);
    const char letter = *conversion.letter;
    if (letter == '\0') {
      break;
    }
    if (const uint32_t base = base_of(letter); base != 0) {
      send_number(field, conversion, base, va_arg(arguments, uint32_t));
    } else if (letter == 'c') {
      const char ch = static_cast<char>(va_arg(arguments, uint32_t));
      send_text(field, conversion, &ch, 1);
    } else if (letter == 's') {
      const char* text = va_arg(arguments, const char*);
      send_text(field, conversion, text, length_up_to(text, '\0'));
    } else {
      console_write(conversion.letter, 1);
    }
    format = conversion.letter + 1;
  }
  console_write("", 1);  // The end mark.
}

void console_printf(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  lp_Print(format, arguments);
  va_end(arguments);
}
