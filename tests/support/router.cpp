#include "tests/support/router.h"

#include "boot/image/elf_wrapper.h"

Operations cache_pass(uint32_t first_line, uint32_t count) {
  Operations operations;
  for (uint32_t i = 0; i < count; ++i) {
    operations.push_back({board::Operation::Kind::cache, 0x15, first_line + 32 * i});
    operations.push_back({board::Operation::Kind::cache, 0x10, first_line + 32 * i});
  }
  return operations;
}

Router::Router(host::ByteView payload, std::optional<uint32_t> address)
    : loader(image::link_loader(payload)),
      run(board::load_image(board, address ? loader.raw : image::wrap_in_elf(loader.raw),
                            address)) {
  board.uart().on_transmit = [this](uint32_t word) { serial += static_cast<char>(word); };
}

void Router::start() {
  const board::Outcome outcome =
      board.run({.from = run.from, .goal = symbol("boot_main"), .budget = run.budget});
  if (outcome.stop != board::Stop::arrived) {
    host::fail("boot_main was not reached: ", outcome.description);
  }
}

board::Outcome Router::boot() {
  start();
  trace.operations.clear();
  return board.run({.from = symbol("boot_main"), .goal = kernel_address, .budget = run.budget});
}
