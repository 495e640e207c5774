#include "console/format_number.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FormatNumber, WritesExactlyTheField) {
  const struct {
    uint32_t value, base, negative;
    int32_t width;
    uint32_t left_adjust, pad, upper;
    std::string field;
  } cases[] = {
      {0, 10, 0, 0, 0, ' ', 0, "0"},
      {16, 16, 0, 0, 0, ' ', 0, "10"},
      {493, 8, 0, 0, 0, ' ', 0, "755"},
      {0x9AF, 16, 0, 0, 0, ' ', 0, "9af"},
      {0xFFFFFFFF, 10, 0, 0, 0, ' ', 0, "4294967295"},
      {0xFFFFFFFF, 2, 1, 0, 0, ' ', 0, "-" + std::string(32, '1')},
      // Widths that add nothing.
      {42, 10, 0, 1, 0, ' ', 0, "42"},
      {123, 10, 0, INT32_MIN, 0, ' ', 0, "123"},
      {42, 10, 1, 3, 0, '0', 0, "-42"},
      // The layouts.
      {42, 10, 0, 5, 0, '*', 0, "***42"},
      {42, 10, 0, 5, 0, '0', 0, "00042"},
      {42, 10, 0, 5, 1, '0', 0, "42   "},
      {42, 10, 1, 5, 0, ' ', 0, "  -42"},
      {42, 10, 1, 4, 0, '0', 0, "-042"},
      {42, 10, 1, 5, 1, '0', 0, "-42  "},
      {42, 10, 1, 256, 0, '0', 0, "-" + std::string(253, '0') + "42"},
      // The sign follows the flag alone, flags are whole words, and the pad is a byte.
      {0, 10, 1, 0, 0, ' ', 0, "-0"},
      {0xAB, 16, 0x100, 5, 0x200, ' ', 0x400, "-AB  "},
      {42, 10, 1, 5, 0, 0xFFFFFF00 | '0', 0, "-0042"},
  };
  for (const auto& c : cases) {
    std::vector<char> buffer(c.field.size());  // The sanitizer catches a byte too many.
    EXPECT_EQ(lp_FormatNumber(buffer.data(), c.value, c.base, c.negative, c.width, c.left_adjust,
                              c.pad, c.upper),
              std::ssize(c.field));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), c.field);
  }
}

}  // namespace
