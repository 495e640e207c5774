/*
 * Boots complete loader images on the board and checks what they do to the serial line, memory,
 * cache and registers. Most tests pack a kernel, build a Router around the payload and pass it to
 * check_good_boot, which watches each access during the run and compares the results afterwards.
 * The others look at the registers handed over, the globals left behind and the headers that must
 * be refused.
 */
#include <gtest/gtest.h>

#include "boot/image/compress.h"
#include "tests/support/router.h"

namespace {

using namespace board;
using host::Bytes;

// Boots, and checks the serial bytes, the kernel, the write-back and every load and store.
void check_good_boot(Router& router, const Bytes& kernel, int lc_plus_lp = 0) {
  const auto size = static_cast<uint32_t>(kernel.size());
  const uint32_t copy_length = router.symbol("image_end") - link_address;
  const uint32_t stack_top = router.symbol("stack_top");
  // LZMA needs 1846 probabilities and 768 more for each of the 2^(lc + lp) literal contexts, here
  // a word apiece. For lc + lp = 3 that is 4 * (1846 + 6144) = 31960 bytes.
  const uint32_t workspace_size = 4 * (1846 + (768u << lc_plus_lp));

  std::optional<uint32_t> stray;
  router.trace.on_access = [&](const Access& access) {
    const auto within = [&](uint32_t start, uint32_t length) {
      // The whole access must fit, so a word that starts in the last byte of an area is refused.
      return access.address >= start && access.address + access.size <= start + length;
    };
    // Until the first serial byte the loader is still copying itself. After that its image may
    // only be read, and the place it was copied from is not to be touched.
    const bool copying = router.serial.empty();
    // The workspace begins where the stack ends, at stack_top. Stack accesses may reach 1020 bytes
    // down but not the top 16 bytes. The UART may be stored to only at its first register and
    // loaded from only at its status.
    const bool allowed = within(kernel_address, size) || within(stack_top, workspace_size) ||
                         within(stack_top - 1020, 1020 - 16) ||
                         within(router.symbol("bss_start"), 32) ||
                         within(access.is_store ? 0xB8020000 : 0xB8020014, 4) ||
                         (within(link_address, copy_length) && (copying || !access.is_store)) ||
                         (within(router.run.from, copy_length) && copying && !access.is_store);
    if (!allowed && !stray) {
      // Only the first stray address is kept, as later ones may just follow from it.
      stray = access.address;
    }
  };

  const Outcome outcome = router.boot();
  ASSERT_EQ(outcome.stop, Stop::arrived) << outcome.description;
  EXPECT_EQ(router.serial, good_boot);
  EXPECT_TRUE(router.board.read(kernel_address, size) == kernel);
  EXPECT_EQ(router.trace.operations, cache_pass(kernel_address, (size + 31) / 32));
  EXPECT_FALSE(stray) << host::hex(*stray);
  // This also catches stack space that is reserved but never accessed, which the callback cannot
  // see.
  EXPECT_LT(stack_top - router.trace.lowest_sp, 1024);
  // The callback refers to locals of this function, and the router outlives them.
  router.trace.on_access = nullptr;
}

TEST(BootSequence, UnpacksTheKernelFromBothFormsThroughASlowUart) {
  // One byte more than 6250 cache lines of 32 bytes, so the write-back must cover a 6251st line
  // for that byte.
  const Bytes kernel = sample_kernel(200'001);
  const Bytes payload = image::compress(kernel);
  for (const std::optional<uint32_t> address :
       {std::optional<uint32_t>(), {kernel_address}, {link_address}, {0xA1800000}, {0x82000000}}) {
    // The empty optional gives Router no address and shows as 0 here.
    SCOPED_TRACE(host::hex(address.value_or(0)));
    Router router(payload, address);
    router.board.uart().set_busy_reads(3);
    check_good_boot(router, kernel, 3);
  }
}

TEST(BootSequence, WritesBackExactlyTheKernelsLines) {
  // These take 1, 1 and 2 lines of 32 bytes. Since noise gives the same bytes for the same size,
  // it can be called again for the comparison.
  for (const size_t size : {1, 32, 33}) {
    SCOPED_TRACE(size);
    Router router(packed(noise(size)));
    check_good_boot(router, noise(size));
  }
}

TEST(BootSequence, TheExtremesOfLcLpAndPb) {
  const Bytes kernel = sample_kernel(20'000);
  // Each parameter is tried alone at its highest value and then all together. With lc + lp = 12
  // the workspace grows to 12,590,296 bytes, about 12 MiB.
  for (const image::Coding coding :
       {image::Coding{0, 0, 0}, {8, 0, 0}, {0, 4, 0}, {0, 0, 4}, {8, 4, 4}}) {
    SCOPED_TRACE(host::text(coding.lc, coding.lp, coding.pb));
    Router router(image::compress(kernel, coding));
    check_good_boot(router, kernel, coding.lc + coding.lp);
  }
}

TEST(BootSequence, TheLargestKernelWithAMatchFromItsEndToItsStart) {
  const Bytes block = noise(65'536);
  Bytes kernel = block;
  // The zeros added here take little room in the payload. The closing block starts at
  // largest_kernel - 65536, which is how far back its match must reach.
  kernel.resize(largest_kernel - block.size());
  host::append(kernel, block);
  const Bytes payload = packed(kernel);
  ASSERT_LT(payload.size(), 2 * block.size());  // So the second block is coded as a match.

  Router router(payload);
  check_good_boot(router, kernel);
}

TEST(BootSequence, HandsOverTheFirstStagesRegisters) {
  for (const auto& arguments : {std::array<uint32_t, 4>{1, 0x80001000, 0xA0002000, 4},
                                {0, 0, 0, 0},
                                {~0u, ~0u, ~0u, ~0u}}) {
    Router router(packed(sample_kernel(5000)));
    CpuState given = first_stage_state();
    // Relies on a0 to a3 being neighbours in `gpr`.
    std::ranges::copy(arguments, &given.gpr[a0]);
    router.board.set_state(given);
    router.start();
    // Taken between startup and boot_main. ra, status and config are compared with this state, not
    // with `given`, because startup may change them.
    const CpuState started = router.board.state();
    ASSERT_EQ(router.board.run({.from = router.symbol("boot_main"), .goal = kernel_address}).stop,
              Stop::arrived);

    const CpuState entered = router.board.state();
    for (const Register kept : {a0, a1, a2, a3, s0, s1, s2, s3, s4, s5, s6, s7, fp, gp, k0, k1}) {
      EXPECT_EQ(entered.gpr[kept], given.gpr[kept]) << "register " << kept;
    }
    EXPECT_EQ(entered.gpr[t9], kernel_address);
    EXPECT_EQ(entered.gpr[sp], router.symbol("stack_top") - 16);
    // ra is still the one boot_main was given, so the kernel is entered by a jump and not by a
    // call.
    EXPECT_EQ(entered.gpr[ra], started.gpr[ra]);
    EXPECT_EQ(entered.status, started.status);
    EXPECT_EQ(entered.config, started.config);
  }
}

TEST(BootSequence, LeavesTheGlobalsInTheirOrderAndWritesBackBetweenTheLastTwoMessages) {
  // lc, lp and pb all differ, so a swap among the globals would show.
  const Bytes payload = image::compress(noise(100), {.lc = 3, .lp = 1, .pb = 2});
  Router router(payload);
  std::string sent_before_write_back;
  router.board.uart().on_transmit = [&](uint32_t word) {
    const size_t done = router.trace.operations.size();
    // The kernel's 100 bytes fill 4 lines, for which the full pass makes 8 operations. Any other
    // count means that a byte was sent in the middle of it.
    EXPECT_TRUE(done == 0 || done == 8) << done;
    if (done == 0) {
      sent_before_write_back += static_cast<char>(word);
    }
  };
  ASSERT_EQ(router.boot().stop, Stop::arrived);
  EXPECT_EQ(sent_before_write_back, greeting + "Decompressing kernel... done!\n\r");

  // The payload's header has 13 bytes: one for the properties, four for the dictionary size and
  // eight for the kernel's size. The input therefore starts 13 bytes in and is 13 shorter.
  const Bytes globals =
      words({static_cast<uint32_t>(payload.size() - 13), router.symbol("payload_start") + 13, 3, 1,
             2, router.symbol("decoder_workspace"), 100, kernel_address});
  EXPECT_EQ(router.board.read(router.symbol("bss_start"), 32), globals);
}

TEST(BootSequence, HaltsOnAnUnusableHeaderBeforeTouchingTheKernelArea) {
  // Valid properties end at 9 * 5 * 5 - 1 = 224. The loader goes by the low half of the size, so
  // 0x1'00000000 counts as 0 and UINT64_MAX as 0xFFFFFFFF, which is too large.
  const std::pair<uint8_t, uint64_t> headers[] = {
      {225, 100}, {255, 100}, {0, 0}, {0, 0x1'00000000}, {0, largest_kernel + 1}, {0, UINT64_MAX},
  };
  for (const auto& [properties, size] : headers) {
    SCOPED_TRACE(host::text(int{properties}, ' ', size));
    Router router(payload_of(lzma_body(noise(100), Ending::marker), size, properties));
    const Bytes area = router.board.read(kernel_address, 100);
    EXPECT_EQ(router.boot().stop, Stop::halted);
    EXPECT_EQ(router.serial, bad_header);
    EXPECT_EQ(router.trace.operations, Operations());
    EXPECT_EQ(router.board.read(kernel_address, 100), area);
  }
}

}  // namespace
