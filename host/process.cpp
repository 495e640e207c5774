/*
 * Runs a program to its end and hands back its status with all it printed. The output goes through
 * a file in a scratch directory, so the child cannot block on a full pipe while the parent waits
 * for it.
 */
#include "host/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/text.h"

namespace host {

Finished run_program(const Command& command, const Path& directory) {
  std::vector<char*> arguments;
  for (const std::string& word : command) {
    arguments.push_back(const_cast<char*>(word.c_str()));
  }
  arguments.push_back(nullptr);

  const ScratchDirectory scratch;
  const Path log = scratch / "output";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT, 0600);
  // Sharing one descriptor, and so one file offset, keeps the two streams from overwriting each
  // other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The log's path is absolute, so the change of directory does not affect it.
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t child = 0;
  const int error = posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);

  int status = 0;
  if (error != 0 || waitpid(child, &status, 0) != child) {
    // posix_spawn returns its error number, whereas waitpid leaves it in errno.
    fail("cannot run ", command[0], ": ", std::strerror(error != 0 ? error : errno), '.');
  }
  const Bytes output = read_file(log);
  // A program ended by signal 9 gives 137.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          {output.begin(), output.end()}};
}

std::string run_checked(const Command& command, const Path& directory) {
  const Finished finished = run_program(command, directory);
  if (finished.status != 0) {
    fail(command[0], " failed with status ", finished.status, ":\n", finished.output);
  }
  return finished.output;
}

}  // namespace host
