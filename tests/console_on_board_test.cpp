// The console as it is cross-compiled into the image.

#include <gtest/gtest.h>

#include "tests/support/router.h"

namespace {

using namespace board;

// The areas lie 1 MiB apart, so that the texts cannot run into each other. Nothing is placed at
// return_address: arriving there shows that console_printf has returned.
constexpr uint32_t format_address = 0x80100000;
constexpr uint32_t text_address = 0x80200000;
constexpr uint32_t return_address = 0x80300000;

// Calls console_printf on the board as compiled code would, without booting a kernel, so noise
// will do as the payload.
struct ConsoleOnBoard : testing::Test {
  void place(uint32_t address, const std::string& text) {
    router.board.write(address, bytes_of({text.c_str(), text.size() + 1}));
  }

  Stop print(const std::string& format, std::vector<uint32_t> arguments = {}) {
    // Startup must run first, as the call borrows the state and stack it leaves.
    router.start();
    place(format_address, format);
    arguments.insert(arguments.begin(), format_address);
    arguments.resize(std::max<size_t>(arguments.size(), 4));

    // The first four words go in registers, though the stack has room for them too.
    CpuState state = router.board.state();
    std::copy_n(arguments.begin(), 4, &state.gpr[a0]);
    // Leaves 48 bytes above the first 16, enough for 12 stack words and so for 16 words with the
    // format.
    state.gpr[sp] -= 64;
    state.gpr[ra] = return_address;
    router.board.write(state.gpr[sp] + 16, words({arguments.begin() + 4, arguments.end()}));
    router.board.set_state(state);
    return router.board.run({.from = router.symbol("console_printf"), .goal = return_address}).stop;
  }

  Router router{noise(20)};
};

TEST_F(ConsoleOnBoard, WaitsBeforeAndAfterEachSignExtendedStore) {
  std::string log;
  Uart& uart = router.board.uart();
  // The wait after a store uses up both busy reads, so the wait before the next store finds the
  // UART ready at once.
  uart.set_busy_reads(2);
  uart.on_status_read = [&](bool ready) { log += ready ? "ready " : "busy "; };
  uart.on_transmit = [&](uint32_t word) { log += host::hex(word) + ' '; };

  EXPECT_EQ(print("\x8A\n"), Stop::arrived);
  EXPECT_EQ(log,
            "busy busy ready 0xFFFFFF8A busy busy ready "
            "ready 0x0000000A busy busy ready "
            "ready 0x0000000D busy busy ready ");
}

TEST_F(ConsoleOnBoard, NeverGivesUpOnABusyUart) {
  // So many busy reads outlast the instruction budget.
  router.board.uart().set_busy_reads(UINT32_MAX);
  EXPECT_EQ(print("A"), Stop::budget_spent);
  EXPECT_EQ(router.serial, "");
}

TEST_F(ConsoleOnBoard, TakesArgumentsFromRegistersAndThenTheStack) {
  place(text_address, "text");
  // The format takes a0, so three arguments go in registers and six on the stack. 0x141 prints as
  // A because only its low byte, 0x41, counts, and 0xFFFFFFD6 is -42.
  EXPECT_EQ(print("%d %u %x %X %o %b %3c %-5s| %05d",
                  {0x80000000, 0xFFFFFFFF, 0xAB, 0xCD, 8, 5, 0x141, text_address, 0xFFFFFFD6}),
            Stop::arrived);
  EXPECT_EQ(router.serial, "-2147483648 4294967295 ab CD 10 101   A text | -0042");
}

TEST_F(ConsoleOnBoard, TheFatalStopStaysStopped) {
  // 257 is one more than the widest field allowed. The text before it has already been sent.
  EXPECT_EQ(print("before%257dafter", {1}), Stop::halted);
  EXPECT_EQ(router.serial, "beforefatal error in lp_Print!");
}

}  // namespace
