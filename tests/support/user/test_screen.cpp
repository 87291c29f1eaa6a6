/*
 * Records what the procedure threads send to the screen and hands input to their mailboxes, all
 * under one recursive mutex. Output comes in through send, on the procedure's own thread; input
 * goes out through push, which marks the thread busy. The thread counts as idle again when it
 * reports having taken as many inputs as were given, and that is what give and reply wait for.
 * Keys typed at a busy thread wait in held; when a window closes after its save they move to
 * lapsing, from where show brings them back or the next idle report in the old window drops them.
 */
#include "support/user/test_screen.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <stdexcept>

namespace zelvor::testing {
namespace {

namespace output = ui::output;

// Only a hang gets this far.
constexpr std::chrono::seconds patience{120};

}  // namespace

// The mutex has to be recursive: on_idle and print lock it again from in here. Started must be a
// thread's first output, as it creates the entry that later branches look up with at, which throws
// for an unknown thread.
void TestScreen::send(int thread, ui::Output sent) {
  const std::scoped_lock lock(mutex_);
  if (const auto* started = std::get_if<output::Started>(&sent)) {
    threads_[thread].mailbox = started->mailbox;
  } else if (auto* shown = std::get_if<output::Show>(&sent)) {
    show(thread, std::move(shown->window));
  } else if (const auto* closed = std::get_if<output::Closed>(&sent)) {
    std::erase_if(windows_, [&](const OpenWindow& window) { return window.state.id == closed->window; });
    // A timer may close a window without any input.
    threads_.at(thread).idle = false;
    if (closed->after_its_save) set_lapsing(thread);
  } else if (const auto* idle = std::get_if<output::Idle>(&sent)) {
    // on_idle may give input itself, so it runs before the counts are compared. If 3 inputs were
    // given and taken and it adds a fourth, 3 no longer equals 4 and the thread stays busy.
    if (on_idle) on_idle();
    threads_.at(thread).idle = idle->inputs_taken == threads_.at(thread).given && !idle->works_meanwhile;
    threads_.at(thread).between_turns = idle->between_turns;
    if (threads_.at(thread).idle) {
      Thread& waiting = threads_.at(thread);
      // Back in the window that the save left in front, no form will claim the keys. With another
      // window in front, such as a message, they are kept.
      if (front_of(thread) == waiting.returned_to) waiting.lapsing.clear();
      give_held(thread);
    }
  } else if (auto* to_print = std::get_if<output::Print>(&sent)) {
    push(thread, {0, ui::input::Reply{.text = print(std::move(to_print->job))}});
  } else if (const auto* clipboard = std::get_if<output::Clipboard>(&sent)) {
    clipboard_ = clipboard->text;
  } else if (std::holds_alternative<output::Beep>(sent)) {
    ++beeps_;
  } else if (std::holds_alternative<output::Ended>(sent)) {
    threads_.erase(thread);
  } else {
    question_ = std::move(sent);
    asking_thread_ = thread;
  }
  ++changes_;
  changed_.notify_all();
}

void TestScreen::show(int thread, ui::WindowState window) {
  const auto open = std::ranges::find_if(windows_, [&](const OpenWindow& it) { return it.state.id == window.id; });
  if (open != windows_.end()) {
    open->state = std::move(window);
    return;
  }
  // As on the desktop: the form that follows a save takes what was typed while it ran.
  if (Thread& showing = threads_.at(thread); !window.is_message) {
    // Lapsing keys were typed before the held ones and go in front of them: A lapsing and B held
    // become A, B. A message leaves them lapsing.
    showing.held.insert(showing.held.begin(), showing.lapsing.begin(), showing.lapsing.end());
    showing.lapsing.clear();
  }
  windows_.push_back({thread, std::move(window)});
}

int TestScreen::front_of(int thread) const {
  const auto front = std::ranges::find(windows_.rbegin(), windows_.rend(), thread, &OpenWindow::thread);
  return front == windows_.rend() ? 0 : front->state.id;
}

void TestScreen::set_lapsing(int thread) {
  Thread& closing = threads_.at(thread);
  closing.lapsing.insert(closing.lapsing.end(), closing.held.begin(), closing.held.end());
  closing.held.clear();
  closing.returned_to = front_of(thread);
}

void TestScreen::give_held(int thread) {
  const int front = front_of(thread);
  // held is emptied first, so without a window the keys are dropped. Each is readdressed to the
  // window now in front, which may differ from the one it was typed at.
  for (ui::Input& input : std::exchange(threads_.at(thread).held, {})) {
    if (front == 0) return;
    input.window = front;
    push(thread, std::move(input));
  }
}

void TestScreen::push(int thread, ui::Input input) {
  Thread& target = threads_.at(thread);
  // The mailbox returns the count that the next Idle is measured against. Clearing idle here,
  // under the caller's lock, keeps a following wait from ending on the old idle state.
  target.given = target.mailbox->push(std::move(input));
  target.idle = false;
}

std::vector<ui::WindowState> TestScreen::windows() const {
  const std::scoped_lock lock(mutex_);
  std::vector<ui::WindowState> states;
  for (const OpenWindow& window : windows_) states.push_back(window.state);
  return states;
}

std::optional<ui::WindowState> TestScreen::front_window() const {
  const std::scoped_lock lock(mutex_);
  if (windows_.empty()) return std::nullopt;
  return windows_.back().state;
}

std::optional<int> TestScreen::front_window_id() const {
  const std::scoped_lock lock(mutex_);
  if (windows_.empty()) return std::nullopt;
  return windows_.back().state.id;
}

std::vector<int> TestScreen::usable_windows() const {
  const std::scoped_lock lock(mutex_);
  std::vector<int> usable;
  std::set<int> threads;
  for (auto window = windows_.rbegin(); window != windows_.rend(); ++window) {
    if (threads.insert(window->thread).second) usable.push_back(window->state.id);
  }
  return usable;
}

void TestScreen::raise(int window) {
  const std::scoped_lock lock(mutex_);
  std::ranges::stable_partition(windows_, [&](const OpenWindow& open) { return open.state.id != window; });
}

void TestScreen::give(ui::Input input) {
  give_at_once(std::move(input));
  wait_until_idle();
}

void TestScreen::give_at_once(ui::Input input) {
  const std::scoped_lock lock(mutex_);
  const auto open = std::ranges::find_if(windows_, [&](const OpenWindow& it) { return it.state.id == input.window; });
  if (open == windows_.end()) throw std::runtime_error("The window has closed");
  push(open->thread, std::move(input));
}

void TestScreen::type_while_busy(ui::Input input) {
  const std::scoped_lock lock(mutex_);
  const auto open = std::ranges::find_if(windows_, [&](const OpenWindow& it) { return it.state.id == input.window; });
  if (open == windows_.end()) throw std::runtime_error("The window has closed");
  threads_.at(open->thread).held.push_back(std::move(input));
}

void TestScreen::wait_until_idle() { wait_for_threads(&Thread::idle); }

void TestScreen::wait_until_at_rest() {
  wait_for_threads([](const Thread& thread) { return thread.idle && !thread.between_turns; });
}

void TestScreen::wait_for_threads(const std::function<bool(const Thread&)>& is_ready) {
  std::unique_lock lock(mutex_);
  const auto all_ready = [&] {
    return std::ranges::all_of(threads_, [&](const auto& it) { return is_ready(it.second); });
  };
  if (!changed_.wait_for(lock, patience, all_ready)) throw std::runtime_error("The program does not answer");
}

void TestScreen::wait_until(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (std::uint64_t seen = 0;;) {
    {
      std::unique_lock lock(mutex_);
      if (!changed_.wait_until(lock, deadline, [&] { return changes_ != seen; })) {
        throw std::runtime_error("What the test waits for does not happen");
      }
      seen = changes_;
    }
    // The condition runs without the lock, so threads can send meanwhile. Such a send makes
    // changes_ differ from seen, and the next round starts at once instead of missing it. One
    // deadline covers all rounds.
    if (condition()) return;
  }
}

std::optional<ui::Output> TestScreen::question() const {
  const std::scoped_lock lock(mutex_);
  return question_;
}

void TestScreen::reply(ui::input::Reply reply) {
  {
    const std::scoped_lock lock(mutex_);
    if (!question_) throw std::runtime_error("No popup menu or file dialog is open");
    question_.reset();
    push(asking_thread_, {0, std::move(reply)});
  }
  // The lock is given up first: a wait releases a recursive mutex only once, so holding it twice
  // would keep the threads from ever sending.
  wait_until_idle();
}

std::string TestScreen::print(ui::PrintJob job) {
  const std::scoped_lock lock(mutex_);
  // An empty reason means success; a failed job is not recorded.
  if (print_failure_.empty()) printed_.push_back(std::move(job));
  return print_failure_;
}

std::vector<ui::PrintJob> TestScreen::printed() const {
  const std::scoped_lock lock(mutex_);
  return printed_;
}

void TestScreen::fail_printing(std::string reason) {
  const std::scoped_lock lock(mutex_);
  print_failure_ = std::move(reason);
}

std::string TestScreen::clipboard() const {
  const std::scoped_lock lock(mutex_);
  return clipboard_;
}

int TestScreen::beeps() const {
  const std::scoped_lock lock(mutex_);
  return beeps_;
}

}  // namespace zelvor::testing
