#pragma once

#include <memory>
#include <optional>
#include <string>

#include "board/cpu.h"
#include "board/trace.h"
#include "board/uart.h"
#include "host/bytes.h"

struct uc_struct;

namespace board {

enum class Stop {
  arrived,  // At the goal, whose instruction has not run.
  halted,   // In a loop that does nothing.
  cpu_exception,
  outside_ram,
  uart_misused,
  budget_spent,
};

struct Outcome {
  Stop stop;
  std::string description;  // One line.
  uint64_t instructions;
};

struct Run {
  uint32_t from;
  // Must be the target of a jump.
  std::optional<uint32_t> goal = {};
  // The goal counts only once the CPU has been outside this many bytes at `from`. The kernel comes
  // to lie where the loader's first instructions were, and they must not be taken for it.
  uint32_t departure_size = 0;
  uint64_t budget = 10'000'000;
};

// A router: a MIPS 24Kc, RAM that starts out as junk, and the UART. It has no caches.
class Board {
 public:
  explicit Board(uint32_t ram_mib);
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // Addresses are in either kernel segment. Reading and writing throw outside RAM.
  bool has_ram(uint32_t address, size_t size) const;
  host::Bytes read(uint32_t address, size_t size) const;
  void write(uint32_t address, host::ByteView bytes);

  CpuState state();
  void set_state(const CpuState& state);

  Uart& uart() { return uart_; }

  // Call it before the first run. Tracing makes the board several times slower.
  Trace& start_trace();

  Outcome run(const Run& run);

 private:
  struct Hooks;
  struct CloseEngine {
    void operator()(uc_struct* engine) const;
  };

  void require_ram(uint32_t address, size_t size) const;
  uint32_t gpr(uint32_t number) const;
  void set_gpr(uint32_t number, uint32_t value);
  uint32_t instruction_at(uint32_t address) const;
  void run_rom(uint32_t instruction);
  void enter_block(uint32_t address, uint32_t size);
  void stop(Stop reason, std::string description);

  host::Bytes ram_;
  std::unique_ptr<uc_struct, CloseEngine> engine_;
  Uart uart_;
  std::optional<Trace> trace_;

  struct Progress {
    Run run;
    std::optional<Outcome> outcome;
    uint64_t instructions = 0;
    uint32_t block = 0;
    uint32_t repeats = 0;
    bool departed = false;
  };
  std::optional<Progress> progress_;  // Only during run().
};

}  // namespace board
