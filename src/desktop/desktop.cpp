#include "desktop/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>

#include "desktop/conversions.h"
#include "desktop/dialogs.h"
#include "desktop/print_preview.h"
#include "desktop/printing.h"

namespace zelvor::desktop {
namespace {

namespace output = ui::output;

// Carries out one output of a running thread.
struct Dispatch {
  ThreadView& thread;

  OnReply reply() const {
    return [&thread = thread](ui::input::Reply reply) { thread.reply(std::move(reply)); };
  }

  void operator()(output::Show& show) { thread.show(std::move(show.window)); }
  void operator()(output::Closed& closed) { thread.close(closed.window, closed.after_its_save); }
  void operator()(output::Idle& idle) { thread.idle(idle.inputs_taken); }
  void operator()(output::Popup& popup) {
    thread.wait_on([&] { return open_menu(popup, thread.top(), thread.menu_point(), reply()); });
  }
  void operator()(output::ChooseFile& choice) {
    thread.wait_on([&] { return open_file_dialog(choice, thread.top(), reply()); });
  }
  void operator()(output::Print& print) {
    thread.wait_on([&] { return open_preview(std::move(print.job), thread.top(), reply()); });
  }
  void operator()(output::Clipboard& clipboard) { QApplication::clipboard()->setText(qt(clipboard.text)); }
  void operator()(output::Beep&) { QApplication::beep(); }
  void operator()(output::Started&) {}
  void operator()(output::Ended&) {}
};

// Answers whether the event stops here. Keys never reach a widget directly: they go to the thread, in their turn.
bool intercept(ThreadView& thread, WindowView& window, QWidget& target, QEvent& event) {
  switch (event.type()) {
    case QEvent::ShortcutOverride:
      event.accept();
      return true;
    case QEvent::KeyPress: {
      const auto& key = static_cast<QKeyEvent&>(event);
      thread.submit(Keystroke::of(key), key.isAutoRepeat());
      return true;
    }
    case QEvent::KeyRelease:
      return true;
    case QEvent::InputMethod:
      // Accented letters, composed from two keys.
      for (const char32_t letter : static_cast<QInputMethodEvent&>(event).commitString().toUcs4()) {
        thread.submit(Keystroke::of(ui::Key{letter}));
      }
      return true;
    case QEvent::ContextMenu:
      // A field's menu can paste, which must not overtake the keys that wait.
      return static_cast<QContextMenuEvent&>(event).reason() != QContextMenuEvent::Mouse || !thread.is_ready() ||
             !thread.takes_input(window) || !window.focusWidget() || !window.focusWidget()->isAncestorOf(&target);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (!thread.takes_input(window)) thread.bring_forward();
      [[fallthrough]];
    case QEvent::MouseButtonRelease:
      return static_cast<QMouseEvent&>(event).button() == Qt::MiddleButton ||
             (event.type() != QEvent::MouseButtonRelease && !thread.takes_input(window));
    case QEvent::Wheel:
    case QEvent::DragEnter:
      return !thread.takes_input(window);
    default:
      return false;
  }
}

}  // namespace

Desktop::Desktop() { qApp->installEventFilter(this); }

Desktop::~Desktop() { qApp->removeEventFilter(this); }

void Desktop::send(int thread, ui::Output output) {
  // Done on the thread that waits for it anyway, so that a long report holds up no other window.
  if (const auto* print = std::get_if<output::Print>(&output)) {
    try {
      if (carry_out(print->job)) return post_reply(thread, {});
    } catch (const std::exception& failure) {
      return post_reply(thread, {.text = failure.what()});
    }
  }
  post([this, thread, output = std::move(output)]() mutable { receive(thread, std::move(output)); });
}

void Desktop::post_reply(int thread, ui::input::Reply reply) {
  post([this, thread, reply = std::move(reply)] {
    if (ThreadView* view = find_thread(thread)) view->reply(reply);
  });
}

// The queue is our own and Qt only rings the bell, so a race detector sees all that passes between the threads.
void Desktop::post(std::function<void()> work) {
  const std::scoped_lock lock(posted_mutex_);
  posted_.push_back(std::move(work));
  QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

void Desktop::customEvent(QEvent*) {
  std::unique_lock lock(posted_mutex_);
  const std::function<void()> work = std::move(posted_.front());
  posted_.pop_front();
  lock.unlock();
  work();
}

ThreadView* Desktop::find_thread(int thread) const {
  const auto found = threads_.find(thread);
  return found == threads_.end() ? nullptr : found->second.get();
}

void Desktop::receive(int thread, ui::Output output) {
  if (auto* started = std::get_if<output::Started>(&output)) {
    threads_[thread] = std::make_unique<ThreadView>(thread, std::move(started->mailbox));
  } else if (std::holds_alternative<output::Ended>(output)) {
    // Out of the map first: windows that go send events, which look their thread up.
    const auto ended = threads_.extract(thread);
  } else if (ThreadView* view = find_thread(thread)) {
    std::visit(Dispatch{*view}, output);
  }
  if (closing_) go_on_closing();
  if (on_change) on_change();
}

void Desktop::close_all(std::function<void()> on_all_closed) {
  closing_ = {std::move(on_all_closed)};
  go_on_closing();
}

void Desktop::go_on_closing() {
  if (const ThreadView* asked = find_thread(closing_->thread)) {
    const auto is_asked = [&](const auto& window) { return window->state().id == closing_->window; };
    if (std::ranges::any_of(asked->windows(), is_asked)) {
      // While another window stands over it, it is asking the user.
      if (asked->is_ready() && is_asked(asked->top())) closing_.reset();
      return;
    }
  }
  if (threads_.empty()) return std::exchange(closing_, std::nullopt)->on_all_closed();

  const auto& [number, thread] = *threads_.rbegin();
  if (thread->dialog() != nullptr) thread->dialog()->close();
  if (!thread->is_ready() || thread->top() == nullptr) return;
  closing_->thread = number;
  closing_->window = thread->top()->state().id;
  thread->bring_forward();
  thread->submit({closing_->window, ui::input::Close{}});
}

bool Desktop::eventFilter(QObject* target, QEvent* event) {
  if (!target->isWidgetType()) return false;
  auto& widget = static_cast<QWidget&>(*target);
  auto* window = dynamic_cast<WindowView*>(widget.window());
  ThreadView* thread = window != nullptr ? find_thread(window->thread_number()) : nullptr;
  return thread != nullptr && intercept(*thread, *window, widget, *event);
}

}  // namespace zelvor::desktop
