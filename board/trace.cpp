/*
 * Decodes instruction words one by one and sorts out what they would do. CP0, barrier and cache
 * instructions go into a list in the order seen, stack adjustments lower a low-water mark, and
 * loads and stores go to a callback if one is set. Every word adds to the count, whether it is
 * recognised or not.
 */
#include "board/trace.h"

#include <algorithm>

namespace board {
namespace {

constexpr uint32_t ehb_instruction = 0x000000C0;
constexpr uint32_t sync_instruction = 0x0000000F;

// clang-format off
enum Opcode : uint32_t {
  addiu = 0x09, cop0 = 0x10, cache = 0x2F,
  lb = 0x20, lh, lwl, lw, lbu, lhu, lwr,
  sb = 0x28, sh, swl, sw, swr = 0x2E,
};
// clang-format on

enum Cop0Function : uint32_t { mfc0 = 0, mtc0 = 4 };

// The accesses to a piece of a word count as one to the whole word.
Access access_of(uint32_t opcode, uint32_t address) {
  // This relies on the encoding: the load opcodes used here all lie below sb.
  const bool is_store = opcode >= sb;
  if (opcode == lb || opcode == lbu || opcode == sb) {
    return {address, 1, is_store};
  }
  if (opcode == lh || opcode == lhu || opcode == sh) {
    return {address, 2, is_store};
  }
  // For example, swl at 0x80001003 is reported as 4 bytes at 0x80001000.
  return {address & ~3u, 4, is_store};
}

}  // namespace

void Trace::observe(uint32_t instruction, const ReadRegister& gpr) {
  using Kind = Operation::Kind;
  const uint32_t opcode = instruction >> 26;
  const uint32_t rs = instruction >> 21 & 31;
  const uint32_t rt = instruction >> 16 & 31;
  const uint32_t rd = instruction >> 11 & 31;
  // Register 16 with select 1 becomes 48.
  const uint32_t cp0_register = rd + 32 * (instruction & 7);
  const auto rs_plus_offset = [&] {
    // The cast extends the sign: an offset of 0xFFF8 is -8.
    return gpr(rs) + static_cast<uint32_t>(static_cast<int16_t>(instruction));
  };

  ++instructions;
  if (instruction == ehb_instruction) {
    operations.push_back({Kind::ehb});
  } else if (instruction == sync_instruction) {
    operations.push_back({Kind::sync});
  } else if (opcode == cop0 && rs == mfc0) {
    operations.push_back({Kind::cp0_read, cp0_register});
  } else if (opcode == cop0 && rs == mtc0) {
    operations.push_back({Kind::cp0_write, cp0_register, gpr(rt)});
  } else if (opcode == cache) {
    // In a cache instruction the rt field holds the operation, not a register.
    operations.push_back({Kind::cache, rt, rs_plus_offset()});
  } else if (opcode == addiu && rt == sp && rs == sp) {
    // Closing a frame raises sp, so the minimum is unaffected.
    lowest_sp = std::min(lowest_sp, rs_plus_offset());
  } else if (opcode >= lb && opcode <= swr && on_access) {
    on_access(access_of(opcode, rs_plus_offset()));
  }
}

}  // namespace board
