/*
 * Keeps the last 40 entries as finished lines, and on a crash signal writes them, then the
 * heading, to the error stream. Entries are formatted when added, which leaves the handler only
 * the writing. The handler finds the journal through living, which holds one at a time: the
 * newest.
 */
#include "support/random_user/journal.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <vector>

#include "runtime/concat.h"
#include "runtime/text.h"

namespace zelvor::testing {
namespace {

constexpr std::size_t entries_kept = 40;
constexpr std::size_t longest_entry = 240;

#ifdef __SANITIZE_ADDRESS__
// The sanitizer explains the others better, and then aborts.
constexpr int crash_signals[] = {SIGABRT};
#else
constexpr int crash_signals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
#endif

std::atomic<const Journal*> living = nullptr;

void on_crash(int signal) {
  // Taking the pointer away means that a second crash, even while printing, does not print again.
  if (const Journal* journal = living.exchange(nullptr)) journal->print();
  // With the default action back, raising the signal again ends the process as the crash would
  // have.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void print_line(const std::string& line) {
  [[maybe_unused]] const auto written = write(STDERR_FILENO, line.data(), line.size());
}

std::string legible(std::string_view text) {
  const bool is_utf8 = valid_utf8(text) == text;
  std::string spelt;
  for (const unsigned char byte : text) {
    constexpr const char* hex = "0123456789ABCDEF";
    // A line feed becomes \x0A, which keeps an entry on one line. A single invalid byte has every
    // byte from 0x80 up spelt out, so "é" turns into \xC3\xA9.
    const bool plain = byte >= ' ' && (byte < 0x80 || is_utf8);
    spelt += plain ? std::string(1, static_cast<char>(byte)) : std::string{'\\', 'x', hex[byte / 16], hex[byte % 16]};
  }
  return length(spelt) > longest_entry ? left(spelt, longest_entry) + "…" : spelt;
}

}  // namespace

Journal::Journal(std::string heading, bool echo) : heading_(std::move(heading) + "\n"), echo_(echo) {
  living = this;
  for (const int signal : crash_signals) std::signal(signal, on_crash);
}

Journal::~Journal() { living = nullptr; }

void Journal::add(std::string_view entry) {
  if (entries_.size() == entries_kept) entries_.pop_front();
  // The count runs on when old entries go: after 41, the first one kept is number 2.
  entries_.push_back(concat(pad_left(concat(++count_), 6), " ", legible(entry), "\n"));
  if (echo_) print_line(entries_.back());
}

void Journal::print() const {
  for (const std::string& entry : entries_) print_line(entry);
  print_line(heading_);
}

}  // namespace zelvor::testing
