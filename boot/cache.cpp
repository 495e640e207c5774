#include "boot/cache.h"

#include "boot/cache_ops.h"

namespace {

constexpr uint32_t line_size = CACHE_LINE_SIZE;

constexpr uint32_t line_of(uint32_t address) {
  return address & ~(line_size - 1);
}

template <int operation>
void cache(uint32_t line) {
  asm volatile("cache %0, 0(%1)" : : "i"(operation), "r"(line) : "memory");
}

}  // namespace

void write_back_caches(uint32_t address, uint32_t size) {
  const uint32_t last_line = line_of(address + size - 1);
  for (uint32_t line = line_of(address);; line += line_size) {
    cache<HIT_WRITEBACK_INV_D>(line);
    cache<HIT_INVALIDATE_I>(line);
    if (line == last_line) {
      return;
    }
  }
}
