/*
 * Paints two backdrops for other controls, a captioned panel and a strip of tabs that wraps into
 * rows, and tells through frame how much room that painting takes from the edges. The tab layout
 * is not stored: tab_places works it out for a given width, and painting, hit testing and the
 * strip's height all go through it, so they agree. A click only sends the index of the tab. Which
 * tab is drawn as current comes from state().value.
 */
#include "desktop/frame_views.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "desktop/conversions.h"
#include "desktop/icons.h"
#include "desktop/theme.h"

namespace zelvor::desktop {
namespace {

constexpr int inset = 8;
constexpr int tab_padding = 10;

void paint_panel(QPainter& painter, const QRect& place, const QColor& fill, const QColor& edge) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(edge);
  painter.setBrush(fill);
  // Half a pixel inwards puts the one-pixel pen on whole pixels. On the bare rectangle the
  // antialiased edge would blur over two of them.
  painter.drawRoundedRect(QRectF(place).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  painter.restore();
}

}  // namespace

Extent GroupView::across() const {
  // Measured in the bold font because paintEvent draws the caption in it.
  return Extent::fixed(QFontMetrics(theme::bold_font()).horizontalAdvance(qt(look().label)) + 2 * inset);
}

QMargins GroupView::frame(int) const {
  return {inset, look().label.empty() ? inset : fontMetrics().height() + inset + 2, inset, inset};
}

void GroupView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint_panel(painter, rect(), qt(look().background, theme::panel), theme::border.lighter(107));
  painter.setFont(theme::bold_font());
  painter.setPen(isEnabled() ? qt(look().colour, theme::heading) : theme::disabled_text);
  painter.drawText(rect().adjusted(inset, 5, -inset, 0), Qt::TextShowMnemonic, qt(look().label));
}

void SheetView::set_tabs(std::vector<ui::Look> tabs, bool has_page) {
  if (tabs == tabs_ && has_page == has_page_) return;
  tabs_ = std::move(tabs);
  has_page_ = has_page;
  update();
}

int SheetView::tab_width(const ui::Look& tab) const {
  // The icon's share, its size plus 4, has to match what paint_tab skips before the caption.
  const int icon = tab.icon == ui::Icon::none ? 0 : theme::icon_size + 4;
  return fontMetrics().size(Qt::TextShowMnemonic, qt(tab.label).trimmed()).width() + icon + 2 * tab_padding;
}

Extent SheetView::across() const {
  constexpr int widest_strip = 1100;
  Extent strip;
  for (const ui::Look& tab : tabs_) {
    if (tab.hidden) continue;
    // The strip can wrap, so its least width is that of the widest tab, while it would like all
    // tabs in one row. Tabs of 80, 120 and 100 give least 120 and wanted 300.
    strip.least = std::max(strip.least, tab_width(tab));
    strip.wanted += tab_width(tab);
  }
  strip.wanted = std::min(strip.wanted, widest_strip);
  return strip;
}

std::vector<QRect> SheetView::tab_places(int width) const {
  const int height = theme::field_height() + 2;
  std::vector<QRect> places;
  QPoint next;
  for (const ui::Look& tab : tabs_) {
    if (tab.hidden) {
      // A hidden tab keeps an empty place, so that an index into the result is also an index into
      // tabs_.
      places.emplace_back();
      continue;
    }
    const int wanted = tab_width(tab);
    // At width 250, tabs of 100, 100 and 80 put the third on a new row, as 200 + 80 is too much.
    // The test for x above 0 keeps a tab wider than the strip from leaving an empty row before it.
    if (next.x() > 0 && next.x() + wanted > width) next = {0, next.y() + height};
    places.emplace_back(next, QSize(wanted, height));
    next.rx() += wanted;
  }
  return places;
}

int SheetView::strip_height(int width) const {
  int height = 0;
  for (const QRect& place : tab_places(width)) height = std::max(height, place.y() + place.height());
  return height;
}

QMargins SheetView::frame(int width) const {
  const int strip = strip_height(width);
  return has_page_ ? QMargins(inset, strip + inset, inset, inset) : QMargins(0, strip, 0, 0);
}

void SheetView::paint_tab(QPainter& painter, const ui::Look& tab, const QRect& place, bool current) const {
  if (current) {
    painter.fillRect(place, theme::pale_accent);
    painter.fillRect(place.adjusted(0, place.height() - 2, 0, 0), theme::accent);
  } else {
    painter.fillRect(QRect(place.right(), place.y() + 6, 1, place.height() - 12), theme::border);
  }
  QRect caption = place.adjusted(tab_padding, 0, 0, -1);
  if (tab.icon != ui::Icon::none) {
    icon_of(tab.icon).paint(&painter, QRect(caption.topLeft(), QSize(theme::icon_size, caption.height())));
    caption.setLeft(caption.left() + theme::icon_size + 4);
  }
  const QColor ink = qt(tab.colour, current ? theme::heading : theme::quiet_text);
  // A disabled tab that is current keeps its normal ink.
  painter.setPen(tab.disabled && !current ? theme::disabled_text : ink);
  painter.drawText(caption, Qt::AlignVCenter | Qt::TextShowMnemonic, qt(tab.label).trimmed());
  if (current && focused()) {
    painter.setPen(QPen(theme::accent, 1, Qt::DotLine));
    painter.drawRect(place.adjusted(2, 2, -3, -5));
  }
}

void SheetView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int strip = strip_height(width());
  if (has_page_) {
    // The panel starts on the last pixel line of the strip and is painted before the tabs, so a
    // current tab in the bottom row covers that edge with its accent line.
    paint_panel(painter, rect().adjusted(0, strip - 1, 0, 0), theme::panel, theme::border);
  } else {
    painter.fillRect(QRect(0, strip - 1, width(), 1), theme::border);
  }
  for (int index = 0; const QRect& place : tab_places(width())) {
    if (!place.isNull()) paint_tab(painter, tabs_[index], place, index == state().value);
    ++index;
  }
}

void SheetView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  for (int index = 0; const QRect& place : tab_places(width())) {
    // An empty place contains no point, so a hidden tab cannot be hit, yet it still counts in the
    // index sent.
    if (place.contains(event->pos())) return send(ui::input::Choose{id(), index});
    ++index;
  }
}

}  // namespace zelvor::desktop
