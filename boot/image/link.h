#pragma once

#include <map>
#include <string>

#include "host/files.h"

namespace image {

struct LinkedLoader {
  host::Bytes raw;    // The raw image.
  host::Bytes debug;  // The linked program, with its symbols.
  std::map<std::string, uint32_t> symbols;
};

// The loader's code, as the build has compiled it.
host::Path loader_object();

// Checks nothing of the payload. Throws the linker's message if the layout is broken.
LinkedLoader link_loader(host::ByteView payload, const host::Path& code = loader_object());

}  // namespace image
