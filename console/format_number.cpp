#include "console/format_number.h"

namespace {

char digit_character(uint32_t digit, uint32_t upper) {
  return static_cast<char>(digit < 10 ? '0' + digit : (upper ? 'A' : 'a') + (digit - 10));
}

void fill(char* buffer, int32_t from, int32_t to, char ch) {
  for (int32_t i = from; i < to; ++i) {
    buffer[i] = ch;
  }
}

void reverse(char* buffer, int32_t length) {
  for (int32_t low = 0, high = length - 1; low < high; ++low, --high) {
    const char ch = buffer[low];
    buffer[low] = buffer[high];
    buffer[high] = ch;
  }
}

}  // namespace

// Division yields the last digit first, so the field is built backwards and then turned round.
int32_t lp_FormatNumber(char* buffer, uint32_t value, uint32_t base, uint32_t negative,
                        int32_t width, uint32_t left_adjust, uint32_t pad, uint32_t upper) {
  int32_t produced = 0;
  do {
    const uint32_t digit = value % base;
    value /= base;
    buffer[produced++] = digit_character(digit, upper);
  } while (value != 0);
  if (negative) {
    buffer[produced++] = '-';
  }

  const int32_t length = width > produced ? width : produced;
  const char pad_character = static_cast<char>(pad);
  if (left_adjust) {
    fill(buffer, produced, length, ' ');
  } else if (negative && pad_character == '0') {
    // The zeros go between the sign and the digits.
    fill(buffer, produced - 1, length - 1, '0');
    buffer[length - 1] = '-';
  } else {
    fill(buffer, produced, length, pad_character);
  }
  reverse(buffer, left_adjust ? produced : length);
  return length;
}
