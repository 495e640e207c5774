/*
 * Runs the boot program as a process of its own and checks its exit status and parts of its
 * output. The fixture writes one linked loader twice, as a raw image and wrapped in ELF, and the
 * tests pass those names, or damaged files, on the command line. With --at they choose the address
 * at which a raw image starts.
 */
#include "boot/image/elf_wrapper.h"
#include "tests/support/commands.h"
#include "tests/support/router.h"

namespace {

using host::Bytes;
using host::hex;

// The members below are initialised before the constructor's body runs, so it can already write
// them out. `loader` must stay declared before `wrapper` and `copy_length`, which are made from
// it.
struct BootCommand : CommandTest {
  BootCommand() {
    write("loader.bin", loader.raw);
    write("loader.elf", wrapper);
  }

  host::Finished boot(const host::Command& arguments) { return run(BOOT_PROGRAM, arguments); }

  const image::LinkedLoader loader = image::link_loader(packed(noise(100)));
  const Bytes wrapper = image::wrap_in_elf(loader.raw);
  // The length from the link address to image_end, from which the overlap cases work out their
  // addresses.
  const uint32_t copy_length = loader.symbols.at("image_end") - link_address;
};

// Without arguments the command needs no file and boots the demo kernel.
TEST_F(BootCommand, TheDemoKernelPrintsItsArgumentWords) {
  const host::Finished finished = boot({});
  EXPECT_EQ(finished.status, 0);
  expect_contains(finished.output,
                  good_boot + "Demo kernel: a0=a0a0a0a0 a1=a1a1a1a1 a2=a2a2a2a2 a3=a3a3a3a3\n\r");
}

TEST_F(BootCommand, EndsAtTheKernelsFirstInstruction) {
  std::vector<host::Command> commands = {
      {"loader.elf"}, {"loader.bin"}, {"loader.bin", "--at", "0x82000000"}};
  // From one of these, startup's own copy loop begins at the kernel's address.
  for (uint32_t offset = 0x6C; offset <= 0x7C; offset += 4) {
    // This gives five addresses, 0x6C to 0x7C bytes below the kernel. A run that ended on first
    // reaching the kernel's address would stop in the copy loop, before the loader had done its
    // work.
    commands.push_back({"loader.bin", "--at", hex(kernel_address - offset)});
  }
  for (const host::Command& command : commands) {
    const host::Finished finished = boot(command);
    EXPECT_EQ(finished.status, 0);
    expect_contains(finished.output, good_boot + "The loader entered the kernel");
  }
}

TEST_F(BootCommand, SaysWhatWentWrong) {
  write("empty", {});
  write("noise", noise(20'000));
  write("loader.debug", loader.debug);
  // A 32-bit ELF header takes 52 bytes, so 30 cut into the header itself, while 5000 keep it and
  // lose some of what follows.
  write("header.elf", std::span(wrapper).first(30));
  write("cut.elf", std::span(wrapper).first(5000));
  // A stated size of 0 makes the loader refuse the header and halt.
  write("halts.bin", image::link_loader(payload_of(Bytes(20), 0)).raw);
  // The loader's first instruction, and then a loop that counts.
  write("spins.bin", words({0x40809000, 0x1000FFFF, 0x25080001}));
  // Likewise, with a loop that stores to the UART.
  write("babbles.bin", words({0x40809000, 0x3C08B802, 0x1000FFFF, 0xAD000000}));

  // The two addresses worked out from copy_length make the image and its destination share just
  // one word. With a length of 0x100, a start 0xFC below the link address puts the image's last
  // word on the destination's first.
  const std::pair<host::Command, std::string> cases[] = {
      {{"missing"}, "cannot read missing"},
      {{""}, "cannot read"},
      {{"empty"}, "no loader image"},
      {{"noise"}, "no loader image"},
      {{"loader.debug"}, "no loader image"},
      {{BOOT_PROGRAM}, "not for 32-bit big-endian MIPS"},
      {{"header.elf"}, "cut short"},
      {{"cut.elf"}, "cut short"},
      {{"loader.elf", "--at", "0x82000000"}, "raw image"},
      {{"loader.bin", "--at", "0x80060002"}, "multiple of 4"},
      {{"loader.bin", "--at", "0x00060000"}, "from 0x80000000"},
      {{"loader.bin", "--at", ""}, "cannot start at"},
      {{"loader.bin", "--at", "0xC0000000"}, "to 0xBFFFFFFC"},
      {{"loader.bin", "--at", "0x9FFFFFFC"}, "outside the board's RAM"},
      {{"loader.bin", "--at", hex(link_address - copy_length + 4)}, "overlap"},
      {{"loader.bin", "--at", hex(link_address + copy_length - 4)}, "overlap"},
      {{"loader.bin", "--at", "0xA1800004"}, "overlap"},
      {{"halts.bin"}, bad_header + "error: the kernel was not entered: halted"},
      {{"spins.bin"}, "instruction budget"},
      {{"babbles.bin"}, "serial output does not end"},
  };
  for (const auto& [command, message] : cases) {
    const host::Finished finished = boot(command);
    EXPECT_EQ(finished.status, 1) << message;
    expect_contains(finished.output, message);
  }
}

}  // namespace
