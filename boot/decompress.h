#pragma once

#include <stdint.h>

struct DecoderState {
  uint32_t lc;      // Literal context bits, 0 to 8.
  uint32_t lp;      // Literal position bits, 0 to 4.
  uint32_t pb;      // Position bits, 0 to 4.
  uint32_t* probs;  // probability_count() entries, which need no clearing.
};

constexpr uint32_t probability_count(const DecoderState& state) {
  return 1846 + (768u << (state.lc + state.lp));
}

enum class DecodeOutcome { success, data_error };

// Decodes an LZMA body until `output_limit` bytes are written or a sound end marker comes. The
// output is also the history. What follows in the body is ignored, and there is no checksum.
DecodeOutcome decompress(const DecoderState& state, const uint8_t* body, uint32_t body_size,
                         uint8_t* output, uint32_t output_limit);
