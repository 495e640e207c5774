#pragma once

#include <cstdint>
#include <filesystem>

#include "host/bytes.h"

namespace host {

using Path = std::filesystem::path;

// Reads no more than `most` bytes, so that a huge or endless file cannot exhaust the memory.
Bytes read_file(const Path& path, size_t most = SIZE_MAX);

void write_file(const Path& path, ByteView bytes);

// A fresh directory that is removed with all it holds.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const Path& parent = std::filesystem::temp_directory_path());
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory();

  const Path& path() const { return path_; }
  Path operator/(const Path& name) const { return path_ / name; }

 private:
  Path path_;
};

}  // namespace host
