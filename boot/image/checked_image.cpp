#include "boot/image/checked_image.h"

#include <algorithm>

#include "boot/globals.h"
#include "boot/memory_map.h"
#include "boot/payload_header.h"
#include "host/text.h"

namespace image {
namespace {

using host::advice;
using host::fail;

constexpr uint32_t area_size = KERNEL_AREA_SIZE;

// The range decoder takes five bytes to start.
constexpr uint32_t shortest_payload = payload_header_size + 5;

constexpr const char* use_kernel = "Pass the uncompressed kernel with --kernel instead.";
constexpr const char* fetch_again =
    "Fetch it again or, if it is no LZMA-alone stream, pass the uncompressed kernel with --kernel.";
constexpr const char* shrink = "Make the kernel smaller, for example by trimming its initramfs.";

host::Bytes read_input(const host::Path& path, const char* kind) {
  host::Bytes bytes = host::read_file(path, area_size + 1);
  if (bytes.empty()) {
    fail(path.string(), " is empty: it has 0 bytes, and a ", kind, " needs at least 1.", advice,
         "Check the step that made it.");
  }
  if (bytes.size() > area_size) {
    const std::string size =
        is_regular_file(path) ? host::text(file_size(path)) : host::text("at least ", bytes.size());
    fail(path.string(), " has ", size, " bytes, and the limit for a ", kind, " is ", area_size, '.',
         advice, shrink);
  }
  return bytes;
}

// Runs the loader's own header step, which leaves its findings in the loader's globals.
void check_header(host::ByteView payload, const std::string& name) {
  if (payload.size() < shortest_payload) {
    fail(name, " has ", payload.size(), " bytes, and an LZMA header and body need at least ",
         shortest_payload, '.', advice, fetch_again);
  }
  if (read_payload_header(payload.data(), payload.data() + payload.size()) !=
      HeaderOutcome::accepted) {
    fail(name, " is no LZMA-alone stream: its properties byte is ", int{payload[0]},
         ", and must be below ", properties_limit, '.', advice, use_kernel);
  }
  const auto size_field = payload.first(payload_header_size).subspan(payload_properties_size);
  if (std::ranges::all_of(size_field, [](uint8_t byte) { return byte == UINT8_MAX; })) {
    fail(name, " does not state its unpacked size (xz writes such files).", advice, use_kernel);
  }
  if (!is_usable_kernel_size(unpacked_size)) {
    fail(name, " states an unpacked size of ", unpacked_size, " bytes; it must be from 1 to ",
         area_size, '.', advice, "It is no LZMA-alone stream, or not of a kernel that fits.",
         advice, use_kernel);
  }
}

void check_copy(const LinkedLoader& loader, const std::string& name) {
  const uint32_t copy_length = loader.symbols.at("image_end") - LINK_ADDRESS;
  if (copy_length > area_size) {
    fail(name, " makes an image of ", loader.raw.size(), " bytes, and at most ", area_size,
         " can be copied from ", host::hex(KERNEL_LOAD_ADDRESS), '.', advice, shrink);
  }
}

// The workspace is the highest thing in the memory map.
uint32_t check_ram(const LinkedLoader& loader, const std::string& name, uint32_t ram_mib) {
  const uint32_t workspace_end = loader.symbols.at("decoder_workspace") +
                                 probability_count(decoder_state) * uint32_t{sizeof(uint32_t)};
  const uint32_t needed = workspace_end - RAM_ADDRESS;
  if (whole_mebibytes(needed) > ram_mib) {
    fail(name, " needs ", needed, " bytes of RAM, up to the workspace's end at ",
         host::hex(workspace_end), ", and the board has ", ram_mib, " MiB.", advice, "Pass --ram ",
         whole_mebibytes(needed),
         " or more if it has that much; if not, use a smaller kernel or a lower lc + lp.");
  }
  return needed;
}

// A trial run of the loader's own decompression.
void check_body(const std::string& name) {
  std::vector<uint32_t> workspace(probability_count(decoder_state));
  host::Bytes kernel(unpacked_size);
  DecoderState state = decoder_state;
  state.probs = workspace.data();
  if (decompress(state, payload_cursor, payload_remaining, kernel.data(), unpacked_size) !=
      DecodeOutcome::success) {
    fail(name, " is damaged or cut short: its body of ", payload_remaining,
         " bytes does not unpack to the stated ", unpacked_size, ", and the loader would halt.",
         advice, fetch_again);
  }
}

}  // namespace

host::Bytes read_kernel(const host::Path& path) {
  return read_input(path, "kernel");
}

host::Bytes read_payload(const host::Path& path) {
  return read_input(path, "payload");
}

CheckedImage make_checked_image(host::ByteView payload, const std::string& name, uint32_t ram_mib) {
  check_header(payload, name);
  check_body(name);
  LinkedLoader loader = link_loader(payload);
  check_copy(loader, name);
  const uint32_t ram_needed = check_ram(loader, name, ram_mib);
  return {std::move(loader), decoder_state, unpacked_size, ram_needed};
}

}  // namespace image
