#pragma once
// Kill tests: a body run in a forked child that may end on the spot (`_exit` at a write step);
// the parent then counts what survived on disk. Tests of several stations: a child that holds
// what it took until the test lets it go or kills it.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

// A body run in a child process that stays alive after it, holding what the body took, until it
// is let go or killed: another station beside the test's, whose end or crash the test chooses.
class LingeringChild {
 public:
  // Runs body (returning bool) in the child and waits for its answer.
  template <typename Body>
  explicit LingeringChild(Body body) {
    int answer[2], hold[2];
    if (::pipe(answer) != 0 || ::pipe(hold) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(answer[0]);
      ::close(hold[1]);
      const char result = body() ? 'y' : 'n';
      if (::write(answer[1], &result, 1) != 1) ::_exit(1);
      char any;
      while (::read(hold[0], &any, 1) < 0) {
      }
      ::_exit(0);
    }
    ::close(answer[1]);
    ::close(hold[0]);
    hold_ = hold[1];
    char result = 'n';
    answered_ = ::read(answer[0], &result, 1) == 1 && result == 'y';
    ::close(answer[0]);
  }
  ~LingeringChild() { letGo(); }
  LingeringChild(const LingeringChild&) = delete;
  LingeringChild& operator=(const LingeringChild&) = delete;

  // What the body returned.
  bool answered() const { return answered_; }
  // The child ends as a program that is closed.
  void letGo() { end(false); }
  // The child is killed, as a program that crashed.
  void kill() { end(true); }

 private:
  void end(bool killed) {
    if (pid_ <= 0) return;
    if (killed) ::kill(pid_, SIGKILL);
    ::close(hold_);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int hold_ = -1;
  bool answered_ = false;
};

}  // namespace testing_support
