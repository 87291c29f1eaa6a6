#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "desktop/control_view.h"

class QFrame;
class QLabel;
class QScrollArea;

namespace zelvor::desktop {

class Arrangement;

// A window of a procedure thread, drawn from its latest state.
class WindowView : public QWidget {
 public:
  WindowView(int thread, ui::WindowState state, std::function<void(ui::Input)> send);
  ~WindowView() override;

  int thread_number() const { return thread_; }
  const ui::WindowState& state() const { return state_; }
  // Null for a box that draws nothing.
  ControlView* view(int control) const { return views_.at(control); }

  // Shows it for the first time, centred over the window that it is modal to, if there is one.
  void open_over(WindowView* lower, bool takes_keyboard);
  void present(ui::WindowState state);
  void set_busy(bool busy);
  // Gives the key to the focused field, or else sends it.
  void take_key(const Keystroke& stroke);
  // Where a menu opens from the keyboard, on the screen.
  QPoint menu_point() const;

 private:
  void send(Action action) const { send_({state_.id, std::move(action)}); }
  ControlView* focused_view() const;
  void build();
  void present_controls();
  void present_prompt(const ui::ControlState& control);
  void present_tabs();
  void show_and_hide();
  void arrange();
  void place_marks();
  void show_status();
  QSize room_on_screen() const;
  QSize with_margins(int width, int height) const;
  QSize wanted_size() const;
  void fit_contents();

  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  int thread_;
  ui::WindowState state_;
  std::function<void(ui::Input)> send_;
  // By control id.
  std::vector<ControlView*> views_;
  std::vector<QLabel*> prompts_;
  std::vector<ui::Rect> places_;
  std::unique_ptr<Arrangement> arrangement_;

  // It scrolls only when the screen is too small for the controls at their smallest.
  QScrollArea* scroller_;
  QWidget* canvas_;
  QLabel* status_;
  QFrame* focus_box_ = nullptr;
  QLabel* hint_ = nullptr;
  QSize last_wanted_;
  bool busy_ = false;
};

}  // namespace zelvor::desktop
