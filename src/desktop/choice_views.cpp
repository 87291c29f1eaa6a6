/*
 * Sizes the clickable controls, fills them from the state and reports clicks. refresh() copies
 * look and state into the Qt widget; a click goes out through send() as a Press or Choose, and the
 * shown value changes only when a later state is presented. The measuring methods read what
 * refresh() has set, so they answer for the state presented last.
 */
#include "desktop/choice_views.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QWheelEvent>
#include <algorithm>

#include "desktop/conversions.h"
#include "desktop/icons.h"
#include "desktop/theme.h"

namespace zelvor::desktop {
namespace {

// Overriding nextCheckState() replaces Qt's own toggle, so a click only calls on_clicked_ and the
// mark stays put until OptionsView::refresh() moves it.
class Option : public QRadioButton {
 public:
  Option(QWidget* parent, std::function<void()> on_clicked) : QRadioButton(parent), on_clicked_(std::move(on_clicked)) {
    setFocusPolicy(Qt::NoFocus);
    // Qt refuses to uncheck the checked button of an exclusive set, but refresh() must be able to
    // turn them all off.
    setAutoExclusive(false);
  }

 private:
  void nextCheckState() override { on_clicked_(); }

  std::function<void()> on_clicked_;
};

}  // namespace

ButtonView::ButtonView(const Site& site) : ViewOf(site) {
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, [this] { send(ui::input::Press{id()}); });
}

bool ButtonView::is_small() const { return look().width == 0 && (look().label.size() <= 1 || look().label == "..."); }

Extent ButtonView::across() const {
  if (is_small() && (text().isEmpty() || icon().isNull())) return Extent::fixed(theme::field_height() + 2);
  const int caption = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
  // A 50 pixel caption beside a 16 pixel icon needs 50 + 20 + 12 = 82 and wants at least 94.
  const int needed = caption + (icon().isNull() ? 0 : iconSize().width() + 4) + 12;
  return {needed, std::max(needed + 12, theme::characters_width(look().width > 0 ? look().width : 11))};
}

Extent ButtonView::down(int) const {
  if (is_small()) return Extent::fixed(theme::field_height());
  const int lines = std::max(look().lines, static_cast<int>(text().count('\n')) + 1);
  return Extent::fixed(lines * fontMetrics().height() + 12);
}

void ButtonView::refresh() {
  setIcon(icon_of(look().icon));
  const bool has_both = !icon().isNull() && !look().label.empty();
  setText((has_both ? " " : "") + qt(look().label));
  setDefault(look().is_default);
  set_colours(QPalette::ButtonText, QPalette::Button,
              qt(look().background, look().is_default ? theme::pale_accent : QPalette().button().color()));
}

void CheckView::refresh() {
  setText(qt(look().label));
  setChecked(state().value != 0);
  set_colours(QPalette::WindowText, QPalette::Base, field_colour());
}

Extent OptionsView::down(int) const { return Extent::fixed(std::max(sizeHint().height(), theme::field_height())); }

QWidget& OptionsView::focus_widget() {
  if (buttons_.empty()) return *this;
  // With three buttons, -1 gives the first and 9 the last. The empty case has returned already,
  // since clamp needs an upper bound of at least 0.
  return *buttons_[std::clamp(state().value, 0, static_cast<int>(buttons_.size()) - 1)];
}

void OptionsView::make_buttons() {
  // A widget takes a new layout only once the old one is gone. The layout does not own the
  // buttons, so they are deleted separately.
  delete layout();
  qDeleteAll(buttons_);
  buttons_.clear();
  columns_ = look().columns;

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 2, 0, 2);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(2);
  // Keeps the division below from dividing by zero. With 3 columns, index 4 lands in row 1, column
  // 1.
  const int columns = std::max(columns_, 1);
  for (int index = 0; index < static_cast<int>(look().choices.size()); ++index) {
    buttons_.push_back(new Option(this, [this, index] { send(ui::input::Choose{id(), index}); }));
    grid->addWidget(buttons_.back(), index / columns, index % columns);
    buttons_.back()->show();
  }
}

void OptionsView::refresh() {
  // Changed wording alone keeps the buttons. From here on the counts match, which the indexing
  // below relies on.
  if (buttons_.size() != look().choices.size() || columns_ != look().columns) make_buttons();
  for (int index = 0; QAbstractButton * button : buttons_) {
    button->setText(qt(look().choices[index]));
    button->setChecked(index++ == state().value);
  }
  set_colours(QPalette::WindowText, QPalette::Base, field_colour());
}

DropDownView::DropDownView(const Site& site) : ViewOf(site) {
  setMaxVisibleItems(20);
  connect(this, &QComboBox::activated, [this](int index) {
    // Qt has already moved to the chosen item, so this puts the state's value back. A change made
    // in code does not emit activated again.
    setCurrentIndex(state().value);
    send(ui::input::Choose{id(), index});
  });
}

Extent DropDownView::across() const {
  constexpr int arrow_and_padding = 38;
  int widest = 0;
  for (const std::string& choice : choices_) widest = std::max(widest, fontMetrics().horizontalAdvance(qt(choice)));
  // A widest choice of 100 pixels asks for 138, kept between the look's width and 46 characters. A
  // look wider than 46 sets both bounds and so fixes the result.
  const int wanted = std::clamp(widest + arrow_and_padding, theme::characters_width(look().width),
                                theme::characters_width(std::max(look().width, 46)));
  return {std::min(wanted, theme::characters_width(18)), wanted};
}

bool DropDownView::take_key(const Keystroke& stroke) {
  const bool opens =
      stroke.code == Qt::Key_Space || (stroke.code == Qt::Key_Down && stroke.modifiers & Qt::AltModifier);
  if (opens && !look().read_only) showPopup();
  return opens;
}

void DropDownView::refresh() {
  if (choices_ != look().choices) {
    choices_ = look().choices;
    clear();
    for (const std::string& choice : choices_) addItem(qt(choice));
  }
  // Comes after the refill, because adding to an empty combo box selects its first item.
  setCurrentIndex(state().value);
  set_colours(QPalette::ButtonText, QPalette::Button, field_colour());
}

// Rolling past it must not change its value.
void DropDownView::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace zelvor::desktop
