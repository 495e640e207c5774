#include "board/first_stage.h"

#include <elf.h>

#include <algorithm>
#include <cstddef>

#include "boot/cache_ops.h"
#include "boot/memory_map.h"
#include "host/text.h"

namespace board {
namespace {

using host::advice;
using host::ByteView;
using host::fail;
using host::hex;
using host::read_big_endian;

constexpr uint32_t elf_magic = 0x7F454C46;

// The raw image has no header, so its first instruction has to do: mtc0 zero, WatchLo.
constexpr uint32_t first_instruction = 0x40809000;

bool starts_with(ByteView file, uint32_t word) {
  return file.size() >= sizeof word && read_big_endian(file, 0) == word;
}

[[noreturn]] void refuse_file(const char* reason) {
  fail("it is no loader image: ", reason, '.', advice,
       "Pass the loader.elf or loader.bin that ./run image makes.");
}

ByteView unwrap(ByteView file) {
  const auto field = [file](size_t offset, size_t size) {
    if (offset + size > file.size()) {
      refuse_file("the ELF file is cut short");
    }
    return read_big_endian(file, offset, size);
  };
  if (field(EI_CLASS, 1) != ELFCLASS32 || field(EI_DATA, 1) != ELFDATA2MSB ||
      field(offsetof(Elf32_Ehdr, e_machine), 2) != EM_MIPS) {
    refuse_file("the ELF file is not for 32-bit big-endian MIPS");
  }
  const size_t segment = field(offsetof(Elf32_Ehdr, e_phoff), 4);
  if (field(offsetof(Elf32_Ehdr, e_entry), 4) != KERNEL_LOAD_ADDRESS ||
      field(offsetof(Elf32_Ehdr, e_phnum), 2) != 1 ||
      field(segment + offsetof(Elf32_Phdr, p_type), 4) != PT_LOAD ||
      field(segment + offsetof(Elf32_Phdr, p_paddr), 4) != KERNEL_LOAD_ADDRESS) {
    refuse_file("the ELF file is not one segment, loaded and entered at the kernel's address");
  }
  const size_t offset = field(segment + offsetof(Elf32_Phdr, p_offset), 4);
  const size_t size = field(segment + offsetof(Elf32_Phdr, p_filesz), 4);
  if (offset + size > file.size()) {
    refuse_file("the ELF file is cut short");
  }
  return file.subspan(offset, size);
}

void check_placement(const Board& board, uint32_t address, size_t image_size) {
  if (address % 4 != 0 || !in_kernel_segments(address)) {
    fail("it cannot start at ", hex(address), '.', advice, "Choose a multiple of 4 from ",
         hex(cached_segment), " to ", hex(uncached_segment + segment_size - 4), '.');
  }
  // The loader copies whole cache lines.
  const size_t length = (image_size + CACHE_LINE_SIZE - 1) / CACHE_LINE_SIZE * CACHE_LINE_SIZE;
  if (!board.has_ram(address, length)) {
    fail("its ", length, " bytes at ", hex(address), " would lie outside the board's RAM.", advice,
         "Choose a lower address.");
  }
  const uint32_t start = physical(address);
  const uint32_t link = physical(LINK_ADDRESS);
  if (start != link && start < link + length && link < start + length) {
    fail("at ", hex(address), " its ", length, " bytes overlap the place that it copies itself to.",
         advice, "Choose ", hex(LINK_ADDRESS), " itself, or a place wholly below it or from ",
         hex(LINK_ADDRESS + static_cast<uint32_t>(length)), " up.");
  }
}

// More than any sound image of this size can need. A payload byte holds under 400 coded bits, and
// a kernel byte takes a few hundred instructions at worst. The fixed share pays for the largest
// workspace, the longest matches and the write-back.
uint64_t budget_for(size_t image_size) {
  return 300'000'000 + std::min<uint64_t>(10'000 * image_size, uint64_t{500} * KERNEL_AREA_SIZE);
}

}  // namespace

CpuState first_stage_state() {
  CpuState state = {
      .hi = 0x48494849,
      .lo = 0x4C4F4C4F,
      .status = 0x0040FF17,  // BEV, all of IM, user mode overridden by ERL and EXL, IE.
      .cause = 0x00800300,   // IV and both software interrupts.
      .config = 2,           // K0 uncached. The other bits are fixed.
      .watch_lo = 0x7FFFFFF8,
  };
  for (uint32_t number = at; number <= ra; ++number) {
    state.gpr[number] = 0xDEAD0000 + number * 0x101;
  }
  state.gpr[a0] = 0xA0A0A0A0;
  state.gpr[a1] = 0xA1A1A1A1;
  state.gpr[a2] = 0xA2A2A2A2;
  state.gpr[a3] = 0xA3A3A3A3;
  return state;
}

Run load_image(Board& board, ByteView file, std::optional<uint32_t> address) {
  const bool wrapped = starts_with(file, elf_magic);
  const ByteView image = wrapped ? unwrap(file) : file;
  if (!starts_with(image, first_instruction)) {
    refuse_file("it does not begin with the loader's first instruction");
  }
  if (wrapped && address) {
    fail("an ELF wrapper always loads at ", hex(KERNEL_LOAD_ADDRESS), '.', advice,
         "Use --at with the raw image, loader.bin.");
  }
  const uint32_t entry = address.value_or(KERNEL_LOAD_ADDRESS);
  check_placement(board, entry, image.size());

  board.write(entry, image);
  board.set_state(first_stage_state());
  return {.from = entry,
          .goal = KERNEL_LOAD_ADDRESS,
          .departure_size = static_cast<uint32_t>(image.size()),
          .budget = budget_for(image.size())};
}

}  // namespace board
