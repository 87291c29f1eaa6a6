#include "desktop/thread_view.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <algorithm>

namespace zelvor::desktop {
namespace {

namespace input = ui::input;

constexpr int busy_after_milliseconds = 300;
constexpr int hand_over_milliseconds = 200;

template <class... Kinds>
bool is_one_of(const ui::Input& input) {
  return (std::holds_alternative<Kinds>(input.what) || ...);
}

// The thread whose window has the keyboard; 0 when it is no procedure's.
int keyboard_thread() {
  const auto* window = dynamic_cast<WindowView*>(QApplication::activeWindow());
  return window != nullptr ? window->thread_number() : 0;
}

}  // namespace

ThreadView::ThreadView(int thread, std::shared_ptr<ui::Mailbox> mailbox)
    : thread_(thread), mailbox_(std::move(mailbox)) {
  busy_timer_.setSingleShot(true);
  busy_timer_.setInterval(busy_after_milliseconds);
  busy_timer_.callOnTimeout([this] { show_busy(true); });
  hand_over_timer_.setSingleShot(true);
  hand_over_timer_.setInterval(hand_over_milliseconds);
  hand_over_timer_.callOnTimeout([this] { end_hand_over(); });
}

ThreadView::~ThreadView() { delete dialog_; }

void ThreadView::show(ui::WindowState state) {
  for (const auto& window : windows_) {
    if (window->state().id == state.id) return window->present(std::move(state));
  }
  WindowView* lower = top();
  // It may have opened by itself, and is not done until it waits.
  has_waited_ = false;
  // The form that follows a save, as the counter's next sale, takes what was typed while the save ran.
  if (!state.is_message) {
    for (auto stroke = lapsing_.rbegin(); stroke != lapsing_.rend(); ++stroke) waiting_.emplace_front(*stroke);
    lapsing_.clear();
  }
  windows_.push_back(
      std::make_unique<WindowView>(thread_, std::move(state), [this](ui::Input input) { submit(std::move(input)); }));
  const bool is_first = lower == nullptr && closed_.empty();
  if (is_first && QWidget::keyboardGrabber() != nullptr) QWidget::keyboardGrabber()->releaseKeyboard();
  // A thread that has worked in the background must not take the keys that the user is typing for another.
  top()->open_over(lower, is_first || keyboard_thread() == 0 || keyboard_thread() == thread_);
  // A refusal that was not yet on the screen when the keys that follow it were typed does not take them.
  if (informs() && aside_from_ == 0) {
    aside_from_ = top()->state().id;
    std::erase_if(waiting_, [this](auto& waiting) {
      auto* stroke = std::get_if<Keystroke>(&waiting);
      return stroke != nullptr && sets_aside(*stroke);
    });
  }
  show_busy(false);
  busy_timer_.start();
  if (!closed_.empty()) hand_over_timer_.start();
}

void ThreadView::close(int window, bool after_its_save) {
  const auto found = std::ranges::find(windows_, window, [](const auto& view) { return view->state().id; });
  if (found == windows_.end()) return;
  closed_.push_back(std::move(*found));
  windows_.erase(found);
  if (after_its_save) set_lapsing(window);
  has_waited_ = false;
  if (window == aside_from_) {
    for (auto stroke = aside_.rbegin(); stroke != aside_.rend(); ++stroke) waiting_.emplace_front(*stroke);
    aside_.clear();
    aside_from_ = 0;
    typing_on_ = false;
  }
  // The last window stays in sight, and takes the keys, until the thread opens another or ends.
  if (top() != nullptr) hand_over_keyboard();
}

// Between a window's going and the window manager's choice of the next, keys would be lost. So the window that stays
// holds on to the keyboard for a moment.
void ThreadView::hand_over_keyboard() {
  if (keyboard_thread() == thread_) {
    top()->grabKeyboard();
    top()->activateWindow();
  }
  for (const auto& window : closed_) window->hide();
  hand_over_timer_.start();
}

void ThreadView::end_hand_over() {
  // The thread's last window has waited for the one that follows it to appear.
  if (top() != nullptr && std::ranges::any_of(closed_, &QWidget::isVisible)) return hand_over_keyboard();
  release_keyboard();
  if (top() != nullptr) closed_.clear();
}

void ThreadView::release_keyboard() {
  auto* holder = dynamic_cast<WindowView*>(QWidget::keyboardGrabber());
  if (holder != nullptr && holder->thread_number() == thread_) holder->releaseKeyboard();
}

// Typed at a window while its save ran, and so meant for it: the window that the thread returns to does not take
// them, though a second Enter on a form would otherwise mark a row of the list behind it.
void ThreadView::set_lapsing(int window) {
  std::erase_if(waiting_, [&](auto& waiting) {
    auto* input = std::get_if<ui::Input>(&waiting);
    if (input != nullptr) return input->window == window;
    lapsing_.push_back(std::get<Keystroke>(waiting));
    return true;
  });
  returned_to_ = top() != nullptr ? top()->state().id : 0;
}

void ThreadView::idle(std::uint64_t inputs_taken) {
  has_waited_ = true;
  taken_ = inputs_taken;
  if (taken_ == pushed_ && top() != nullptr && top()->state().id == returned_to_) lapsing_.clear();
  if (taken_ == pushed_) show_busy(false);
  replay();
}

void ThreadView::wait_on(const std::function<QWidget*()>& open_dialog) {
  release_keyboard();
  closed_.clear();
  dialog_ = open_dialog();
  show_busy(false);
}

void ThreadView::reply(input::Reply reply) {
  if (dialog_) std::exchange(dialog_, nullptr)->deleteLater();
  push({top() != nullptr ? top()->state().id : 0, std::move(reply)}, true);
}

void ThreadView::submit(ui::Input input) {
  if (is_one_of<input::Edit, input::PageSize, input::Measure, input::Rearrange>(input)) {
    return push(std::move(input), false);
  }
  // The key whose turn it is.
  if (replaying_) return push(std::move(input), true);
  if (top() == nullptr || input.window != top()->state().id || dialog_) return bring_forward();

  // Only the last place of a dragged scroll bar matters.
  auto* last = waiting_.empty() ? nullptr : std::get_if<ui::Input>(&waiting_.back());
  if (last != nullptr && is_one_of<input::ScrollTo>(*last) && is_one_of<input::ScrollTo>(input)) waiting_.pop_back();
  waiting_.emplace_back(std::move(input));
  replay();
}

void ThreadView::submit(const Keystroke& stroke, bool repeated) {
  if (dialog_) return bring_forward();
  if (aside_from_ != 0 && top() != nullptr && top()->state().id == aside_from_ && sets_aside(stroke)) return;
  // A list stops when the key that was held down is let go.
  if (repeated && stroke.moves_vertically() && !waiting_.empty()) return;
  waiting_.emplace_back(stroke);
  replay();
}

void ThreadView::replay() {
  const QScopedValueRollback replaying(replaying_, true);
  while (!waiting_.empty() && !holding() && top() != nullptr) {
    auto next = std::move(waiting_.front());
    waiting_.pop_front();
    by_mouse_ = std::holds_alternative<ui::Input>(next);
    if (!by_mouse_) {
      top()->take_key(std::get<Keystroke>(next));
    } else if (auto& click = std::get<ui::Input>(next); click.window == top()->state().id) {
      push(std::move(click), true);
    }
  }
}

bool ThreadView::informs() const {
  if (top() == nullptr || !top()->state().is_message) return false;
  return std::ranges::count(top()->state().controls, ui::Kind::button, &ui::ControlState::kind) == 1;
}

// Enter, Escape or a space on their own answer the message; a key that types text is the start of typing that goes
// on beneath it.
bool ThreadView::sets_aside(const Keystroke& stroke) {
  if (!typing_on_ && (!stroke.types_text() || stroke.text == " ")) return false;
  aside_.push_back(stroke);
  typing_on_ = stroke.code != Qt::Key_Return && stroke.code != Qt::Key_Enter;
  return true;
}

void ThreadView::push(ui::Input input, bool holds) {
  pushed_ = mailbox_->push(std::move(input));
  if (holds) holds_until_ = pushed_;
  if (!busy_timer_.isActive() && !dialog_) busy_timer_.start();
}

void ThreadView::show_busy(bool busy) {
  busy_timer_.stop();
  for (const auto& window : windows_) window->set_busy(busy && window.get() == top());
  for (const auto& window : closed_) window->set_busy(busy);
}

void ThreadView::bring_forward() {
  const auto raise = [](QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
  };
  for (const auto& window : windows_) raise(*window);
  if (dialog_) raise(*dialog_);
  if (QWidget* front = dialog_ ? dialog_.data() : top()) front->activateWindow();
}

QPoint ThreadView::menu_point() const { return by_mouse_ || top() == nullptr ? QCursor::pos() : top()->menu_point(); }

}  // namespace zelvor::desktop
