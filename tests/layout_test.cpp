#include <gtest/gtest.h>

#include <regex>

#include "host/process.h"
#include "tests/support/commands.h"
#include "tests/support/router.h"

namespace {

TEST(Layout, ThePayloadFollowsTheTextsAndEverythingElseFollowsThePayload) {
  const host::Bytes payload = noise(5'001'462);
  const auto [raw, debug, symbols] = image::link_loader(payload);
  const uint32_t start = symbols.at("payload_start");
  const uint32_t end = start + 5'001'462;
  EXPECT_EQ(start % 4, 0);
  EXPECT_EQ(symbols.at("payload_end"), end);
  ASSERT_EQ(raw.size(), end - link_address);
  EXPECT_TRUE(std::ranges::equal(std::span(raw).last(payload.size()), payload));

  // The last text's NUL, and no more than three bytes of fill.
  const auto texts_end = raw.rend() - (start - link_address);
  const auto zeros = std::find_if(texts_end, raw.rend(), std::identity()) - texts_end;
  EXPECT_TRUE(zeros >= 1 && zeros <= 4) << zeros;

  const std::pair<const char*, uint32_t> above_image[] = {
      {"image_end", 0},         {"bss_start", 0},
      {"payload_remaining", 0}, {"payload_cursor", 4},
      {"decoder_state", 8},     {"unpacked_size", 24},
      {"kernel_load_addr", 28}, {"bss_end", 32},
      {"stack_top", 32 + 8192}, {"decoder_workspace", 32 + 8192},
  };
  for (const auto& [name, offset] : above_image) {
    EXPECT_EQ(symbols.at(name), ((end + 31) & ~31u) + offset) << name;
  }
}

// Reading the code also covers the paths that no boot takes.
TEST(Layout, TheCodeLeavesGpK0K1AndFloatingPointAlone) {
  const host::ScratchDirectory scratch;
  host::write_file(scratch / "loader.debug", image::link_loader(noise(20)).debug);
  const std::string code = host::run_checked({MIPS_OBJDUMP, "-d", "loader.debug"}, scratch.path());
  ASSERT_NE(code.find("<console_printf>:"), std::string::npos);
  std::smatch found;
  EXPECT_FALSE(std::regex_search(code, found, std::regex(R"(\b(gp|k0|k1)\b|\$f[0-9])")))
      << found.str();
}

void expect_link_failure(const host::Path& code, const std::string& message) {
  try {
    image::link_loader(noise(20), code);
    ADD_FAILURE() << "linked in spite of: " << message;
  } catch (const std::runtime_error& error) {
    expect_contains(error.what(), message);
  }
}

TEST(Layout, TheLinkFailsOnDataThatStartupWouldNotPrepare) {
  const std::pair<const char*, const char*> additions[] = {
      {"int counter = 1;", "no initialised writable data"},
      {"int ninth_word;", "eight global words and no others"},
      {"[[gnu::constructor]] void early() {}", "static constructor"},
  };
  const host::ScratchDirectory scratch;
  for (const auto& [source, message] : additions) {
    host::write_file(scratch / "more.cpp", bytes_of(source));
    host::run_checked({MIPS_CXX, "-c", "-msoft-float", "-fno-pic", "-mno-abicalls",
                       "-fno-exceptions", "more.cpp"},
                      scratch.path());
    host::run_checked({MIPS_LD, "-r", "-o", "code.o", image::loader_object(), "more.o"},
                      scratch.path());
    expect_link_failure(scratch / "code.o", message);
  }
}

TEST(Layout, TheLinkFailsOnMisplacedSections) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{".entry=.text.late", ".text.memcpy=.entry"}, "startup must be the image's first"},
      {{".bss.payload_cursor=.bss.late"}, "out of order"},
      {{".text.memcpy=.elsewhere"}, "unplaced orphan section"},
  };
  const host::ScratchDirectory scratch;
  for (const auto& [renamings, message] : cases) {
    host::Command command = {MIPS_OBJCOPY, image::loader_object(), scratch / "code.o"};
    for (const std::string& renaming : renamings) {
      command.push_back("--rename-section=" + renaming);
    }
    host::run_checked(command);
    expect_link_failure(scratch / "code.o", message);
  }
}

}  // namespace
