#include <gtest/gtest.h>

#include "tests/support/router.h"

namespace {

using namespace board;
using Kind = Operation::Kind;

// A payload with which the image ends `excess` bytes after the start of a cache line.
host::Bytes payload_ending_at(uint32_t excess) {
  const uint32_t start = image::link_loader(noise(1)).symbols.at("payload_start");
  return noise(1024 - start % 32 + excess);
}

void check_start(const host::Bytes& payload, std::optional<uint32_t> address) {
  const uint32_t entry = address.value_or(kernel_address);
  SCOPED_TRACE(host::hex(entry));
  Router router(payload, address);
  const uint32_t copy_length = (static_cast<uint32_t>(router.loader.raw.size()) + 31) & ~31u;
  const uint32_t globals = link_address + copy_length;
  const bool moves = entry != link_address;

  // Address, and whether it is a store.
  std::vector<std::pair<uint32_t, bool>> accesses;
  router.trace.on_access = [&](const Access& access) {
    EXPECT_EQ(access.size, 4);
    accesses.emplace_back(access.address, access.is_store);
  };
  const CpuState before = router.board.state();
  ASSERT_EQ(before.status, 0x0040FF17);
  ASSERT_EQ(before.config & 7, 2);
  ASSERT_TRUE(before.cause && before.watch_lo);
  router.start();
  CpuState after = router.board.state();

  const uint32_t config = (before.config & ~7u) | 3;
  Operations expected = {
      {Kind::cp0_write, 18, 0},
      {Kind::cp0_write, 19, 0},
      {Kind::cp0_write, 13, 0},
      {Kind::cp0_read, 12},
      {Kind::cp0_write, 12, 0x1040FF00},
      {Kind::ehb},
      {Kind::cp0_read, 16},
      {Kind::cp0_write, 16, config},
      {Kind::cp0_write, 9, 0},
      {Kind::cp0_write, 11, 0},
      {Kind::ehb},
  };
  decltype(accesses) expected_accesses;
  if (moves) {
    for (uint32_t offset = 0; offset < copy_length; offset += 4) {
      expected_accesses.emplace_back(entry + offset, false);
      expected_accesses.emplace_back(link_address + offset, true);
    }
    std::ranges::copy(cache_pass(link_address, copy_length / 32), std::back_inserter(expected));
    expected.push_back({Kind::sync});
  }
  for (uint32_t offset = 0; offset < 32; offset += 4) {
    expected_accesses.emplace_back(globals + offset, true);
  }
  EXPECT_EQ(router.trace.operations, expected);
  EXPECT_EQ(accesses, expected_accesses);
  EXPECT_EQ(router.board.read(link_address, router.loader.raw.size()), router.loader.raw);
  EXPECT_EQ(router.board.read(globals, 32), host::Bytes(32, 0));

  EXPECT_EQ(after.status, 0x1040FF00);
  EXPECT_EQ(after.config, config);
  EXPECT_EQ(after.cause | after.watch_lo, 0);
  EXPECT_EQ(after.gpr[sp], globals + 32 + 8192 - 16);
  constexpr uint32_t bal_over_delay_slot = 0x04110001;
  EXPECT_EQ(host::read_big_endian(router.loader.raw, after.gpr[ra] - entry - 8),
            bal_over_delay_slot);

  const CpuState given = first_stage_state();
  for (const Register scratch : {at, t0, t1, t2, t3, sp, ra}) {
    after.gpr[scratch] = given.gpr[scratch];
  }
  EXPECT_EQ(after.gpr, given.gpr);
  EXPECT_EQ(after.hi, given.hi);
  EXPECT_EQ(after.lo, given.lo);
}

TEST(Startup, FromTheWrapperCopiesUpToTheNextCacheLine) {
  for (const uint32_t excess : {0, 1, 31}) {
    check_start(payload_ending_at(excess), std::nullopt);
  }
}

TEST(Startup, FromEveryKindOfPlace) {
  const host::Bytes payload = payload_ending_at(2);
  const uint32_t length = image::link_loader(payload).symbols.at("image_end") - link_address;
  for (const uint32_t address :
       {kernel_address, link_address, 0xA1800000, link_address - length, 0x82000004, 0xA0100000}) {
    check_start(payload, address);
  }
}

// Here the globals lie on startup's own first instructions, which it zeroes while it runs.
TEST(Startup, FromDirectlyAboveTheLinkRange) {
  const host::Bytes payload = payload_ending_at(2);
  check_start(payload, image::link_loader(payload).symbols.at("image_end"));
}

}  // namespace
