#pragma once

#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>

#include "desktop/extent.h"
#include "desktop/keystroke.h"
#include "ui/screen.h"

namespace zelvor::desktop {

using Action = decltype(ui::Input::what);

// The widget of one control. It shows a state and reports what the user does; it decides nothing, so a click on a
// check box changes it only when the next state says so. All the widgets of a window are siblings.
class ControlView {
 public:
  struct Site {
    QWidget* canvas;
    std::function<void(Action)> send;
  };

  virtual ~ControlView() = default;

  QWidget& widget() const { return widget_; }
  void present(const ui::ControlState& state, bool focused, const std::optional<ui::FocusStyle>& focus_style);

  // The room for the control itself, without its prompt or children.
  virtual Extent across() const { return Extent::fixed(widget_.sizeHint().width()); }
  virtual Extent down(int width) const;
  // What a group or sheet of that width keeps free around its children.
  virtual QMargins frame(int /*width*/) const { return {}; }

  // Uses the key itself, as a text field does with most, or answers false.
  virtual bool take_key(const Keystroke&) { return false; }
  // Where a menu opens from the keyboard, in the widget.
  virtual QPoint menu_point() const { return widget_.rect().bottomLeft(); }
  virtual QWidget& focus_widget() { return widget_; }

 protected:
  ControlView(QWidget& widget, const Site& site);

  virtual void refresh() = 0;

  const ui::ControlState& state() const { return state_; }
  const ui::Look& look() const { return state_.look; }
  int id() const { return state_.id; }
  bool focused() const { return focused_; }
  void send(Action action) const { send_(std::move(action)); }
  // Behind the text of a field: it tells the focused, the required and the unchangeable apart.
  QColor field_colour() const;
  void set_colours(QPalette::ColorRole ink, QPalette::ColorRole paper, const QColor& paper_colour);

 private:
  QWidget& widget_;
  std::function<void(Action)> send_;
  ui::ControlState state_{.id = -1};
  bool focused_ = false;
  std::optional<ui::FocusStyle> focus_style_;
};

template <class Widget>
class ViewOf : public Widget, public ControlView {
 public:
  explicit ViewOf(const Site& site) : Widget(site.canvas), ControlView(static_cast<Widget&>(*this), site) {}
};

// The canvas owns the view. Null for a box that draws nothing.
ControlView* make_view(ui::Kind kind, const ControlView::Site& site);

}  // namespace zelvor::desktop
