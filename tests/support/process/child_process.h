#pragma once

#include <sys/types.h>

#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor::testing {

// A program that a test runs. It does not outlive this object, nor the thread that started it, even if that crashes.
//
// Not a QProcess, after whose fork ThreadSanitizer no longer sees the locks that this thread takes.
class ChildProcess {
 public:
  // The command may begin with NAME=value words, which add to its environment.
  explicit ChildProcess(const std::vector<std::string>& command);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // All that it has written so far, errors included.
  std::string output() const;
  bool has_ended();
  // Throws when it ends, or a long while passes, without having written this.
  void wait_for_output(std::string_view text);
  // Answers its exit code, or 128 plus the signal that ended it.
  int wait();
  // Returns when it has ended. After SIGKILL it tidies nothing up.
  void kill(int signal = SIGKILL);
  // Sends the signal, and ends it with SIGKILL if it is still running after that many seconds: for a program whose own
  // way out may hang, whose end matters more than how it ended.
  void end(int signal, int patience_seconds);

 private:
  bool collect(int options);

  std::string command_;
  int output_;
  pid_t id_ = 0;
  std::optional<int> exit_code_;
};

// Waits for it, and throws with what it wrote unless it succeeds.
void run_command(const std::vector<std::string>& command);

}  // namespace zelvor::testing
