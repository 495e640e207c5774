#pragma once

// The loader trusts its image, and a router cannot take a bad one back. So everything that can be
// known at the desk is checked here. Each refusal throws a message for the user.

#include <string>

#include "boot/decompress.h"
#include "boot/image/link.h"
#include "host/files.h"

namespace image {

struct CheckedImage {
  LinkedLoader loader;
  DecoderState coding;
  uint32_t kernel_size;
  uint32_t ram_needed;  // From the start of RAM to the end of the decoder's workspace.
};

// Both refuse a file that is unreadable, empty or too large.
host::Bytes read_kernel(const host::Path& path);
host::Bytes read_payload(const host::Path& path);

// `name` is the user's file, for the messages.
CheckedImage make_checked_image(host::ByteView payload, const std::string& name, uint32_t ram_mib);

constexpr uint32_t whole_mebibytes(uint32_t size) {
  return (size + host::mebibyte - 1) / host::mebibyte;
}

}  // namespace image
