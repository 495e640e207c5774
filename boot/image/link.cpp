#include "boot/image/link.h"

#include <sstream>

#include "host/process.h"

namespace image {
namespace {

std::map<std::string, uint32_t> parse_symbols(const std::string& listing) {
  std::map<std::string, uint32_t> symbols;
  std::istringstream lines(listing);
  uint64_t value = 0;  // nm widens MIPS addresses with their sign.
  char kind = 0;
  std::string name;
  while (lines >> std::hex >> value >> kind >> name) {
    symbols[name] = static_cast<uint32_t>(value);
  }
  return symbols;
}

}  // namespace

host::Path loader_object() {
  return ROUTER_DIR "/loader.o";
}

LinkedLoader link_loader(host::ByteView payload, const host::Path& code) {
  // The tools see only these fixed names, so none of the user's can get into the output or be taken
  // for an option. The linker script knows the payload by its name.
  const host::ScratchDirectory scratch;
  host::write_file(scratch / "payload.lzma", payload);
  host::run_checked(
      {MIPS_LD, "--script", ROUTER_DIR "/loader.ld", "--gc-sections", "--orphan-handling=error",
       "--fatal-warnings", "-o", "loader.debug", code, "--format=binary", "payload.lzma"},
      scratch.path());
  host::run_checked({MIPS_OBJCOPY, "--output-target=binary", "loader.debug", "loader.bin"},
                    scratch.path());
  return {
      .raw = host::read_file(scratch / "loader.bin"),
      .debug = host::read_file(scratch / "loader.debug"),
      .symbols = parse_symbols(
          host::run_checked({MIPS_NM, "--defined-only", "loader.debug"}, scratch.path())),
  };
}

}  // namespace image
