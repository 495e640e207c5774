#include "tests/support/payloads.h"

#include <lzma.h>

#include <algorithm>
#include <random>

#include "host/text.h"

using host::Bytes;
using host::ByteView;

namespace {

// `span` is the farthest that a match may reach.
lzma_options_lzma options_for(uint8_t properties, size_t span) {
  lzma_options_lzma options;
  lzma_lzma_preset(&options, span > host::mebibyte ? 1 : 6);
  options.lc = properties % 9;
  options.lp = properties / 9 % 5;
  options.pb = properties / 45;
  options.dict_size = std::max(static_cast<uint32_t>(span), LZMA_DICT_SIZE_MIN);
  return options;
}

}  // namespace

Bytes bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

Bytes words(const std::vector<uint32_t>& values) {
  Bytes bytes;
  for (const uint32_t value : values) {
    host::append_big_endian(bytes, value);
  }
  return bytes;
}

Bytes joined(Bytes first, ByteView second) {
  host::append(first, second);
  return first;
}

Bytes noise(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes(size);
  std::ranges::generate(bytes, [&] { return static_cast<uint8_t>(random()); });
  return bytes;
}

Bytes sample_kernel(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  Bytes bytes;
  size_t distance = 1;
  while (bytes.size() < size) {
    bytes.push_back(static_cast<uint8_t>(random()));
    if (random() % 3 == 0) {
      distance = 1 + random() % bytes.size();
    }
    const size_t longest = random() % 16 == 0 ? 300 : 8;
    for (size_t length = random() % longest; length > 0; --length) {
      bytes.push_back(bytes[bytes.size() - distance]);
    }
  }
  bytes.resize(size);
  return bytes;
}

Bytes lzma_body(ByteView data, Ending ending, uint8_t properties, ByteView history) {
  lzma_options_lzma options = options_for(properties, history.size() + data.size());
  options.preset_dict = history.data();
  options.preset_dict_size = static_cast<uint32_t>(history.size());
  options.ext_flags = ending == Ending::marker ? LZMA_LZMA1EXT_ALLOW_EOPM : 0;
  const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

  Bytes body(2 * data.size() + 64);
  size_t size = 0;
  if (const lzma_ret result = lzma_raw_buffer_encode(filters, nullptr, data.data(), data.size(),
                                                     body.data(), &size, body.size())) {
    host::fail("liblzma could not encode: ", result);
  }
  body.resize(size);
  return body;
}

Bytes payload_of(ByteView body, uint64_t unpacked_size, uint8_t properties) {
  Bytes header = {properties, 0, 0, 0, 0};
  for (int shift = 0; shift < 64; shift += 8) {
    header.push_back(static_cast<uint8_t>(unpacked_size >> shift));
  }
  return joined(header, body);
}

Verdict judge(ByteView body, uint8_t properties, size_t output_limit) {
  lzma_options_lzma options = options_for(properties, 2 * output_limit);
  const lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  lzma_stream stream = LZMA_STREAM_INIT;
  if (const lzma_ret result = lzma_raw_decoder(&stream, filters)) {
    host::fail("liblzma could not start decoding: ", result);
  }
  Bytes output(output_limit);
  stream.next_in = body.data();
  stream.avail_in = body.size();
  stream.next_out = output.data();
  stream.avail_out = output.size();
  const lzma_ret result = lzma_code(&stream, LZMA_RUN);
  output.resize(stream.total_out);
  const Verdict verdict = {output, result == LZMA_STREAM_END, stream.avail_in > 0};
  lzma_end(&stream);
  return verdict;
}
