// Where a body stops being acceptable, on the board. Stored payloads may rely on every success
// here.

#include <gtest/gtest.h>

#include "tests/support/router.h"

namespace {

using host::Bytes;

// `written` is what the decoder leaves at the kernel's address, even when it then fails.
struct Case {
  const char* name;
  Bytes body;
  uint64_t stated_size;
  Bytes written;
};

void check(const Case& c, bool boots) {
  SCOPED_TRACE(c.name);
  Router router(payload_of(c.body, c.stated_size));
  // Keeps the low half, so 0x7'00000000 + 1000 becomes 1000.
  const auto size = static_cast<uint32_t>(c.stated_size);
  // Expects memory as it was, with only `written` laid over it. The 300 bytes past the stated size
  // reveal a write beyond the limit.
  Bytes area = router.board.read(kernel_address, size + 300);
  std::ranges::copy(c.written, area.begin());

  EXPECT_EQ(router.boot().stop, boots ? board::Stop::arrived : board::Stop::halted);
  EXPECT_EQ(router.serial, boots ? good_boot : bad_body);
  // The pass covers the stated size, not the bytes written: an end marker after 1000 of 1100 bytes
  // still gives 35 lines.
  EXPECT_EQ(router.trace.operations, cache_pass(kernel_address, boots ? (size + 31) / 32 : 0));
  EXPECT_EQ(router.board.read(kernel_address, area.size()), area);
  EXPECT_EQ(router.board.read(link_address, router.loader.raw.size()), router.loader.raw);
}

Bytes with_byte(Bytes bytes, size_t index, uint8_t value) {
  bytes[index] = value;
  return bytes;
}

struct DecoderEdges : testing::Test {
  const Bytes kernel = sample_kernel(1000);
  const Bytes plain = lzma_body(kernel);
  const Bytes marked = lzma_body(kernel, Ending::marker);
  // The marker still decodes, but leaves a remainder in the range decoder.
  const Bytes badly_marked = with_byte(marked, marked.size() - 1, marked.back() + 1);
  const Bytes block = noise(5000);
  // The second half can be coded as a match that reaches back 5000 bytes, to the very first one.
  const Bytes block_twice = joined(block, block);
};

// In the case with the limit inside a match, 500 equal bytes are coded but 100 stated, so the
// decoder must cut the match short and still succeed.
TEST_F(DecoderEdges, Boots) {
  const Case cases[] = {
      {"first byte not 0", with_byte(plain, 0, 0xA5), 1000, kernel},
      {"bytes after the coded data", joined(plain, noise(50)), 1000, kernel},
      {"high half of the size set", plain, 0x7'00000000 + 1000, kernel},
      {"end marker at the limit, not looked at", badly_marked, 1000, kernel},
      {"clean early end marker", marked, 1100, kernel},
      {"limit inside a match", lzma_body(Bytes(500, 'x')), 100, Bytes(100, 'x')},
      {"match past the dictionary, to the first byte", lzma_body(block_twice), 10'000, block_twice},
  };
  for (const Case& c : cases) {
    check(c, true);
  }
}

TEST_F(DecoderEdges, Halts) {
  // The encoder is told that a # precedes the text, so it can code the last 9 bytes as a match at
  // distance 9. After 8 letters that points one byte before the output, and the decoder must stop
  // with only the letters written.
  const Bytes history = bytes_of("#");
  const Bytes letters = bytes_of("abcdefgh");
  // At the start every coded bit is one bit of the body: 1100 is a short repeat, 1101 a long one.
  const Case cases[] = {
      {"no body", {}, 1, {}},
      {"four start bytes", Bytes(4), 1, {}},
      {"input runs out", lzma_body(letters), 1000, letters},
      {"unclean early end marker", badly_marked, 1100, kernel},
      {"short repeat first", joined({0, 0xC4}, Bytes(30)), 10, {}},
      {"long repeat first", joined({0, 0xD4}, Bytes(30)), 10, {}},
      {"match from one byte before the first",
       lzma_body(bytes_of("abcdefgh#abcdefgh"), Ending::none, 0, history), 17, letters},
  };
  for (const Case& c : cases) {
    check(c, false);
  }
}

}  // namespace
