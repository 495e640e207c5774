/*
 * Checks on the host, through a fake UART, which bytes console_write sends for a buffer and a
 * length.
 */
#include "console/console_write.h"

#include <gtest/gtest.h>

#include "tests/support/fake_uart.h"

namespace {

using namespace std::string_literals;

TEST(ConsoleWrite, AddsACarriageReturnAfterLineFeedsAndDropsOnlyALoneNul) {
  // The s suffix keeps NULs inside the strings, so the length counts them.
  const std::pair<std::string, std::string> cases[] = {
      {"A", "A"},         {"\n", "\n\r"},       {"\r", "\r"},
      {"a\nb", "a\n\rb"}, {"\r\n", "\r\n\r"},   {"\0"s, ""},
      {"\0\0"s, "\0\0"s}, {"\0\n"s, "\0\n\r"s}, {"\x8A\xFF\x80\x7F", "\x8A\xFF\x80\x7F"},
  };
  for (const auto& [text, sent] : cases) {
    const auto length = static_cast<int32_t>(text.size());
    EXPECT_EQ(sent_by([&] { console_write(text.data(), length); }), sent);
  }
}

TEST(ConsoleWrite, LeavesTheBufferUnreadWithoutAPositiveLength) {
  for (const int32_t length : {0, -1, INT32_MIN}) {
    // With a null buffer, any read would crash the test.
    EXPECT_EQ(sent_by([&] { console_write(nullptr, length); }), "");
  }
}

}  // namespace
