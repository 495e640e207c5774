// ./run boot: starts an image on the simulated board and shows its serial output.

#include <CLI/CLI.hpp>
#include <iostream>

#include "board/first_stage.h"
#include "host/files.h"
#include "host/text.h"

namespace {

// Enough for every image that the builder accepts, with room to place one above its workspace.
constexpr uint32_t ram_mib = 128;

board::Run load(board::Board& board, const std::string& path, std::optional<uint32_t> address) {
  const host::Bytes file = host::read_file(path, ram_mib * host::mebibyte);
  try {
    return board::load_image(board, file, address);
  } catch (const std::runtime_error& error) {
    host::fail(path, ": ", error.what());
  }
}

void boot(const std::optional<std::string>& image, std::optional<uint32_t> address) {
  board::Board board(ram_mib);
  board.uart().on_transmit = [](uint32_t word) {
    std::cout << static_cast<char>(word) << std::flush;
  };

  const board::Run run = load(board, image.value_or(DEMO_IMAGE), address);
  const board::Outcome loader = board.run(run);
  if (loader.stop != board::Stop::arrived) {
    host::fail("the kernel was not entered: ", loader.description);
  }
  // The user's kernel would need a whole router. Ours needs only the UART.
  if (!image) {
    const board::Outcome demo = board.run({.from = *run.goal});
    if (demo.stop != board::Stop::halted) {
      host::fail("the demo kernel went wrong: ", demo.description);
    }
  }
  std::cerr << "The loader entered the kernel at " << host::hex(*run.goal) << " after "
            << loader.instructions << " instructions.\n";
}

}  // namespace

int main(int argc, char** argv) try {
  std::optional<std::string> image;
  std::optional<uint32_t> address;

  CLI::App app("Starts an image on the simulated board.", "./run boot");
  auto* image_option =
      app.add_option("IMAGE", image, "A loader.elf or loader.bin; without one, the demo");
  app.add_option("--at", address,
                 "Where to place a raw image; by default, where the ELF wrapper loads")
      ->type_name("ADDRESS")
      ->needs(image_option);
  CLI11_PARSE(app, argc, argv);

  boot(image, address);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << '\n';
  return 1;
}
