#include "boot/payload_header.h"

#include <gtest/gtest.h>

#include "boot/globals.h"
#include "tests/support/payloads.h"

namespace {

HeaderOutcome read_header(const host::Bytes& payload) {
  return read_payload_header(payload.data(), payload.data() + payload.size());
}

TEST(PayloadHeader, SplitsEveryPropertiesByteBelow225AndRejectsTheRest) {
  for (uint32_t byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    decoder_state = {99, 99, 99, nullptr};
    unpacked_size = 0;
    const host::Bytes payload = payload_of(noise(7), 1234, static_cast<uint8_t>(byte));
    const bool sound = byte < 225;
    EXPECT_EQ(read_header(payload),
              sound ? HeaderOutcome::accepted : HeaderOutcome::properties_rejected);
    EXPECT_EQ(decoder_state.lc, sound ? byte % 9 : 99);
    EXPECT_EQ(decoder_state.lp, sound ? byte % 45 / 9 : 99);
    EXPECT_EQ(decoder_state.pb, sound ? byte / 45 : 99);
    // The whole header is read either way.
    EXPECT_EQ(unpacked_size, 1234);
    EXPECT_EQ(payload_cursor, &payload[13]);
    EXPECT_EQ(payload_remaining, 7);
  }
}

TEST(PayloadHeader, PassesOnTheLowHalfOfAnySize) {
  const std::pair<uint64_t, uint32_t> cases[] = {
      {0x00F17885, 15'825'029}, {0x80, 128}, {0x1'00000010, 16}, {0, 0}, {UINT64_MAX, UINT32_MAX},
  };
  for (const auto& [stated, kept] : cases) {
    EXPECT_EQ(read_header(payload_of({}, stated)), HeaderOutcome::accepted);
    EXPECT_EQ(unpacked_size, kept);
    EXPECT_EQ(payload_remaining, 0);
  }
}

}  // namespace
