/*
 * Measures and draws the controls that send nothing back. Labels hand their text to Qt in
 * refresh(), while outputs and pictures paint themselves from the state, which present() has
 * stored before it asks for a repaint. Sizes follow from the look and the font, so they can change
 * with either.
 */
#include "desktop/display_views.h"

#include <QPainter>
#include <algorithm>

#include "desktop/conversions.h"
#include "desktop/icons.h"
#include "desktop/text_views.h"
#include "desktop/theme.h"

namespace zelvor::desktop {
namespace {

constexpr int large_icon = 40;

}  // namespace

LabelView::LabelView(const Site& site) : ViewOf(site) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
}

Extent LabelView::across() const {
  constexpr int longest_line = 80;
  constexpr int never_wrapped = 36;
  const int unwrapped = fontMetrics().size(0, text()).width() + 2;
  const int wanted = look().width > 0 ? theme::characters_width(look().width, font())
                                      : std::min(unwrapped, theme::characters_width(longest_line, font()));
  // A short label has least equal to wanted and is not squeezed into wrapping. One that wants 60
  // characters may shrink to 36 and wrap, which down() then allows for.
  return {std::min(wanted, theme::characters_width(never_wrapped, font())), wanted};
}

Extent LabelView::down(int width) const {
  return Extent::fixed(std::max(heightForWidth(width), std::max(look().lines, 1) * fontMetrics().lineSpacing()));
}

void LabelView::refresh() {
  setText(qt(look().label));
  setAlignment(qt(look().align) | Qt::AlignVCenter);
  // Without a background of its own the label lets the canvas show through.
  setAutoFillBackground(look().background.has_value());
  set_colours(QPalette::WindowText, QPalette::Window, qt(look().background, theme::window));
}

Extent OutputView::across() const { return field_width(look(), font()); }

Extent OutputView::down(int width) const {
  // Three lines add two line spacings to an ordinary field; 0 or 1 adds nothing.
  return ControlView::down(width).plus(std::max(look().lines - 1, 0) * fontMetrics().lineSpacing());
}

void OutputView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(qt(look().background, look().emphasized ? theme::pale_accent : theme::fixed_field));
  painter.drawRoundedRect(rect(), 3, 3);

  const QColor ink = qt(look().colour, look().emphasized ? theme::heading : theme::text);
  painter.setPen(isEnabled() ? ink : theme::quiet_text);
  const QRect inside = rect().adjusted(5, 4, -5, -4);
  const QString text = qt(state().text).trimmed();
  // Several lines wrap and end here; what follows is for a single line.
  if (look().lines > 1) return painter.drawText(inside, qt(look().align) | Qt::TextWordWrap, text);

  const int needed = fontMetrics().horizontalAdvance(text);
  if (needed > inside.width() && qt(look().align) == Qt::AlignRight) {
    // An amount is never cut.
    QFont smaller = font();
    // Text that needs 120 pixels where 90 are free goes from 10 points to 7.5. Glyphs need not
    // shrink exactly in step, hence the drawing without clipping.
    smaller.setPointSizeF(smaller.pointSizeF() * inside.width() / needed);
    painter.setFont(smaller);
    return painter.drawText(inside, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, text);
  }
  painter.drawText(inside, qt(look().align) | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(text, Qt::ElideRight, inside.width() + 1));
}

Extent ProgressView::across() const {
  // The last value is a share, so the bar grows with spare room.
  return {theme::characters_width(14), theme::characters_width(look().width > 0 ? look().width : 44), 1};
}

Extent PictureView::across() const {
  if (look().icon != ui::Icon::none) return Extent::fixed(large_icon + 6);
  return {large_icon, theme::characters_width(look().width > 0 ? look().width : 20)};
}

Extent PictureView::down(int) const {
  if (look().icon != ui::Icon::none) return Extent::fixed(large_icon);
  return {large_icon, (look().lines > 0 ? look().lines : 7) * fontMetrics().lineSpacing()};
}

void PictureView::refresh() {
  // Focus or look changes lead here too, and must not load the picture again.
  if (path_ == state().text) return;
  path_ = state().text;
  image_ = QPixmap(qt(path_).trimmed());
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // No path, or one that does not load, shows the look's icon instead.
  if (image_.isNull()) return icon_of(look().icon).paint(&painter, QRect(0, 0, large_icon, large_icon));
  // A 400 by 200 picture in a 100 by 100 widget becomes 100 by 50. One of 40 by 40 keeps its size,
  // as bounding by the image rules out enlarging.
  QRect place({}, image_.size().scaled(size().boundedTo(image_.size()), Qt::KeepAspectRatio));
  place.moveCenter(rect().center());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(place, image_);
}

}  // namespace zelvor::desktop
