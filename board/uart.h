#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace board {

// The transmit side of the SoC's 16550. It allows word reads of the line status register and word
// writes to an empty transmit holding register, and nothing else.
class Uart {
 public:
  static constexpr uint32_t physical_address = 0x18020000;

  // From now on, and again after every byte, the status reads busy this many times.
  void set_busy_reads(uint32_t count) { busy_reads_ = busy_left_ = count; }

  // Nothing, or false, if the access is not allowed.
  std::optional<uint32_t> read(uint64_t offset, unsigned size);
  bool write(uint64_t offset, unsigned size, uint32_t word);

  std::function<void(bool ready)> on_status_read = [](bool) {};
  std::function<void(uint32_t word)> on_transmit = [](uint32_t) {};

 private:
  uint32_t busy_reads_ = 0;
  uint32_t busy_left_ = 0;
};

}  // namespace board
