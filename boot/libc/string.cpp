#include "boot/libc/string.h"

#include <stdint.h>

// The decoder copies fewer than 20 bytes with it, so byte by byte will do.
void* memcpy(void* destination, const void* source, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    static_cast<uint8_t*>(destination)[i] = static_cast<const uint8_t*>(source)[i];
  }
  return destination;
}
