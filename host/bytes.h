/*
 * Converts between 32-bit words and big-endian byte sequences, whatever the host's own byte order.
 */
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace host {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

constexpr uint32_t mebibyte = 1 << 20;

// The caller sees to it that the field lies within `bytes`.
inline uint32_t read_big_endian(ByteView bytes, size_t offset, size_t size = 4) {
  uint32_t value = 0;
  for (const uint8_t byte : bytes.subspan(offset, size)) {
    // Earlier bytes move up, so 12 34 read with size 2 gives 0x1234.
    value = value << 8 | byte;
  }
  return value;
}

inline void append_big_endian(Bytes& bytes, uint32_t value, size_t size = 4) {
  while (size-- > 0) {
    // `size` has already dropped, so four bytes take shifts of 24, 16, 8 and 0.
    bytes.push_back(static_cast<uint8_t>(value >> (8 * size)));
  }
}

// `more` must not view `bytes` itself, as growing moves the elements.
inline void append(Bytes& bytes, ByteView more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

}  // namespace host
