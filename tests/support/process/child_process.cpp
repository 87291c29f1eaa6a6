/*
 * Starts a program with its output and errors going to one file in memory, which can be read whole
 * at any time and, unlike a pipe, does not stall a writer that nobody reads. The system hands out
 * an exit status once, so collect keeps it, and has_ended, wait, kill and end rely on that. While
 * exit_code_ is empty, id_ still belongs to this child and may be signalled.
 */
#include "support/process/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "runtime/concat.h"
#include "runtime/os.h"
#include "runtime/text.h"

namespace zelvor::testing {

using namespace std::chrono_literals;

ChildProcess::ChildProcess(const std::vector<std::string>& command)
    : command_(join(command, " ")), output_(memfd_create("output", MFD_CLOEXEC)) {
  // setpriv has the kernel kill the program when the starting thread ends, and env takes the
  // NAME=value words. Each replaces itself with the next, so id_ stays the program's own.
  std::vector<std::string> words{"setpriv", "--pdeathsig", "KILL", "env"};
  words.insert(words.end(), command.begin(), command.end());
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) posix_spawn_file_actions_adddup2(&files, output_, stream);
  const int failure = posix_spawnp(&id_, arguments[0], &files, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failure == 0) return;
  close(output_);
  throw std::runtime_error("cannot start " + command_);
}

ChildProcess::~ChildProcess() {
  kill();
  close(output_);
}

// Opening the file anew through /proc gives a separate read position, so the child's place for
// writing does not move.
std::string ChildProcess::output() const { return os::read_file(concat("/proc/self/fd/", output_)); }

bool ChildProcess::collect(int options) {
  int status = 0;
  if (!exit_code_ && waitpid(id_, &status, options) == id_) {
    // SIGKILL is 9, so a killed program answers 137.
    exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return exit_code_.has_value();
}

bool ChildProcess::has_ended() { return collect(WNOHANG); }

void ChildProcess::wait_for_output(std::string_view text) {
  const auto deadline = std::chrono::steady_clock::now() + 120s;
  for (;; std::this_thread::sleep_for(5ms)) {
    // Checked before the output is read, so that words written just before the end are still
    // found.
    const bool in_vain = has_ended() || std::chrono::steady_clock::now() > deadline;
    if (output().find(text) != std::string::npos) return;
    if (in_vain) throw std::runtime_error(concat(command_, " did not write \"", text, "\":\n", output()));
  }
}

int ChildProcess::wait() {
  collect(0);
  return exit_code_.value();
}

// Waits without a limit, so a signal that the program ignores would block here; end is for that
// case.
void ChildProcess::kill(int signal) {
  if (!exit_code_ && ::kill(id_, signal) == 0) collect(0);
}

void ChildProcess::end(int signal, int patience_seconds) {
  if (exit_code_ || ::kill(id_, signal) != 0) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(patience_seconds);
  while (!has_ended() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  kill();
}

void run_command(const std::vector<std::string>& command) {
  ChildProcess child(command);
  if (child.wait() != 0) throw std::runtime_error(concat(join(command, " "), " failed:\n", child.output()));
}

}  // namespace zelvor::testing
