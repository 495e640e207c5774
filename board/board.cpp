/*
 * Simulates a big-endian MIPS board on Unicorn and runs code until a hook or the engine itself
 * gives a reason to stop. RAM is a host buffer mapped into the engine, so the program's stores
 * show up directly in read(). For the length of run(), progress_ holds the run's state, and the
 * block hook uses it to count instructions and look for the goal, a halt or a spent budget. The
 * first reason passed to stop() becomes the outcome. Reading or setting the CPU state runs the
 * engine too, but with progress_ empty, so the block and instruction hooks then ignore it.
 */
#include "board/board.h"

#include <unicorn/unicorn.h>

#include <cstring>

#include "host/text.h"

namespace board {
namespace {

using host::hex;
using host::text;

constexpr uint32_t page_size = 0x1000;
constexpr uint32_t word_size = 4;

// This is beq zero, zero with an offset of -1 word. The offset counts from the delay slot, so the
// branch lands on itself.
constexpr uint32_t branch_to_itself = 0x1000FFFF;
constexpr uint32_t nop = 0;
// A halt must hold for this many turns of its loop, so that "halted" also means "stays halted".
constexpr uint32_t halt_turns = 1000;

// Unicorn's interface reaches few registers beyond the general ones. We move the others to and from
// t0, by running a single instruction in the place of the boot ROM.
constexpr uint32_t rom_address = 0xBFC00000;

// One row serves both directions, state() through to_t0 and set_state() through from_t0.
struct HiddenRegister {
  uint32_t CpuState::*field;
  uint32_t to_t0;
  uint32_t from_t0;
};

constexpr HiddenRegister in_cp0(uint32_t CpuState::*field, Cp0Register number) {
  constexpr uint32_t mfc0_t0 = 0x40080000;
  constexpr uint32_t mtc0_t0 = 0x40880000;
  // The register number goes into bits 11 to 15. For Status, 12 << 11 is 0x6000, which makes the
  // read 0x40086000.
  return {field, mfc0_t0 | number << 11, mtc0_t0 | number << 11};
}

constexpr uint32_t mfhi_t0 = 0x00004010;
constexpr uint32_t mthi_t0 = 0x01000011;
constexpr uint32_t mflo_t0 = 0x00004012;
constexpr uint32_t mtlo_t0 = 0x01000013;

constexpr HiddenRegister hidden_registers[] = {
    {&CpuState::hi, mfhi_t0, mthi_t0},     {&CpuState::lo, mflo_t0, mtlo_t0},
    in_cp0(&CpuState::status, cp0_status), in_cp0(&CpuState::cause, cp0_cause),
    in_cp0(&CpuState::config, cp0_config), in_cp0(&CpuState::watch_lo, cp0_watch_lo),
};

void check(uc_err error) {
  if (error != UC_ERR_OK) {
    host::fail("the simulated CPU failed: ", uc_strerror(error));
  }
}

// The same junk every time, so that runs repeat.
host::Bytes junk(size_t size) {
  host::Bytes bytes(size);
  // The seed must not be zero, because shifts and XORs would keep it zero for good.
  uint64_t state = 1;
  // Each step writes 8 whole bytes, so the size must be a multiple of 8. Whole mebibytes are.
  for (size_t i = 0; i < size; i += sizeof state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    std::memcpy(&bytes[i], &state, sizeof state);
  }
  return bytes;
}

}  // namespace

// Unicorn's callbacks. They also come while the ROM runs, when there is nothing to watch.
struct Board::Hooks {
  // The cast to void* drops the signature, so the callback's parameters must be those that Unicorn
  // passes for this type of hook. The board's address is registered with it, which is why a board
  // must stay where it is.
  template <typename... Arguments, typename Result>
  static void add(Board& board, int type, Result (*callback)(Arguments...)) {
    uc_hook handle = 0;
    check(uc_hook_add(board.engine_.get(), &handle, type, reinterpret_cast<void*>(callback), &board,
                      1, 0));  // A range that ends before it begins stands for every address.
  }

  static Board& board(void* self) { return *static_cast<Board*>(self); }

  static void block(uc_engine*, uint64_t address, uint32_t size, void* self) {
    if (board(self).progress_) {
      board(self).enter_block(static_cast<uint32_t>(address), size);
    }
  }

  static void instruction(uc_engine*, uint64_t address, uint32_t, void* self) {
    Board& b = board(self);
    // Once there is an outcome nothing more is recorded, which keeps the goal's own instruction
    // out of the trace.
    if (b.progress_ && !b.progress_->outcome) {
      b.trace_->observe(b.instruction_at(static_cast<uint32_t>(address)),
                        [&b](uint32_t number) { return b.gpr(number); });
    }
  }

  static void exception(uc_engine*, uint32_t, void* self) {
    board(self).stop(Stop::cpu_exception, "CPU exception");
  }

  static bool unmapped(uc_engine*, uc_mem_type, uint64_t address, int, int64_t, void* self) {
    board(self).stop(Stop::outside_ram,
                     text("access outside RAM, to ", hex(static_cast<uint32_t>(address))));
    // False tells Unicorn that the access was not repaired, so emulation ends with an error. run()
    // then keeps the reason given here.
    return false;
  }

  static void refuse_uart(void* self, const char* access, uint64_t offset, unsigned size) {
    board(self).stop(Stop::uart_misused,
                     text("the UART refused a ", size, "-byte ", access, " at offset ", offset));
  }

  static uint64_t uart_read(uc_engine*, uint64_t offset, unsigned size, void* self) {
    const std::optional<uint32_t> word = board(self).uart_.read(offset, size);
    if (!word) {
      refuse_uart(self, "read", offset, size);
    }
    return word.value_or(0);
  }

  static void uart_write(uc_engine*, uint64_t offset, unsigned size, uint64_t word, void* self) {
    if (!board(self).uart_.write(offset, size, static_cast<uint32_t>(word))) {
      refuse_uart(self, "write", offset, size);
    }
  }
};

void Board::CloseEngine::operator()(uc_struct* engine) const {
  uc_close(engine);
}

// The engine uses the memory of ram_ directly. Members are destroyed in reverse order of
// declaration, so the engine closes before that memory goes.
Board::Board(uint32_t ram_mib) : ram_(junk(size_t{ram_mib} * host::mebibyte)) {
  uc_engine* engine = nullptr;
  check(uc_open(UC_ARCH_MIPS, static_cast<uc_mode>(UC_MODE_MIPS32 | UC_MODE_BIG_ENDIAN), &engine));
  // Ownership passes on before the next check, so a failure further down still closes the engine.
  engine_.reset(engine);
  check(uc_ctl_set_cpu_model(engine, UC_CPU_MIPS32_24KC));
  check(uc_mem_map_ptr(engine, 0, ram_.size(), UC_PROT_ALL, ram_.data()));
  check(uc_mem_map(engine, physical(rom_address), page_size, UC_PROT_EXEC));
  check(uc_mmio_map(engine, Uart::physical_address, page_size, Hooks::uart_read, this,
                    Hooks::uart_write, this));
  Hooks::add(*this, UC_HOOK_BLOCK, Hooks::block);
  Hooks::add(*this, UC_HOOK_INTR, Hooks::exception);
  Hooks::add(*this, UC_HOOK_MEM_INVALID, Hooks::unmapped);
}

bool Board::has_ram(uint32_t address, size_t size) const {
  // With 32 MiB, 4 bytes at 0x81FFFFFC just fit, since 0x01FFFFFC + 4 equals the RAM size. A fifth
  // would not.
  return in_kernel_segments(address) && physical(address) + size <= ram_.size();
}

void Board::require_ram(uint32_t address, size_t size) const {
  if (!has_ram(address, size)) {
    host::fail("there are no ", size, " bytes of RAM at ", hex(address));
  }
}

host::Bytes Board::read(uint32_t address, size_t size) const {
  require_ram(address, size);
  const auto first = ram_.begin() + physical(address);
  return {first, first + static_cast<ptrdiff_t>(size)};
}

void Board::write(uint32_t address, host::ByteView bytes) {
  require_ram(address, bytes.size());
  check(uc_mem_write(engine_.get(), physical(address), bytes.data(), bytes.size()));
}

uint32_t Board::gpr(uint32_t number) const {
  uint32_t value = 0;
  uc_reg_read(engine_.get(), UC_MIPS_REG_0 + static_cast<int>(number), &value);
  return value;
}

void Board::set_gpr(uint32_t number, uint32_t value) {
  check(uc_reg_write(engine_.get(), UC_MIPS_REG_0 + static_cast<int>(number), &value));
}

uint32_t Board::instruction_at(uint32_t address) const {
  // An address outside RAM gives a nop instead of an exception, which must not pass through
  // Unicorn's C code when a hook calls this.
  return has_ram(address, word_size) ? host::read_big_endian(ram_, physical(address)) : nop;
}

void Board::run_rom(uint32_t instruction) {
  host::Bytes code;
  host::append_big_endian(code, instruction);
  check(uc_mem_write(engine_.get(), physical(rom_address), code.data(), code.size()));
  // The end address is the very next word, so exactly one instruction runs.
  check(uc_emu_start(engine_.get(), rom_address, rom_address + word_size, 0, 0));
}

CpuState Board::state() {
  CpuState state;
  // The general registers are saved first, because each transfer below overwrites t0. Its saved
  // value is put back at the end.
  for (uint32_t number = at; number <= ra; ++number) {
    state.gpr[number] = gpr(number);
  }
  for (const HiddenRegister& hidden : hidden_registers) {
    run_rom(hidden.to_t0);
    state.*hidden.field = gpr(t0);
  }
  set_gpr(t0, state.gpr[t0]);
  return state;
}

void Board::set_state(const CpuState& state) {
  // These go first because they pass through t0. In the other order t0 would end up holding
  // WatchLo, the last row of the table.
  for (const HiddenRegister& hidden : hidden_registers) {
    set_gpr(t0, state.*hidden.field);
    run_rom(hidden.from_t0);
  }
  for (uint32_t number = at; number <= ra; ++number) {
    set_gpr(number, state.gpr[number]);
  }
}

Trace& Board::start_trace() {
  // Each call adds another hook, so a second call would have every instruction observed twice.
  Hooks::add(*this, UC_HOOK_CODE, Hooks::instruction);
  return trace_.emplace();
}

void Board::stop(Stop reason, std::string description) {
  if (progress_ && !progress_->outcome) {
    progress_->outcome = {reason, text(description, " (code at ", hex(progress_->block), ')'),
                          progress_->instructions};
  }
  // This also happens without a run in progress, as when an instruction in the ROM raises an
  // exception.
  uc_emu_stop(engine_.get());
}

// Stopping between blocks keeps clear of the delay slots, from which Unicorn cannot resume.
void Board::enter_block(uint32_t address, uint32_t size) {
  Progress& now = *progress_;
  // Only entries in direct succession count. The first one gives 0, so a halt is looked for on
  // entry 1001.
  now.repeats = address == now.block ? now.repeats + 1 : 0;
  now.block = address;
  // The subtraction is unsigned, so an address below `from` wraps to a huge distance and counts as
  // outside too. Once set, the flag stays set.
  now.departed = now.departed || address - now.run.from >= now.run.departure_size;

  if (address == now.run.goal && now.departed) {
    stop(Stop::arrived, "arrived");
  } else if (now.repeats == halt_turns && instruction_at(address) == branch_to_itself &&
             instruction_at(address + word_size) == nop) {
    stop(Stop::halted, "halted");
  } else if (now.instructions >= now.run.budget) {
    // The budget is tested before a block is added, so a run can overshoot. With a budget of 10
    // and 8 spent, a block of 4 still runs, and the next entry stops at 12.
    stop(Stop::budget_spent, text("instruction budget of ", now.run.budget, " spent"));
  } else {
    now.instructions += size / word_size;
  }
}

Outcome Board::run(const Run& run) {
  // Counters start afresh for each run, while RAM and registers carry over from the one before.
  progress_ = {.run = run, .outcome = {}};
  constexpr uint64_t nowhere = UINT32_MAX;  // No instruction has an odd address.
  const uc_err error = uc_emu_start(engine_.get(), run.from, nowhere, 0, 0);
  // If no hook has given a reason, Unicorn has ended by itself: on `wait`, or on a fault.
  if (error == UC_ERR_OK) {
    stop(Stop::halted, "halted");
  } else {
    stop(Stop::cpu_exception, text("CPU exception: ", uc_strerror(error)));
  }
  // There is an outcome by now, because stop() fills it in above if no hook has.
  const Outcome outcome = *progress_->outcome;
  progress_.reset();
  return outcome;
}

}  // namespace board
