/*
 * Holds what the views share: the last state, the change check, the colours and the factory.
 * present() stores the new state and focus, sets the properties common to all widgets and then
 * calls the view's refresh(), which reads them back through look() and state() and usually picks
 * its colours with field_colour() and set_colours().
 */
#include "desktop/control_view.h"

#include "desktop/choice_views.h"
#include "desktop/conversions.h"
#include "desktop/display_views.h"
#include "desktop/frame_views.h"
#include "desktop/list_view.h"
#include "desktop/text_views.h"
#include "desktop/theme.h"

namespace zelvor::desktop {

ControlView::ControlView(QWidget& widget, const Site& site) : widget_(widget), send_(site.send) {
  widget.setFocusPolicy(Qt::NoFocus);
}

void ControlView::present(const ui::ControlState& state, bool focused,
                          const std::optional<ui::FocusStyle>& focus_style) {
  // Spares the widget a refresh when nothing differs. The stored id starts at -1, so a first state
  // with another id gets through.
  if (state == state_ && focused == focused_ && focus_style == focus_style_) return;
  state_ = state;
  focused_ = focused;
  focus_style_ = focus_style;

  widget_.setObjectName(qt(state.name));
  widget_.setEnabled(!look().disabled);
  widget_.setToolTip(tool_tip(qt(look().tip)));
  widget_.setFont(look().emphasized ? theme::emphasized_font() : QFont());
  refresh();
  widget_.update();
}

Extent ControlView::down(int) const {
  // A font 4 pixels taller than the default one makes the field 4 pixels taller.
  return Extent::fixed(theme::field_height() + widget_.fontMetrics().height() - QFontMetrics(QFont()).height());
}

// The order decides: read-only beats focus, and focus beats required. The focus style also hides
// the look's own background, while a focused field without a style keeps its usual colour.
QColor ControlView::field_colour() const {
  if (look().read_only) return qt(look().background, theme::fixed_field);
  if (focused_ && focus_style_) {
    return qt(look().required ? focus_style_->required_background : focus_style_->background);
  }
  return qt(look().background, look().required ? theme::required_field : theme::field);
}

void ControlView::set_colours(QPalette::ColorRole ink, QPalette::ColorRole paper, const QColor& paper_colour) {
  // Starts from the default palette each time, so no colour of an earlier state lingers.
  QPalette palette;
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, ink, qt(look().colour, theme::text));
    palette.setColor(group, paper, paper_colour);
  }
  // A disabled field still has to be read: many windows show their values that way.
  palette.setColor(QPalette::Disabled, QPalette::Text, theme::quiet_text);
  widget_.setPalette(palette);
}

ControlView* make_view(ui::Kind kind, const ControlView::Site& site) {
  using enum ui::Kind;
  switch (kind) {
    case group:
      return new GroupView(site);
    case sheet:
      return new SheetView(site);
    case label:
      return new LabelView(site);
    case output:
      return new OutputView(site);
    case entry:
      return new EntryView(site);
    case memo:
      return new MemoView(site);
    case check:
      return new CheckView(site);
    case options:
      return new OptionsView(site);
    case drop_down:
      return new DropDownView(site);
    case button:
      return new ButtonView(site);
    case list:
      return new ListView(site);
    case progress:
      return new ProgressView(site);
    case picture:
      return new PictureView(site);
    default:
      // A kind without a case ends here, so the caller must check for null.
      return nullptr;
  }
}

}  // namespace zelvor::desktop
