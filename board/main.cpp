// ./run boot: starts an image on the simulated board and shows its serial output.

#include <sys/time.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "board/first_stage.h"
#include "host/files.h"
#include "host/text.h"

namespace {

// Enough for every image that the builder accepts, with room to place one above its workspace.
constexpr uint32_t ram_mib = 128;

// A damaged image can run wild in ways that the instruction budget takes far too long to end.
constexpr size_t most_serial_bytes = 64 * 1024;
constexpr int most_processor_seconds = 120;

// Called from inside Unicorn and from signal handlers, so it may neither throw nor allocate.
[[noreturn]] void give_up(std::string_view reason) {
  for (const std::string_view piece :
       {std::string_view("\nerror: the kernel was not entered: "), reason}) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, piece.data(), piece.size());
  }
  _exit(1);
}

void guard_against_wild_code() {
  // Unicorn 2.0.1 crashes on a loop that keeps rewriting its own instructions.
  std::signal(SIGSEGV, [](int) { give_up("the simulated CPU crashed\n"); });
  std::signal(SIGPROF, [](int) { give_up("the simulation's time limit ran out\n"); });
  const itimerval limit = {.it_interval = {}, .it_value = {most_processor_seconds, 0}};
  setitimer(ITIMER_PROF, &limit, nullptr);
}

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
  board.uart().on_transmit = [sent = size_t{0}](uint32_t word) mutable {
    if (++sent > most_serial_bytes) {
      give_up("the serial output does not end\n");
    }
    std::cout << static_cast<char>(word) << std::flush;
  };

  const board::Run run = load(board, image.value_or(DEMO_IMAGE), address);
  guard_against_wild_code();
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
  // Not optionals: CLI11 would take an empty argument for one that was left out.
  std::string image;
  uint32_t address = 0;

  CLI::App app("Starts an image on the simulated board.", "./run boot");
  auto* image_option =
      app.add_option("IMAGE", image, "A loader.elf or loader.bin; without one, the demo");
  auto* at_option =
      app.add_option("--at", address,
                     "Where to place a raw image; by default, where the ELF wrapper loads")
          ->type_name("ADDRESS")
          ->needs(image_option);
  CLI11_PARSE(app, argc, argv);

  boot(*image_option ? std::optional(image) : std::nullopt,
       *at_option ? std::optional(address) : std::nullopt);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "error: " << error.what() << '\n';
  return 1;
}
