/*
 * Runs the script of Tryton's chain as a child process and talks to it by lines over two pipes,
 * one to its input and one from its output. The constructor starts it and waits for its "ready";
 * after that each call of chain() sends one request and reads one line of six numbers. A child
 * that ends early shows up as the end of its output, which read_line turns into an Error.
 */
#include "tryton.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>

#include "measure.h"
#include "runtime/errors.h"

namespace zelvor::bench {
namespace {

constexpr const char* python = "/usr/bin/python3";
// BENCH_FOLDER has to be a string literal, as the compiler joins the two.
constexpr const char* script = BENCH_FOLDER "/tryton_chain.py";

std::string read_line(std::FILE* from) {
  std::array<char, 256> line{};
  if (!std::fgets(line.data(), line.size(), from)) throw Error("Tryton's chain stopped: see its errors above");
  std::string text(line.data());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

TrytonChains::TrytonChains(const std::string& folder) {
  // Checked before the fork, where the cause can still be told: a failed exec in the child would
  // only look like a chain that stopped.
  if (access(python, X_OK) != 0) throw Error("Tryton's chain needs Debian's python3");
  // Not in /tmp, which may be held in memory: there Tryton's commits would cost nothing, and the bench's do.
  setenv("TRYTON_CHAIN_FOLDER", folder.c_str(), 0);
  std::array<int, 2> to{};
  std::array<int, 2> from{};
  if (pipe(to.data()) != 0 || pipe(from.data()) != 0) throw Error("No pipe for Tryton's chain");
  process_ = fork();
  if (process_ < 0) throw Error("Tryton's chain was not started");
  if (process_ == 0) {
    dup2(to[0], STDIN_FILENO);
    dup2(from[1], STDOUT_FILENO);
    // The copies on its input and output stay open. If the child kept to[1], its input would not
    // end when the parent closes its own side.
    for (const int end : {to[0], to[1], from[0], from[1]}) close(end);
    execl(python, python, script, "--serve", static_cast<char*>(nullptr));
    // Reached only when the exec failed; it leaves without flushing the output buffers copied from
    // the parent.
    _exit(127);
  }
  close(to[0]);
  // While the parent held this end, it would never see the end of the child's output.
  close(from[1]);
  to_ = fdopen(to[1], "w");
  from_ = fdopen(from[0], "r");
  progress("Making Tryton's company");
  if (const std::string line = read_line(from_); line != "ready") throw Error("Tryton's chain said: " + line);
}

TrytonChains::~TrytonChains() {
  // Closed before the wait, so that the child sees its input end and can finish.
  if (to_) std::fclose(to_);
  if (from_) std::fclose(from_);
  if (process_ > 0) waitpid(process_, nullptr, 0);
}

TrytonChain TrytonChains::chain() {
  std::fputs("chain\n", to_);
  // Without the flush the request could stay in the buffer, with both processes waiting for each
  // other.
  std::fflush(to_);
  const std::string line = read_line(from_);
  // Each measure's time, then the processor's.
  std::istringstream read(line);
  TrytonChain chain;
  for (Spent* measure : {&chain.whole, &chain.server, &chain.commits}) read >> measure->wall >> measure->processor;
  // Fewer than six numbers fail the first test, and anything but blanks after the sixth fails the
  // second.
  if (!read || !(read >> std::ws).eof()) throw Error("Tryton's chain said: " + line);
  return chain;
}

}  // namespace zelvor::bench
