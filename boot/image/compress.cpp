#include "boot/image/compress.h"

#include <LzmaEnc.h>

#include <cstdlib>

#include "boot/payload_header.h"
#include "host/text.h"

namespace image {
namespace {

constexpr uint32_t dictionary_size = 8 * host::mebibyte;
constexpr int fast_bytes = 128;

// The SDK passes a callback the address of its table, which here is also that of the record.
struct Reporter {
  ICompressProgress table;
  const Progress* progress;
};

SRes report(void* reporter, UInt64 bytes_in, UInt64) {
  (*static_cast<Reporter*>(reporter)->progress)(bytes_in);
  return SZ_OK;
}

}  // namespace

host::Bytes compress(host::ByteView kernel, const Coding& coding, const Progress& progress) {
  CLzmaEncProps settings;
  LzmaEncProps_Init(&settings);
  settings.lc = coding.lc;
  settings.lp = coding.lp;
  settings.pb = coding.pb;
  settings.dictSize = dictionary_size;
  settings.fb = fast_bytes;

  ISzAlloc heap = {[](void*, size_t size) { return std::malloc(size); },
                   [](void*, void* block) { std::free(block); }};
  Reporter reporter = {{report}, &progress};

  // Data that does not compress grows, though by far less than this.
  SizeT body_size = kernel.size() + kernel.size() / 2 + 1024;
  SizeT properties_size = payload_properties_size;
  host::Bytes payload(payload_header_size + body_size);
  const SRes result =
      LzmaEncode(&payload[payload_header_size], &body_size, kernel.data(), kernel.size(), &settings,
                 payload.data(), &properties_size, /*writeEndMark=*/0,
                 progress ? &reporter.table : nullptr, &heap, &heap);
  if (result != SZ_OK) {
    host::fail("the LZMA encoder failed with code ", result, '.');
  }
  payload.resize(payload_header_size + body_size);

  uint64_t size = kernel.size();
  for (size_t i = payload_properties_size; i < payload_header_size; ++i, size >>= 8) {
    payload[i] = static_cast<uint8_t>(size);
  }
  return payload;
}

}  // namespace image
