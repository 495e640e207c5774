#pragma once

#include <functional>

#include "host/bytes.h"

namespace image {

// The defaults suit MIPS code, whose instructions are all four bytes long.
struct Coding {
  int lc = 1;
  int lp = 2;
  int pb = 2;
};

// Told now and then how many of the kernel's bytes are done.
using Progress = std::function<void(size_t)>;

// Makes an LZMA-alone stream that states its size and has no end marker.
host::Bytes compress(host::ByteView kernel, const Coding& coding = {},
                     const Progress& progress = {});

}  // namespace image
