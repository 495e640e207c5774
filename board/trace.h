#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/cpu.h"

namespace board {

// An instruction whose effect the simulated CPU does not show, or whose order matters.
struct Operation {
  enum class Kind { cp0_read, cp0_write, ehb, sync, cache };

  Kind kind;
  // The CP0 register, plus 32 for each step of its select; or the cache operation.
  uint32_t which = 0;
  // The word written to CP0; or the cache operation's address.
  uint32_t value = 0;

  bool operator==(const Operation&) const = default;
};

struct Access {
  uint32_t address;  // As the program gave it, segment and all.
  uint32_t size;
  bool is_store;
};

// Looks at every instruction just before it runs. Unicorn also shows it the delay slot that a
// branch-likely skips, so it is exact only for code without those.
class Trace {
 public:
  using ReadRegister = std::function<uint32_t(uint32_t)>;

  void observe(uint32_t instruction, const ReadRegister& gpr);

  std::vector<Operation> operations;
  uint64_t instructions = 0;
  uint32_t lowest_sp = UINT32_MAX;  // Of the stack frames that were opened.
  std::function<void(const Access&)> on_access;
};

}  // namespace board
