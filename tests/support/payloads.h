#pragma once

// Test data. The streams come from liblzma, which shares no code with the loader's decoder.

#include <string_view>

#include "host/bytes.h"

host::Bytes bytes_of(std::string_view text);
host::Bytes words(const std::vector<uint32_t>& values);  // Big-endian, as on the router.
host::Bytes joined(host::Bytes first, host::ByteView second);

// Data that does not compress, and data with literals, matches and repeats of every kind.
host::Bytes noise(size_t size, uint32_t seed = 1);
host::Bytes sample_kernel(size_t size, uint32_t seed = 1);

enum class Ending { marker, none };

// An LZMA body with lc, lp and pb as in `properties`. Its matches may reach into `history`, as if
// those bytes had come before.
host::Bytes lzma_body(host::ByteView data, Ending ending = Ending::none, uint8_t properties = 0,
                      host::ByteView history = {});

// Puts a header before `body`. Its dictionary size is 0, which the loader must not mind.
host::Bytes payload_of(host::ByteView body, uint64_t unpacked_size, uint8_t properties = 0);

inline host::Bytes packed(host::ByteView kernel) {
  return payload_of(lzma_body(kernel), kernel.size());
}

struct Verdict {
  host::Bytes output;
  bool met_clean_marker;
  bool input_left;
};

// What liblzma makes of a body.
Verdict judge(host::ByteView body, uint8_t properties, size_t output_limit);
