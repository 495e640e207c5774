#include "boot/image/elf_wrapper.h"
#include "tests/support/commands.h"
#include "tests/support/router.h"

namespace {

using host::Bytes;

struct ImageCommand : CommandTest {
  host::Finished image(const host::Command& arguments) { return run(IMAGE_PROGRAM, arguments); }

  std::map<std::string, Bytes> files_in(const host::Path& directory) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(scratch / directory)) {
      files[entry.path().filename()] = entry.is_directory() ? Bytes() : read(entry.path());
    }
    return files;
  }

  // A sound payload, with bytes after its coded data until the image has this size.
  Bytes payload_for_image_of(size_t size) {
    Bytes padded = payload;
    padded.resize(size - code_size);
    return padded;
  }

  const Bytes kernel = sample_kernel(300'000);
  const Bytes body = lzma_body(kernel);
  const Bytes payload = payload_of(body, kernel.size());
  const size_t code_size = image::link_loader(payload).raw.size() - payload.size();
};

TEST_F(ImageCommand, CompressesAKernelToTheSameBytesUnderAnyName) {
  const std::string awkward = "-a b;$(touch x)'\"*@.lzma";
  write("kernel", kernel);
  write(awkward, kernel);
  const host::Finished first = image({"--kernel", "kernel"});
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_EQ(image({"--kernel=" + awkward, "--out", "new/" + awkward}).status, 0);
  EXPECT_TRUE(files_in("out") == files_in("new/" + awkward));
  EXPECT_EQ(files_in("out").size(), 3);
  expect_contains(first.output, "% ");
  expect_contains(first.output, "needs 25 of 32 MiB");

  const Bytes raw = read("out/loader.bin");
  EXPECT_EQ(read("out/loader.elf"), image::wrap_in_elf(raw));
  const auto stream = std::span(raw).subspan(code_size);
  EXPECT_EQ(Bytes(&stream[0], &stream[13]),
            (Bytes{0x6D, 0, 0, 0x80, 0, 0xE0, 0x93, 0x04, 0, 0, 0, 0, 0}));
  EXPECT_EQ(judge(stream.subspan(13), 0x6D, kernel.size()).output, kernel);
}

TEST_F(ImageCommand, TakesUnchangedEveryPayloadThatTheLoaderWouldBoot) {
  for (const Bytes& stream : {payload, payload_of(body, 0x1'00000000 + kernel.size()),
                              payload_of(lzma_body(kernel, Ending::marker), largest_kernel)}) {
    write("k.lzma", stream);
    ASSERT_EQ(image({"--payload", "k.lzma"}).status, 0);
    const Bytes raw = read("out/loader.bin");
    EXPECT_TRUE(std::ranges::equal(std::span(raw).subspan(code_size), stream));
  }
}

TEST_F(ImageCommand, RefusesAndLeavesTheEarlierImages) {
  write("good.lzma", payload);
  ASSERT_EQ(image({"--payload", "good.lzma"}).status, 0);
  const auto earlier = files_in("out");
  std::filesystem::create_directory(scratch / "folder");

  const struct {
    const char* option;
    const char* file;
    std::optional<Bytes> content;
    std::vector<std::string> message;
  } cases[] = {
      {"--kernel", "missing", {}, {"No such file", "Check the name"}},
      {"--payload", "folder", {}, {"cannot read"}},
      {"--kernel", "nothing", Bytes(), {"is empty"}},
      {"--kernel", "huge", Bytes(largest_kernel + 9), {"24772617", "24772608", "smaller"}},
      {"--kernel", "/dev/zero", {}, {"at least 24772609"}},
      {"--payload", "stub", payload_of(Bytes(4), 1), {"17 bytes", "at least 18", "--kernel"}},
      {"--payload", "properties", payload_of(body, 1, 225), {"is 225", "below 225", "--kernel"}},
      {"--payload", "zero", payload_of(body, 0), {"size of 0", "1 to 24772608"}},
      {"--payload", "unstated", payload_of(body, UINT64_MAX), {"does not state", "--kernel"}},
      {"--payload", "large", payload_of(body, largest_kernel + 1), {"24772609", "24772608"}},
      {"--payload", "cut", Bytes(payload.begin(), payload.end() - 1), {"cut short", "300000"}},
      {"--payload", "greedy", payload_of(Bytes(20), 1, 224), {"32 MiB", "--ram 37"}},
      {"--payload", "long", payload_for_image_of(largest_kernel + 1), {"24772609", "0x80060000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.content) {
      write(c.file, *c.content);
    }
    const host::Finished finished = image({c.option, c.file});
    EXPECT_EQ(finished.status, 1);
    expect_contains(finished.output, c.file);
    for (const std::string& piece : c.message) {
      expect_contains(finished.output, piece);
    }
    EXPECT_TRUE(files_in("out") == earlier);
  }
}

TEST_F(ImageCommand, ReplacesNoFileUnlessItCanReplaceAll) {
  write("k.lzma", payload);
  std::filesystem::create_directories(scratch / "out/loader.debug");
  write("out/loader.bin", bytes_of("earlier"));
  const auto earlier = files_in("out");
  EXPECT_EQ(image({"--payload", "k.lzma"}).status, 1);
  EXPECT_EQ(files_in("out"), earlier);
}

TEST_F(ImageCommand, TheWorkspaceMayEndInTheLastLineOfRam) {
  // Above the image come the globals, the stack and, with lc + lp = 0, 10,456 bytes of workspace.
  const size_t largest_image = (host::mebibyte - 32 - 8192 - 10'456) / 32 * 32;
  write("fits", payload_for_image_of(largest_image));
  write("spills", payload_for_image_of(largest_image + 1));
  EXPECT_EQ(image({"--payload", "spills", "--ram", "25"}).status, 1);
  ASSERT_EQ(image({"--payload", "fits", "--ram", "25"}).status, 0);

  board::Board board(25);
  EXPECT_EQ(board.run(board::load_image(board, read("out/loader.elf"))).stop, board::Stop::arrived);
}

TEST_F(ImageCommand, TheLargestImageBoots) {
  write("k.lzma", payload_for_image_of(largest_kernel));
  ASSERT_EQ(image({"--payload", "k.lzma", "--ram", "64"}).status, 0);
  EXPECT_EQ(run(BOOT_PROGRAM, {"out/loader.elf"}).status, 0);
}

}  // namespace
