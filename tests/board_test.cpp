// The other tests mean something only if the board notices what goes wrong.

#include <gtest/gtest.h>

#include "tests/support/router.h"

namespace {

using namespace board;

// Each program runs on a new board and must end for the stated reason. The empty and the counting
// loop share their first word: with work in the second the loop lasts until the budget is spent,
// while without it the board reports a halt.
TEST(Board, SaysWhyAProgramStopped) {
  constexpr uint32_t t0_to_uart = 0x3C08B802;
  const struct {
    const char* name;
    std::vector<uint32_t> code;
    Stop stop;
  } cases[] = {
      {"empty loop", {0x1000FFFF, 0}, Stop::halted},
      {"wait", {0x42000020}, Stop::halted},
      {"counting loop", {0x1000FFFF, 0x25080001}, Stop::budget_spent},
      {"break", {0x0000000D}, Stop::cpu_exception},
      {"unaligned load", {0x3C088000, 0x8D090001}, Stop::cpu_exception},
      {"store just above RAM", {0x3C088010, 0xAD000000}, Stop::outside_ram},
      {"load from the boot ROM's place", {0x3C08BFC0, 0x8D090000}, Stop::outside_ram},
      {"jump just above RAM", {0x3C088010, 0x01000008, 0}, Stop::outside_ram},
      {"byte store to the UART", {t0_to_uart, 0xA1000000}, Stop::uart_misused},
      {"store to its line control", {t0_to_uart, 0xAD00000C}, Stop::uart_misused},
      {"read of its receiver", {t0_to_uart, 0x8D090000}, Stop::uart_misused},
      {"byte read of its status", {t0_to_uart, 0x91090014}, Stop::uart_misused},
      {"store while it is busy",
       {t0_to_uart, 0x8D090014, 0xAD000000, 0xAD000000},
       Stop::uart_misused},
  };
  for (const auto& c : cases) {
    Board board(1);
    board.write(kernel_address, words(c.code));
    // The last case stores twice in a row without reading the status in between, and with busy
    // reads set that must not pass.
    board.uart().set_busy_reads(1);
    // The budget is what ends the counting loop.
    const Outcome outcome = board.run({.from = kernel_address, .budget = 100'000});
    EXPECT_EQ(outcome.stop, c.stop) << c.name << ": " << outcome.description;
  }
}

// The board's own total must match the trace's count, or the same budget would reach a different
// point in a traced run.
TEST(Board, CountsTheSameInstructionsByBlockAsOneByOne) {
  Router router(packed(sample_kernel(5000)));
  const Outcome outcome = router.board.run(router.run);
  ASSERT_EQ(outcome.stop, Stop::arrived);
  EXPECT_EQ(outcome.instructions, router.trace.instructions);
}

}  // namespace
