#pragma once

// The names of MIPS32 that the board and its users share.

#include <array>
#include <cstdint>

namespace board {

// Both kernel segments reach physical memory without a TLB: one cached, the other not.
constexpr uint32_t cached_segment = 0x80000000;
constexpr uint32_t uncached_segment = 0xA0000000;
constexpr uint32_t segment_size = 0x20000000;

constexpr bool in_kernel_segments(uint32_t address) {
  return address >= cached_segment && address < uncached_segment + segment_size;
}

constexpr uint32_t physical(uint32_t address) {
  return address % segment_size;
}

// clang-format off
enum Register : uint32_t {
  zero, at, v0, v1, a0, a1, a2, a3, t0, t1, t2, t3, t4, t5, t6, t7,
  s0,   s1, s2, s3, s4, s5, s6, s7, t8, t9, k0, k1, gp, sp, fp, ra,
};
// clang-format on

enum Cp0Register : uint32_t {
  cp0_status = 12,
  cp0_cause = 13,
  cp0_config = 16,
  cp0_watch_lo = 18,
};

// Unicorn has no timer, so what is written to Count and Compare shows only in the trace.
struct CpuState {
  std::array<uint32_t, 32> gpr{};
  uint32_t hi = 0;
  uint32_t lo = 0;
  uint32_t status = 0;
  uint32_t cause = 0;
  uint32_t config = 0;
  uint32_t watch_lo = 0;
};

}  // namespace board
