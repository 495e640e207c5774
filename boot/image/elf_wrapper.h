#pragma once

#include "host/bytes.h"

namespace image {

// An executable whose one segment holds the raw image at the kernel's load address, for a first
// stage that loads ELF files.
host::Bytes wrap_in_elf(host::ByteView raw);

}  // namespace image
