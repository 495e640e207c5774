// ./run image: kernel -> payload -> checks -> link -> raw image -> ELF wrapper.

#include <CLI/CLI.hpp>
#include <iostream>

#include "boot/image/checked_image.h"
#include "boot/image/compress.h"
#include "boot/image/elf_wrapper.h"
#include "host/text.h"

namespace {

using host::Bytes;
using host::Path;

struct Output {
  const char* name;
  const char* purpose;
  Bytes bytes;
};

Bytes compress_with_progress(const Bytes& kernel) {
  std::cerr << "Compressing... ";
  size_t shown = 0;
  const Bytes payload = image::compress(kernel, {}, [&](size_t done) {
    if (const size_t tenths = done * 10 / kernel.size(); tenths > shown) {
      shown = tenths;
      std::cerr << tenths * 10 << "% ";
    }
  });
  std::cerr << "done\n";
  return payload;
}

// No earlier file is replaced until every new one is whole, and on the same file system.
void install(const std::vector<Output>& outputs, const Path& directory) {
  std::error_code error;
  if (create_directories(directory, error); error) {
    host::fail("cannot make the directory ", directory.string(), ": ", error.message(), '.',
               host::advice, "Name another with --out.");
  }
  const host::ScratchDirectory staging(directory);
  for (const Output& output : outputs) {
    if (is_directory(directory / output.name)) {
      host::fail((directory / output.name).string(), " is a directory.", host::advice,
                 "Move it away, or name another place with --out.");
    }
    host::write_file(staging / output.name, output.bytes);
  }
  for (const Output& output : outputs) {
    rename(staging / output.name, directory / output.name);
  }
}

void build(const Bytes& payload, const std::string& name, const Path& directory, uint32_t ram_mib) {
  const image::CheckedImage image = image::make_checked_image(payload, name, ram_mib);
  const std::vector<Output> outputs = {
      {"loader.bin", "the raw image", image.loader.raw},
      {"loader.elf", "its ELF wrapper", image::wrap_in_elf(image.loader.raw)},
      {"loader.debug", "for gdb and objdump, not for flashing", image.loader.debug},
  };
  install(outputs, directory);

  std::cout << "Kernel:  " << image.kernel_size << " bytes\n"
            << "Payload: " << payload.size() << " bytes (lc " << image.coding.lc << ", lp "
            << image.coding.lp << ", pb " << image.coding.pb << ")\n"
            << "RAM:     needs " << image::whole_mebibytes(image.ram_needed) << " of " << ram_mib
            << " MiB (" << image.ram_needed << " bytes)\n";
  for (const Output& output : outputs) {
    std::cout << "Wrote " << (directory / output.name).string() << " (" << output.bytes.size()
              << " bytes): " << output.purpose << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) try {
  // The cached segment reaches no further.
  constexpr uint32_t most_ram_mib = 512;

  std::string input;
  std::string directory = "out";
  uint32_t ram_mib = 32;

  CLI::App app("Makes a bootable image from a kernel.", "./run image");
  auto* source = app.add_option_group("Input");
  const auto* kernel = source->add_option("--kernel", input, "An uncompressed kernel");
  source->add_option("--payload", input, "A ready LZMA-alone stream, which goes in unchanged");
  source->require_option(1);
  app.add_option("--out", directory, "The directory for the images")->capture_default_str();
  app.add_option("--ram", ram_mib, "The board's RAM in MiB")
      ->check(CLI::Range(1u, most_ram_mib))
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  build(*kernel ? compress_with_progress(image::read_kernel(input)) : image::read_payload(input),
        input, directory, ram_mib);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << '\n';
  return 1;
}
