#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace zelvor::suite {

// The open-windows list, for the host to show: application.shared<OpenWindows>(). Safe to share.
class OpenWindows {
 public:
  struct Entry {
    int number;
    int thread;
    std::string procedure;
    std::string title;
  };

  // REGISTRARVENTANA: answers the number by which to remove it.
  int add(int thread, std::string procedure, std::string title);
  // DESREGISTRARVENTANA
  void remove(int number);
  // In the order of their opening.
  std::vector<Entry> entries() const;

  // GLO:VENTANAS_AB_ACTUAL: the thread whose window last gained the focus.
  int current_thread() const;
  void set_current_thread(int thread);

  // Called after every change, on the thread that made it; it must not wait for that thread.
  void watch(std::function<void()> watcher);

 private:
  void tell_watchers(std::unique_lock<std::mutex> lock) const;

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  std::vector<std::function<void()>> watchers_;
  int last_number_ = 0;
  int current_thread_ = 0;
};

}  // namespace zelvor::suite
