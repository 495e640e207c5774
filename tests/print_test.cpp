#include "console/print.h"

#include <gtest/gtest.h>

#include "tests/support/fake_uart.h"

namespace {

using namespace std::string_literals;

template <typename Argument>
struct Case {
  std::string format;
  Argument argument;
  std::string sent;
};

template <typename Argument>
void expect_all(std::initializer_list<Case<Argument>> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(sent_by([&] { console_printf(c.format.c_str(), c.argument); }), c.sent) << c.format;
  }
}

constexpr uint32_t minus(uint32_t value) {
  return 0 - value;
}

std::string spaces(size_t count) {
  return std::string(count, ' ');
}

TEST(Print, Numbers) {
  expect_all<uint32_t>({
      {"%b", 5, "101"},
      {"%o", 493, "755"},
      {"%O", 493, "755"},
      {"%u", minus(1), "4294967295"},
      {"%U", minus(1), "4294967295"},
      {"%d", 0x7FFFFFFF, "2147483647"},
      {"%d", 0x80000000, "-2147483648"},
      {"%D", minus(7), "-7"},
      {"%X", 0xF000002A, "F000002A"},
      {"at %08x...\n", 0x2A, "at 0000002a...\n\r"},
      {"%5d", minus(42), "  -42"},
      {"%05d", minus(42), "-0042"},
      {"%-05d", minus(42), "-42  "},
  });
}

TEST(Print, CharactersAndTexts) {
  expect_all<uint32_t>({
      {"%c", 0x141, "A"},
      {"%c", 0x8A, "\x8A"},
      {"%03c", 'A', "  A"},
      {"%-3c", 'A', "A  "},
      {"%2c", '\n', " \n\r"},
      {"%c", 0, ""},
      {"%2c", 0, " \0"s},
      {"%-2c", 0, "\0 "s},
  });
  expect_all<const char*>({
      {"%05s", "abc", "  abc"},
      {"%-5s", "abc", "abc  "},
      {"%2.1s", "abc", "abc"},
      {"%3s", "", "   "},
      {"%s", "5%d", "5%d"},
  });
}

// Where the last %d prints 7, the conversion before it has taken no argument.
TEST(Print, ReadsAConversionInOneFixedOrder) {
  expect_all<uint32_t>({
      {"%l-05.12d|", 7, "7    |"},
      {"%005d", 7, "00007"},
      {"%.d", 7, "7"},
      {"%5%%d", 7, "%7"},
      {"%lld%d", 7, "ld7"},
      {"%0-5d%d", 7, "-5d7"},
      {"%-l5d%d", 7, "l5d7"},
      {"%--d%1..d%d", 7, "-d.d7"},
      {"%i%B%C%S%+% %#%*%\xE4%d", 7,
       "iBCS+ #*\xE4"
       "7"},
      {"x%", 7, "x"},
      {"ab%l-05.3\0cd"s, 7, "ab"},
  });
}

TEST(Print, WidthsWrapAndNegativeOnesAddNothing) {
  expect_all<uint32_t>({
      {"%4294967299d", 1, "  1"},
      {"%4294967295d", 1, "1"},
      {"%4294967296c", 'A', "A"},
      {"%4294967295c", 'A', "A"},
      {"%-2147483648c", 'A', "A"},
  });
  expect_all<const char*>({{"%2147483648s", "abc", "abc"}});
}

TEST(Print, Allows256CharactersAndSendsNothingOf257) {
  const std::string longest(256, 'r');
  const std::string too_long(257, 'r');
  expect_all<uint32_t>({
      {longest + "%d" + longest, 1, longest + "1" + longest},
      {too_long, 1, fatal_message},
      {"%d" + too_long + "%%", 1, "1" + fatal_message},
      {"%256d", 1, spaces(255) + "1"},
      {"ok%257d", 1, "ok" + fatal_message},
      {"%2147483647x", 1, fatal_message},
      {"%-256c", 'A', "A" + spaces(255)},
      {"ok%-257c", 'A', "ok" + fatal_message},
      {"%257%", 1, "%"},
  });
  expect_all<const char*>({
      {"%s", longest.c_str(), longest},
      {"ok%s", too_long.c_str(), "ok" + fatal_message},
      {"%256s", "a", spaces(255) + "a"},
      {"%257s", "a", fatal_message},
  });
}

}  // namespace
