#include "board/uart.h"

namespace board {
namespace {

constexpr uint64_t transmit_holding = 0x00;
constexpr uint64_t line_status = 0x14;
constexpr uint32_t transmit_holding_empty = 0x20;

}  // namespace

std::optional<uint32_t> Uart::read(uint64_t offset, unsigned size) {
  if (offset != line_status || size != sizeof(uint32_t)) {
    return std::nullopt;
  }
  const bool ready = busy_left_ == 0;
  if (!ready) {
    --busy_left_;
  }
  on_status_read(ready);
  // Every other bit says the opposite, so a driver that tests a wrong one cannot get by.
  return ready ? transmit_holding_empty : UINT8_MAX & ~transmit_holding_empty;
}

bool Uart::write(uint64_t offset, unsigned size, uint32_t word) {
  if (offset != transmit_holding || size != sizeof(uint32_t) || busy_left_ != 0) {
    return false;
  }
  busy_left_ = busy_reads_;
  on_transmit(word);
  return true;
}

}  // namespace board
