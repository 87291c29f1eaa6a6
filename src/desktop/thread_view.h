#pragma once

#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <memory>
#include <variant>
#include <vector>

#include "desktop/window_view.h"

namespace zelvor::desktop {

// What the desktop has of one procedure thread: its stack of windows, and what the user did while it was busy.
class ThreadView : public QObject {
 public:
  ThreadView(int thread, std::shared_ptr<ui::Mailbox> mailbox);
  ~ThreadView() override;

  void show(ui::WindowState state);
  // `after_its_save`: the keys still waiting were typed at it while its save ran. They go to a form that the thread
  // opens next, and lapse when it goes back to a window that was open already.
  void close(int window, bool after_its_save = false);
  void idle(std::uint64_t inputs_taken);
  // A menu, file dialog or preview stands over the thread's windows until the reply.
  void wait_on(const std::function<QWidget*()>& open_dialog);
  void reply(ui::input::Reply reply);

  // Keys and clicks take their turn; whatever only informs the window goes at once.
  void submit(ui::Input input);
  void submit(const Keystroke& stroke, bool repeated = false);

  const std::vector<std::unique_ptr<WindowView>>& windows() const { return windows_; }
  WindowView* top() const { return windows_.empty() ? nullptr : windows_.back().get(); }
  QWidget* dialog() const { return dialog_; }
  bool takes_input(const WindowView& window) const { return &window == top() && !dialog_; }
  // It has dealt with every key and click, though not perhaps with the letters just typed.
  bool is_ready() const { return !holding() && waiting_.empty(); }
  bool is_idle() const { return is_ready() && taken_ == pushed_; }
  void bring_forward();
  QPoint menu_point() const;

 private:
  bool holding() const { return !has_waited_ || taken_ < holds_until_ || dialog_; }
  // A message that only informs, on top: typing is not its answer.
  bool informs() const;
  bool sets_aside(const Keystroke& stroke);
  void push(ui::Input input, bool holds);
  void set_lapsing(int window);
  void replay();
  void show_busy(bool busy);
  void hand_over_keyboard();
  void end_hand_over();
  void release_keyboard();

  int thread_;
  std::shared_ptr<ui::Mailbox> mailbox_;
  std::vector<std::unique_ptr<WindowView>> windows_;
  // Kept for a moment, since keys may still be on their way to them.
  std::vector<std::unique_ptr<WindowView>> closed_;
  QPointer<QWidget> dialog_;

  std::deque<std::variant<Keystroke, ui::Input>> waiting_;
  // Typed at a message that only informs, or before it appeared: the keys of the window beneath, which takes them
  // once the message has gone. A run of text goes aside with the Enter that ends it, as a scanner sends a code.
  std::deque<Keystroke> aside_;
  int aside_from_ = 0;
  // Typed at a window that its save closed, and the window that was left in front.
  std::deque<Keystroke> lapsing_;
  int returned_to_ = 0;
  bool typing_on_ = false;
  std::uint64_t pushed_ = 0;
  std::uint64_t taken_ = 0;
  std::uint64_t holds_until_ = 0;
  bool has_waited_ = false;
  bool replaying_ = false;
  bool by_mouse_ = false;
  QTimer busy_timer_;
  QTimer hand_over_timer_;
};

}  // namespace zelvor::desktop
