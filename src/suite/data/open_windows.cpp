/*
 * Keeps the list of windows and the current thread under one mutex. A change is made while the
 * lock is held, and the lock is then moved into tell_watchers, which releases it before calling
 * anyone.
 */
#include "suite/data/open_windows.h"

namespace zelvor::suite {

int OpenWindows::add(int thread, std::string procedure, std::string title) {
  std::unique_lock lock(mutex_);
  const int number = ++last_number_;
  entries_.push_back({number, thread, std::move(procedure), std::move(title)});
  tell_watchers(std::move(lock));
  return number;
}

void OpenWindows::remove(int number) {
  std::unique_lock lock(mutex_);
  // A number that is not in the list erases nothing, yet the watchers are still called.
  std::erase_if(entries_, [&](const Entry& entry) { return entry.number == number; });
  tell_watchers(std::move(lock));
}

std::vector<OpenWindows::Entry> OpenWindows::entries() const {
  const std::scoped_lock lock(mutex_);
  return entries_;
}

int OpenWindows::current_thread() const {
  const std::scoped_lock lock(mutex_);
  return current_thread_;
}

void OpenWindows::set_current_thread(int thread) {
  std::unique_lock lock(mutex_);
  current_thread_ = thread;
  tell_watchers(std::move(lock));
}

void OpenWindows::watch(std::function<void()> watcher) {
  const std::scoped_lock lock(mutex_);
  watchers_.push_back(std::move(watcher));
}

// A watcher reads the list, so it runs without the lock.
void OpenWindows::tell_watchers(std::unique_lock<std::mutex> lock) const {
  // Copied under the lock, since a watcher may itself call watch and grow the vector.
  const auto watchers = watchers_;
  lock.unlock();
  for (const auto& watcher : watchers) watcher();
}

}  // namespace zelvor::suite
