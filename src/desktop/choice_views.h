/*
 * Each class is a Qt widget and a ControlView at once, by way of ViewOf. A presented state reaches
 * the widget through refresh(), and the user's choice travels back through send().
 */
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <vector>

#include "desktop/control_view.h"

// The controls that are clicked.
namespace zelvor::desktop {

class ButtonView : public ViewOf<QPushButton> {
 public:
  explicit ButtonView(const Site& site);

  Extent across() const override;
  Extent down(int width) const override;

 private:
  void refresh() override;
  // An icon or "..." beside a field.
  bool is_small() const;
};

class CheckView : public ViewOf<QCheckBox> {
 public:
  using ViewOf::ViewOf;

  Extent down(int) const override { return Extent::fixed(sizeHint().height()); }

 private:
  void refresh() override;
  void nextCheckState() override { send(ui::input::Press{id()}); }
};

class OptionsView : public ViewOf<QWidget> {
 public:
  using ViewOf::ViewOf;

  Extent down(int width) const override;
  QWidget& focus_widget() override;

 private:
  void refresh() override;
  void make_buttons();

  // Children of this view, in the order of the choices: the position is the index that Choose
  // carries.
  std::vector<QAbstractButton*> buttons_;
  // The look's own number when the buttons were made, even 0, so that refresh() can compare it.
  int columns_ = 0;
};

class DropDownView : public ViewOf<QComboBox> {
 public:
  explicit DropDownView(const Site& site);

  Extent across() const override;
  bool take_key(const Keystroke& stroke) override;

 private:
  void refresh() override;
  void wheelEvent(QWheelEvent* event) override;

  // What the combo box holds now; across() measures these.
  std::vector<std::string> choices_;
};

}  // namespace zelvor::desktop
