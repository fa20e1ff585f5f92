#pragma once
// Kill tests: a body run in a forked child that may end on the spot (`_exit` at a write step);
// the parent then counts what survived on disk.
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// Runs body in a child process; its exit code (128 + the signal when a signal ended it).
template <typename Body>
int InChildProcess(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace testing_support
