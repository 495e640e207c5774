#include "boot/image/elf_wrapper.h"

#include <gtest/gtest.h>

#include "host/process.h"
#include "tests/support/commands.h"
#include "tests/support/router.h"

namespace {

using host::Bytes;
using namespace std::string_view_literals;

Bytes expected_wrapper(const Bytes& raw) {
  const auto size = static_cast<uint32_t>(raw.size());
  const uint32_t symbols = (0x1000 + size + 3) / 4 * 4;
  const uint32_t sections = symbols + 212;
  // clang-format off
  Bytes file = words({
      0x7F454C46, 0x01020100, 0, 0, 0x00020008, 1, 0x80060000, 52, sections, 0,
      0x00340020, 0x00010028, 0x00050004,
      1, 0x1000, 0x80060000, 0x80060000, size, size, 5, 0x1000});
  file.resize(0x1000);
  host::append(file, raw);
  file.resize(symbols);
  host::append(file, words({
      0,  0,                 0, 0,
      0,  0x80060000,        0, 0x03000001,
      1,  0x80060000,        0, 0x10000001,
      9,  size,              0, 0x1000FFF1,
      33, 0x80060000,        0, 0x10000001,
      58, 0x80060000 + size, 0, 0x10000001}));
  host::append(file, bytes_of(
      "\0startup\0_binary_loader_bin_size\0_binary_loader_bin_start\0_binary_loader_bin_end\0"
      "\0.symtab\0.strtab\0.shstrtab\0.text\0\0\0"sv));
  host::append(file, words({
      0,  0, 0, 0,          0,             0,    0, 0, 0, 0,
      27, 1, 6, 0x80060000, 0x1000,        size, 0, 0, 1, 0,
      1,  2, 0, 0,          symbols,       96,   3, 2, 4, 16,
      9,  3, 0, 0,          symbols + 96,  81,   0, 0, 1, 0,
      17, 3, 0, 0,          symbols + 177, 33,   0, 0, 1, 0}));
  // clang-format on
  return file;
}

TEST(ElfWrapper, IsExactAndReadsBackCleanlyForEachSizeModulo4) {
  const host::ScratchDirectory scratch;
  for (const size_t payload_size : {100, 101, 102, 103}) {
    SCOPED_TRACE(payload_size);
    const Bytes raw = image::link_loader(noise(payload_size)).raw;
    const Bytes wrapper = image::wrap_in_elf(raw);
    EXPECT_EQ(wrapper, expected_wrapper(raw));

    host::write_file(scratch / "loader.elf", wrapper);
    const std::string listing =
        host::run_checked({MIPS_READELF, "--all", "--wide", "--lint", scratch / "loader.elf"});
    EXPECT_EQ(listing.find("readelf:"), std::string::npos) << listing;
    const std::string end_symbol =
        host::text(std::hex, kernel_address + raw.size(),
                   "     0 NOTYPE  GLOBAL DEFAULT    1 _binary_loader_bin_end");
    expect_contains(listing, end_symbol);
  }
}

}  // namespace
