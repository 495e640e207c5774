// Written field by field: what a linker adds of its own varies with its version.

#include "boot/image/elf_wrapper.h"

#include <elf.h>

#include <initializer_list>
#include <string_view>

#include "boot/memory_map.h"

namespace image {
namespace {

using host::Bytes;
using namespace std::string_view_literals;

constexpr uint32_t load_address = KERNEL_LOAD_ADDRESS;
constexpr uint32_t page_size = 0x1000;

enum Section : uint32_t { null_section, text, symtab, strtab, shstrtab, section_count };
constexpr auto section_names = "\0.symtab\0.strtab\0.shstrtab\0.text\0"sv;

constexpr uint32_t local_symbol_count = 2;
constexpr uint32_t symbol_count = 6;
constexpr uint32_t symbols_size = symbol_count * sizeof(Elf32_Sym);
constexpr auto symbol_names =
    "\0startup\0_binary_loader_bin_size\0_binary_loader_bin_start\0_binary_loader_bin_end\0"sv;

constexpr uint32_t round_up_to_word(uint32_t offset) {
  return (offset + 3) & ~3u;
}

// The file offset of each piece, in their order.
struct Layout {
  uint32_t image_size;
  uint32_t image = page_size;
  uint32_t symbols = round_up_to_word(image + image_size);
  uint32_t symbol_strings = symbols + symbols_size;
  uint32_t section_strings = symbol_strings + uint32_t{symbol_names.size()};
  uint32_t section_headers = round_up_to_word(section_strings + uint32_t{section_names.size()});
};

void append_fields(Bytes& file, size_t field_size, std::initializer_list<uint32_t> fields) {
  for (const uint32_t field : fields) {
    host::append_big_endian(file, field, field_size);
  }
}

uint32_t offset_in(std::string_view table, std::string_view name) {
  return static_cast<uint32_t>(table.find(name));
}

void append_file_header(Bytes& file, const Layout& at) {
  append_fields(file, 1, {ELFMAG0, ELFMAG1, ELFMAG2, ELFMAG3, ELFCLASS32, ELFDATA2MSB, EV_CURRENT});
  file.resize(EI_NIDENT);
  append_fields(file, 2, {ET_EXEC, EM_MIPS});
  // version, entry, program headers, section headers, flags
  append_fields(file, 4, {EV_CURRENT, load_address, sizeof(Elf32_Ehdr), at.section_headers, 0});
  append_fields(
      file, 2,
      {sizeof(Elf32_Ehdr), sizeof(Elf32_Phdr), 1, sizeof(Elf32_Shdr), section_count, shstrtab});
}

void append_program_header(Bytes& file, const Layout& at) {
  // type, offset, virtual and physical address, size in the file and in memory, flags, alignment
  append_fields(file, 4,
                {PT_LOAD, at.image, load_address, load_address, at.image_size, at.image_size,
                 PF_R | PF_X, page_size});
}

void append_symbols(Bytes& file, const Layout& at) {
  const auto symbol = [&](std::string_view name, uint32_t value, uint32_t info, uint32_t section) {
    append_fields(file, 4, {offset_in(symbol_names, name), value, 0});
    append_fields(file, 1, {info, 0});
    append_fields(file, 2, {section});
  };
  constexpr uint32_t global = ELF32_ST_INFO(STB_GLOBAL, STT_NOTYPE);
  symbol("", 0, 0, SHN_UNDEF);
  symbol("", load_address, ELF32_ST_INFO(STB_LOCAL, STT_SECTION), text);
  symbol("startup", load_address, global, text);
  symbol("_binary_loader_bin_size", at.image_size, global, SHN_ABS);
  symbol("_binary_loader_bin_start", load_address, global, text);
  symbol("_binary_loader_bin_end", load_address + at.image_size, global, text);
}

void append_section_headers(Bytes& file, const Layout& at) {
  const auto section = [&](std::string_view name, std::initializer_list<uint32_t> fields) {
    append_fields(file, 4, {offset_in(section_names, name)});
    append_fields(file, 4, fields);
  };
  // type, flags, address, offset, size, link, info, alignment, entry size
  section("", {SHT_NULL, 0, 0, 0, 0, 0, 0, 0, 0});
  section(".text", {SHT_PROGBITS, SHF_ALLOC | SHF_EXECINSTR, load_address, at.image, at.image_size,
                    0, 0, 1, 0});
  section(".symtab", {SHT_SYMTAB, 0, 0, at.symbols, symbols_size, strtab, local_symbol_count, 4,
                      sizeof(Elf32_Sym)});
  section(".strtab", {SHT_STRTAB, 0, 0, at.symbol_strings, symbol_names.size(), 0, 0, 1, 0});
  section(".shstrtab", {SHT_STRTAB, 0, 0, at.section_strings, section_names.size(), 0, 0, 1, 0});
}

}  // namespace

Bytes wrap_in_elf(host::ByteView raw) {
  const Layout at = {.image_size = static_cast<uint32_t>(raw.size())};
  Bytes file;
  append_file_header(file, at);
  append_program_header(file, at);
  file.resize(at.image);
  host::append(file, raw);
  file.resize(at.symbols);
  append_symbols(file, at);
  file.insert(file.end(), symbol_names.begin(), symbol_names.end());
  file.insert(file.end(), section_names.begin(), section_names.end());
  file.resize(at.section_headers);
  append_section_headers(file, at);
  return file;
}

}  // namespace image
