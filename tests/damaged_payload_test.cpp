#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "boot/decompress.h"
#include "tests/support/payloads.h"

namespace {

using host::Bytes;

constexpr uint8_t unwritten = 0xEE;

struct Decoded {
  bool success;
  Bytes output;
};

// Every buffer has exactly its stated size, so the sanitizer sees a step outside any of them.
Decoded decode(host::ByteView body, uint8_t properties, size_t limit) {
  DecoderState state = {properties % 9u, properties / 9u % 5, properties / 45u, nullptr};
  std::vector<uint32_t> workspace(1846 + (768 << (state.lc + state.lp)), 0xDEADBEEF);
  state.probs = workspace.data();
  const auto input = std::make_unique<uint8_t[]>(body.size());
  std::ranges::copy(body, input.get());
  Bytes output(limit, unwritten);
  const DecodeOutcome outcome = decompress(state, input.get(), static_cast<uint32_t>(body.size()),
                                           output.data(), static_cast<uint32_t>(limit));
  return {outcome == DecodeOutcome::success, output};
}

// Among these are bodies that lack only the byte of the decoder's last check.
TEST(DamagedPayload, EveryCutOfAStreamIsADataError) {
  for (uint32_t size = 1; size <= 64; ++size) {
    const Bytes kernel = sample_kernel(size, size);
    const Bytes body = lzma_body(kernel);
    ASSERT_TRUE(decode(body, 0, size).success);
    for (size_t cut = 0; cut < body.size(); ++cut) {
      ASSERT_FALSE(decode({body.data(), cut}, 0, size).success) << size << " cut to " << cut;
    }
  }
}

TEST(DamagedPayload, AnOutputLimitOfZeroStillNeedsTheFiveStartBytes) {
  EXPECT_TRUE(decode(Bytes(5), 0, 0).success);
  EXPECT_FALSE(decode(Bytes(4), 0, 0).success);
}

void damage(Bytes& body, std::mt19937& random) {
  const size_t place = random() % body.size();
  switch (random() % 6) {
    case 0:
      body.resize(place);
      break;
    case 1:
      body[place] ^= static_cast<uint8_t>(1 << random() % 8);
      break;
    case 2:  // Near the end, damage may go unnoticed or spoil only the end marker.
      body[body.size() - 1 - place % 5] ^= static_cast<uint8_t>(random());
      break;
    case 3:  // Erased flash.
      std::fill(body.begin() + static_cast<ptrdiff_t>(place), body.end(), 0xFF);
      break;
    case 4:
      body = noise(body.size(), static_cast<uint32_t>(random()));
      break;
    default:
      host::append(body, noise(place % 30));
  }
}

struct Tally {
  int complete = 0;
  int ended_early = 0;
  int refused = 0;
};

void compare_with_liblzma(Bytes body, uint8_t properties, size_t limit, Tally& tally) {
  const Decoded ours = decode(body, properties, limit);
  if (!body.empty()) {
    body[0] = 0;  // liblzma insists on it.
  }
  Verdict verdict = judge(body, properties, limit);

  if (verdict.output.size() == limit) {
    // With no input left, the outcome hangs on a last check that liblzma does not make.
    ASSERT_TRUE(ours.success || !verdict.input_left);
    tally.complete += ours.success;
  } else {
    ASSERT_EQ(ours.success, verdict.met_clean_marker);
    ++(ours.success ? tally.ended_early : tally.refused);
  }
  if (ours.success) {
    verdict.output.resize(limit, unwritten);
    ASSERT_EQ(ours.output, verdict.output);
  }
}

TEST(DamagedPayload, AgreesWithLiblzma) {
  std::mt19937 random(2026);
  Tally tally;
  for (uint32_t stream = 0; stream < 400; ++stream) {
    // liblzma takes no lc + lp above 4.
    const size_t lc = random() % 5;
    const size_t lp = random() % (5 - lc);
    const auto properties = static_cast<uint8_t>(lc + 9 * lp + 45 * (random() % 5));
    const Bytes kernel = sample_kernel(1 + random() % 3000, stream);
    const Bytes sound = lzma_body(kernel, stream % 2 ? Ending::marker : Ending::none, properties);

    for (int round = 0; round < 25; ++round) {
      Bytes body = sound;
      damage(body, random);
      const size_t limit = random() % 2 ? kernel.size() : 1 + random() % (2 * kernel.size());
      ASSERT_NO_FATAL_FAILURE(compare_with_liblzma(body, properties, limit, tally))
          << "stream " << stream << ", round " << round;
    }
  }
  // The damage must have led to every outcome.
  EXPECT_GT(tally.complete, 1000);
  EXPECT_GT(tally.ended_early, 100);
  EXPECT_GT(tally.refused, 1000);
}

}  // namespace
