#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ui/screen.h"

namespace zelvor::testing {

// A screen that draws nothing and remembers what it was sent.
class TestScreen : public ui::Screen {
 public:
  void send(int thread, ui::Output output) override;

  // The open windows of all threads; the one in front comes last.
  std::vector<ui::WindowState> windows() const;
  std::optional<ui::WindowState> front_window() const;
  // The same without a copy of its controls.
  std::optional<int> front_window_id() const;
  // The top window of each thread, which is the one that takes its input; the one in front comes first.
  std::vector<int> usable_windows() const;
  void raise(int window);
  // Gives input to the thread of its window, and waits until all threads are idle.
  void give(ui::Input input);
  // The same without waiting: from a procedure's own thread, input that comes while it is at work.
  void give_at_once(ui::Input input);
  // From a procedure's own thread, a key that the user types at its window while the thread is at work. As the desktop
  // does, the screen holds it back until the thread is idle, and then gives it to the thread's window in front. When
  // the window closes after its save, it goes to the form that the thread opens next, or lapses when the thread goes
  // back to a window that was open already.
  void type_while_busy(ui::Input input);
  void wait_until_idle();
  // The same, and until no thread is at a job that goes on by itself.
  void wait_until_at_rest();
  // Asks again whenever a thread has sent something.
  void wait_until(const std::function<bool()>& condition);

  // The popup menu or file dialog that waits for a reply.
  std::optional<ui::Output> question() const;
  void reply(ui::input::Reply reply);

  // Answers why the job failed, if it did.
  std::string print(ui::PrintJob job);
  std::vector<ui::PrintJob> printed() const;
  // Print jobs fail with this text from now on; an empty one lets them succeed.
  void fail_printing(std::string reason);
  std::string clipboard() const;
  int beeps() const;

  // Runs on a procedure's own thread whenever that is about to wait for the user.
  std::function<void()> on_idle;

 private:
  struct Thread {
    std::shared_ptr<ui::Mailbox> mailbox;
    std::uint64_t given = 0;
    bool idle = false;
    bool between_turns = false;
    std::vector<ui::Input> held;
    // Typed at a window that its save closed, and the window then left in front.
    std::vector<ui::Input> lapsing;
    int returned_to = 0;
  };
  struct OpenWindow {
    int thread;
    ui::WindowState state;
  };

  void wait_for_threads(const std::function<bool(const Thread&)>& is_ready);
  void push(int thread, ui::Input input);
  // What was typed while the thread was at work, now that it waits.
  void give_held(int thread);
  void set_lapsing(int thread);
  // Its window in front; 0 when it has none.
  int front_of(int thread) const;
  void show(int thread, ui::WindowState window);

  mutable std::recursive_mutex mutex_;
  std::condition_variable_any changed_;
  std::uint64_t changes_ = 0;
  std::map<int, Thread> threads_;
  std::vector<OpenWindow> windows_;
  std::optional<ui::Output> question_;
  int asking_thread_ = 0;
  std::vector<ui::PrintJob> printed_;
  std::string print_failure_;
  std::string clipboard_;
  int beeps_ = 0;
};

}  // namespace zelvor::testing
