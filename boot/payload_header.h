#pragma once

#include <stdint.h>

#include "boot/memory_map.h"

// The payload is an LZMA-alone stream: a properties byte, a 32-bit dictionary size and a 64-bit
// unpacked size, both little-endian, and then the body.
constexpr uint32_t payload_properties_size = 5;
constexpr uint32_t payload_header_size = payload_properties_size + 8;

// The properties byte is lc + 9 * lp + 45 * pb.
constexpr uint32_t lc_values = 9;
constexpr uint32_t lp_values = 5;
constexpr uint32_t pb_values = 5;
constexpr uint32_t properties_limit = lc_values * lp_values * pb_values;

enum class HeaderOutcome { accepted, properties_rejected };

// Sets `unpacked_size`, leaves `payload_cursor` and `payload_remaining` describing the body and, if
// it accepts, sets lc, lp and pb of `decoder_state`. The payload must hold a whole header.
HeaderOutcome read_payload_header(const uint8_t* start, const uint8_t* end);

// Checks no bound.
extern "C" uint8_t payload_next_byte();

// A larger kernel would overwrite the loader. An empty one has no last cache line, so its
// write-back would run through the whole address space.
constexpr bool is_usable_kernel_size(uint32_t size) {
  return size >= 1 && size <= KERNEL_AREA_SIZE;
}
