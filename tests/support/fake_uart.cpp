// Linked in place of console/uart.cpp.

#include "tests/support/fake_uart.h"

#include "console/uart.h"

namespace {

struct FatalStop {};
std::string sent;

}  // namespace

void uart_putc(int8_t ch) {
  sent += static_cast<char>(ch);
  if (sent.ends_with(fatal_message)) {
    throw FatalStop{};
  }
}

std::string sent_by(const std::function<void()>& print) {
  sent.clear();
  try {
    print();
  } catch (const FatalStop&) {
  }
  return sent;
}
