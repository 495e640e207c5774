#pragma once

#include <string>
#include <vector>

#include "host/files.h"

namespace host {

// A program's full path and its arguments. No shell ever sees them.
using Command = std::vector<std::string>;

struct Finished {
  int status;          // The exit status, or 128 plus the signal that ended the program.
  std::string output;  // Standard output and standard error together.
};

Finished run_program(const Command& command, const Path& directory = ".");

// Returns the output, or throws it if the program fails.
std::string run_checked(const Command& command, const Path& directory = ".");

}  // namespace host
