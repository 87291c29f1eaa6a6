#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

#include "desktop/control_view.h"

namespace zelvor::desktop {

// The room for a value of the control's width. Long texts ask for less than they could hold, and shrink further.
Extent field_width(const ui::Look& look, const QFont& font);

// One line that the user types in: an entry, or a list's cell editor.
class LineEditor : public QLineEdit {
 public:
  explicit LineEditor(QWidget* parent);

  // What was typed stays until the revision changes.
  void follow(const ui::ControlState& state, bool focused);
  bool play(const Keystroke& stroke);

  std::function<void(std::string text)> on_edited;

 private:
  std::optional<int> revision_;
  bool focused_ = false;
};

class EntryView : public ViewOf<LineEditor> {
 public:
  explicit EntryView(const Site& site);

  Extent across() const override { return field_width(look(), font()); }
  bool take_key(const Keystroke& stroke) override { return play(stroke); }

 private:
  void refresh() override;
  void mousePressEvent(QMouseEvent* event) override;
};

class MemoView : public ViewOf<QPlainTextEdit> {
 public:
  explicit MemoView(const Site& site);

  Extent across() const override;
  Extent down(int width) const override;
  bool take_key(const Keystroke& stroke) override;

 private:
  void refresh() override;
  void mousePressEvent(QMouseEvent* event) override;

  std::optional<int> revision_;
};

}  // namespace zelvor::desktop
