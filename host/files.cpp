/*
 * Moves whole files between disk and memory, and ties a temporary directory to the life of an
 * object. A failure to read, write or create throws with the system's reason, while a failure to
 * remove the directory is ignored.
 */
#include "host/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/text.h"

namespace host {
namespace {

struct CloseFile {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, CloseFile>;

[[noreturn]] void fail_to(const char* action, const Path& path) {
  // Taken first, since building the message may change errno.
  const char* reason = std::strerror(errno);
  fail("cannot ", action, ' ', path.string(), ": ", reason, '.', advice,
       "Check the name and the permissions.");
}

}  // namespace

Bytes read_file(const Path& path, size_t most) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    fail_to("read", path);
  }
  Bytes bytes;
  uint8_t chunk[1 << 16];
  // As `bytes` nears `most` the request shrinks to 0, which ends the loop just as the end of the
  // file or an error does.
  while (const size_t size =
             std::fread(chunk, 1, std::min(sizeof chunk, most - bytes.size()), file.get())) {
    append(bytes, {chunk, size});
  }
  if (std::ferror(file.get())) {
    fail_to("read", path);
  }
  return bytes;
}

void write_file(const Path& path, ByteView bytes) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    fail_to("write", path);
  }
  // fwrite returns 0 for an item of size 0, which would look like a failure.
  const bool written = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, file.get()) == 1;
  // A full disk may show only when the file is closed.
  if (!written || std::fclose(file.release()) != 0) {
    const char* reason = std::strerror(errno);
    fail("cannot write ", path.string(), ": ", reason, '.', advice, "Make room on that disk.");
  }
}

ScratchDirectory::ScratchDirectory(const Path& parent) {
  // mkdtemp fills in the six X's in place. The absolute path still names the directory if the
  // working directory changes.
  std::string name = std::filesystem::absolute(parent / ".tavelin-XXXXXX");
  if (mkdtemp(name.data()) == nullptr) {
    fail_to("write into", parent);
  }
  path_ = name;
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code remove_all reports instead of throwing, as a destructor must not throw.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace host
