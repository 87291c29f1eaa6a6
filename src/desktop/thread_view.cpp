#include "desktop/thread_view.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QWindow>
#include <algorithm>

namespace zelvor::desktop {
namespace {

namespace input = ui::input;

constexpr int busy_after_milliseconds = 300;
constexpr int closed_stays_milliseconds = 250;

template <class... Kinds>
bool is_one_of(const ui::Input& input) {
  return (std::holds_alternative<Kinds>(input.what) || ...);
}

}  // namespace

ThreadView::ThreadView(int thread, std::shared_ptr<ui::Mailbox> mailbox)
    : thread_(thread), mailbox_(std::move(mailbox)) {
  busy_timer_.setSingleShot(true);
  busy_timer_.setInterval(busy_after_milliseconds);
  busy_timer_.callOnTimeout([this] { show_busy(true); });
  closed_timer_.setSingleShot(true);
  closed_timer_.callOnTimeout([this] { let_go_of_closed(); });
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
    if (!closed_.empty() && top() != nullptr && top()->isActiveWindow()) closed_timer_.start(0);
  });
}

ThreadView::~ThreadView() { delete dialog_; }

void ThreadView::show(ui::WindowState state) {
  for (const auto& window : windows_) {
    if (window->state().id == state.id) return window->present(std::move(state));
  }
  WindowView* lower = top();
  // It may have opened by itself, and is not done until it waits.
  has_waited_ = false;
  windows_.push_back(
      std::make_unique<WindowView>(thread_, std::move(state), [this](ui::Input input) { submit(std::move(input)); }));
  top()->open_over(lower);
  show_busy(false);
  busy_timer_.start();
  if (!closed_.empty()) closed_timer_.start(closed_stays_milliseconds);
}

void ThreadView::close(int window) {
  const auto found = std::ranges::find(windows_, window, [](const auto& view) { return view->state().id; });
  if (found == windows_.end()) return;
  closed_.push_back(std::move(*found));
  windows_.erase(found);
  has_waited_ = false;
  // With no window left it stays until the thread opens another or ends.
  if (top() == nullptr) return;
  const bool had_keyboard = closed_.back()->isActiveWindow();
  if (had_keyboard) top()->activateWindow();
  closed_timer_.start(had_keyboard ? closed_stays_milliseconds : 0);
}

void ThreadView::let_go_of_closed() {
  const bool had_keyboard = std::ranges::any_of(closed_, [](const auto& window) { return window->isActiveWindow(); });
  closed_.clear();
  if (had_keyboard) bring_forward();
}

void ThreadView::idle(std::uint64_t inputs_taken) {
  has_waited_ = true;
  taken_ = inputs_taken;
  if (taken_ == pushed_) show_busy(false);
  replay();
}

void ThreadView::wait_on(QWidget* dialog) {
  dialog_ = dialog;
  show_busy(false);
  if (!closed_.empty()) closed_timer_.start(0);
}

void ThreadView::reply(input::Reply reply) {
  if (dialog_) std::exchange(dialog_, nullptr)->deleteLater();
  push({top() != nullptr ? top()->state().id : 0, std::move(reply)}, true);
}

void ThreadView::submit(ui::Input input) {
  if (is_one_of<input::Edit, input::PageSize, input::Measure, input::Rearrange, input::Activate>(input)) {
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
