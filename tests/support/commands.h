#pragma once

#include <gtest/gtest.h>

#include "host/process.h"

inline void expect_contains(const std::string& text, const std::string& piece) {
  EXPECT_NE(text.find(piece), std::string::npos) << "no \"" << piece << "\" in: " << text;
}

// Runs the user's programs in a directory of the test's own.
struct CommandTest : testing::Test {
  host::Finished run(const char* program, host::Command arguments) {
    arguments.insert(arguments.begin(), program);
    return host::run_program(arguments, scratch.path());
  }

  void write(const host::Path& name, host::ByteView bytes) {
    host::write_file(scratch / name, bytes);
  }

  host::Bytes read(const host::Path& name) { return host::read_file(scratch / name); }

  host::ScratchDirectory scratch;
};
