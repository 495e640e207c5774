#include "boot/payload_header.h"

#include "boot/globals.h"

namespace {

uint32_t read_little_endian_word() {
  uint32_t word = 0;
  for (uint32_t shift = 0; shift < 32; shift += 8) {
    word |= uint32_t{payload_next_byte()} << shift;
  }
  return word;
}

// Takes `step` from `value` as often as it goes, and says how often that was.
uint32_t take_steps(uint32_t& value, uint32_t step) {
  uint32_t count = 0;
  for (; value >= step; value -= step) {
    ++count;
  }
  return count;
}

}  // namespace

uint8_t payload_next_byte() {
  --payload_remaining;
  return *payload_cursor++;
}

HeaderOutcome read_payload_header(const uint8_t* start, const uint8_t* end) {
  payload_cursor = start;
  payload_remaining = static_cast<uint32_t>(end - start);

  // The dictionary size among these means nothing to us: the whole kernel area is the dictionary.
  uint8_t properties[payload_properties_size];
  for (uint8_t& byte : properties) {
    byte = payload_next_byte();
  }
  unpacked_size = read_little_endian_word();
  read_little_endian_word();  // The size's high half is dropped.

  uint32_t value = properties[0];
  if (value >= properties_limit) {
    return HeaderOutcome::properties_rejected;
  }
  decoder_state.pb = take_steps(value, lc_values * lp_values);
  decoder_state.lp = take_steps(value, lc_values);
  decoder_state.lc = value;
  return HeaderOutcome::accepted;
}
