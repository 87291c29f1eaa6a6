/*
 * Cuts a report into pages and paints them at any scale. Layout happens once, in the constructor:
 * each band is measured with its wrapped texts at full length, then placed on the current page,
 * moved to a new one, or sliced if it is taller than a page. The result is a list of slices per
 * page that point into the report held by the same object. Painting measures the bands again in
 * the same units, so items land where the layout left room for them.
 */
#include "desktop/report_pages.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <memory>

#include <qrencode.h>

#include "desktop/conversions.h"

namespace zelvor::desktop {
namespace {

using Shape = ui::ReportItem::Shape;

// Pages are laid out in units this fine, so that the rounding of type does not show.
constexpr int per_millimetre = 20;
// A point is 20 * 25.4 / 72, or about 7.06 units, so 10-point type gets a pixel size of 71.
constexpr qreal per_point = per_millimetre * 25.4 / 72;

QFont font_of(const ui::ReportItem& item) {
  QFont font("Liberation Sans");
  font.setStyleHint(QFont::SansSerif);
  // Hinting would fit glyphs to whole pixels, and widths would no longer scale evenly from layout
  // units to a device.
  font.setHintingPreference(QFont::PreferNoHinting);
  // Qt does not accept a pixel size of zero or less.
  font.setPixelSize(std::max(qRound(item.points * per_point), 1));
  font.setBold(item.bold);
  return font;
}

QRect place_of(const ui::ReportItem& item) {
  return {item.x * per_millimetre, item.y * per_millimetre, item.width * per_millimetre, item.height * per_millimetre};
}

int line_height(const ui::ReportItem& item) { return QFontMetrics(font_of(item)).height(); }

QStringList wrapped_lines(const ui::ReportItem& item, QString text) {
  // QTextLayout breaks at a line separator, not at '\n'. The text is changed in place, so the
  // positions read from the lines below also fit it.
  QTextLayout layout(text.remove('\r').replace('\n', QChar::LineSeparator), font_of(item));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList lines;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // A line knows how much text it holds only once it has a width, so this comes before its
    // length is read.
    line.setLineWidth(place_of(item).width());
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

// How much further than its own place a text runs.
int overrun(const ui::ReportItem& item) {
  if (item.shape != Shape::text || !item.wraps) return 0;
  const int needed = static_cast<int>(wrapped_lines(item, qt(item.text)).size()) * line_height(item);
  // Three lines of 80 units in a place 100 high overrun by 140. A place lower than one line counts
  // as one line.
  return std::max(needed - std::max(place_of(item).height(), line_height(item)), 0);
}

// A band with its wrapped texts at their full length: what lies below one moves down, what spans it grows.
class GrownBand {
 public:
  explicit GrownBand(const ui::Band& band) : band_(band) {
    for (const ui::ReportItem& item : band.items) {
      // Tops and bottoms are in millimetres, the extra in layout units. A height of at least 1
      // keeps a run's bottom below its top, so that it never pushes itself.
      if (const int extra = overrun(item)) runs_.push_back({item.y, item.y + std::max(item.height, 1), extra});
    }
    std::ranges::sort(runs_, {}, &Run::top);
    // Adds up pushes from the top down. The sort matters: a run that ends above this one also
    // starts above it, so its total is already final. If a text from 0 to 5 overruns by 100 and
    // one from 5 to 10 by 40, the second run pushes by 140.
    for (Run& run : runs_) run.push += push_at(run.top);
  }

  int height() const { return band_.height * per_millimetre + push_at(INT_MAX); }

  QRect place(const ui::ReportItem& item) const {
    const int push = push_at(item.y);
    // A box from 0 to 10 around a text that ends at 5 and overruns by 100 grows from 200 to 300
    // units. Texts keep their height here, since their extra lines are simply drawn past it.
    const int growth = item.shape == Shape::text ? 0 : push_at(item.y + item.height) - push;
    return place_of(item).adjusted(0, push, 0, push + growth);
  }

 private:
  struct Run {
    int top;
    int bottom;
    int push;
  };

  // How far something that starts at y moves down. Texts side by side do not add up; the largest
  // push counts. A run that ends exactly at y lies above it.
  int push_at(int y) const {
    int push = 0;
    for (const Run& run : runs_) {
      if (run.bottom <= y) push = std::max(push, run.push);
    }
    return push;
  }

  const ui::Band& band_;
  std::vector<Run> runs_;
};

void paint_line_of_text(QPainter& painter, const ui::ReportItem& item, const QRect& place, QString text) {
  constexpr qreal smallest_text = 0.75;
  QFont font = font_of(item);
  const qreal needed = QFontMetricsF(font).horizontalAdvance(text);
  if (place.width() > 0 && needed > place.width()) {
    const bool is_amount = qt(item.align) == Qt::AlignRight;
    // An amount shrinks as far as it must, because a cut number would mislead. Other text stops at
    // three quarters and then ends in an ellipsis: 400 units of text in 200 are scaled by 0.5 for
    // an amount and by 0.75 otherwise.
    const qreal scale = std::max(place.width() / needed, is_amount ? 0 : smallest_text);
    font.setPixelSize(std::max(static_cast<int>(font.pixelSize() * scale), 1));
    if (!is_amount) text = QFontMetricsF(font).elidedText(text, Qt::ElideRight, place.width());
  }
  painter.setFont(font);
  // A place without height has no middle to centre on, so the text hangs from its top.
  const Qt::Alignment vertical = place.height() > 0 ? Qt::AlignVCenter : Qt::AlignTop;
  painter.drawText(place, qt(item.align) | vertical | Qt::TextSingleLine | Qt::TextDontClip, text);
}

// Black modules on the paper, which is the light ground that a reader needs around the code.
void paint_qr_code(QPainter& painter, const QRect& place, const QString& text) {
  const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeString(text.toUtf8().constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), QRcode_free);
  if (!code) throw std::runtime_error("No se pudo dibujar el código QR.");
  const int modules = code->width;
  // Kept as a fraction, so that rounding does not add up across the code: 21 modules in 100 units
  // are about 4.76 each.
  const qreal module = static_cast<qreal>(std::min(place.width(), place.height())) / modules;
  for (int row = 0; row < modules; ++row) {
    for (int column = 0; column < modules; ++column) {
      // The lowest bit of each byte tells whether the module is dark; the others hold details of
      // the encoding.
      if ((code->data[row * modules + column] & 1) == 0) continue;
      painter.fillRect(QRectF(place.x() + column * module, place.y() + row * module, module, module), Qt::black);
    }
  }
}

// `from` and `to` bound the slice of the band being drawn. A line of text belongs to the slice that it starts in.
void paint_item(QPainter& painter, const ui::ReportItem& item, const QString& text, const QRect& place, int from,
                int to) {
  if (item.shape == Shape::text && item.wraps) {
    painter.setFont(font_of(item));
    QRect line(place.topLeft(), QSize(place.width(), line_height(item)));
    // The first line stands level with the plain texts beside it.
    if (place.height() < 2 * line.height()) line.translate(0, std::max(place.height() - line.height(), 0) / 2);
    for (const QString& piece : wrapped_lines(item, text)) {
      // The top alone decides, so a line that crosses the cut is drawn whole, once, on the earlier
      // page.
      if (line.top() >= from && line.top() < to) painter.drawText(line, qt(item.align) | Qt::TextDontClip, piece);
      line.translate(0, line.height());
    }
  } else if (item.shape == Shape::text) {
    if (place.top() >= from && place.top() < to) paint_line_of_text(painter, item, place, text);
  } else if (item.shape == Shape::qr_code) {
    if (place.top() >= from && place.top() < to) paint_qr_code(painter, place, text);
  } else {
    // Lines and boxes are cut at the slice's edges and go on in the next slice.
    const int top = std::max(place.y(), from);
    const int bottom = std::min(place.y() + place.height(), to);
    const QRect part(place.x(), top, place.width(), bottom - top);
    // Equal values must pass, as a horizontal line has no height.
    if (bottom < top) return;
    if (item.shape == Shape::line) painter.drawLine(part.x(), top, part.x() + part.width(), bottom);
    if (item.shape == Shape::box) painter.drawRect(part);
    if (item.shape == Shape::shaded_box) painter.fillRect(part, QColor(0xE6, 0xE6, 0xE6));
  }
}

}  // namespace

// The body's edges are worked out from report_, which is declared first and so is already filled.
// With a margin of 10 and a header of 20 millimetres, the body starts at 600 units.
ReportPages::ReportPages(ui::Report report)
    : report_(std::move(report)),
      body_top_(report_.margin * per_millimetre + GrownBand(report_.page_header).height()),
      body_bottom_((report_.page_height - report_.margin) * per_millimetre - GrownBand(report_.page_footer).height()) {
  // Even a header and footer that fill the page leave room to get on.
  body_bottom_ = std::max(body_bottom_, body_top_ + 10 * per_millimetre);
  start_page();
  for (const ui::Band& row : report_.rows) add(row);
  add(report_.totals);
  Slice& last = pages_.back().back();
  // Totals that were not cut move down to end at the foot of the body. This relies on their slice
  // being the last one added, so the footers come afterwards.
  if (report_.totals_at_page_foot && last.from == 0) last.top = body_bottom_ - last.height;

  const int footer = GrownBand(report_.page_footer).height();
  for (std::vector<Slice>& page : pages_) page.push_back({&report_.page_footer, body_bottom_, 0, footer});
}

void ReportPages::start_page() {
  const int margin = report_.margin * per_millimetre;
  pages_.push_back({{&report_.page_header, margin, 0, body_top_ - margin}});
  next_top_ = body_top_;
}

void ReportPages::add(const ui::Band& band) {
  const int height = GrownBand(band).height();
  // A page with nothing placed in its body is used as it is; otherwise a tall band, or one that
  // asks for a new page, would leave an empty page behind.
  if (next_top_ > body_top_ && (band.starts_page || next_top_ + height > body_bottom_)) start_page();

  int from = 0;
  // The last line of a slice hangs below it.
  const int slice = body_bottom_ - body_top_ - 5 * per_millimetre;
  // With a body from 600 to 5540 a slice is 4840 units, so a band of 10000 is cut at 4840 and 9680
  // and its last 320 go on a third page.
  for (; next_top_ + height - from > body_bottom_; from += slice) {
    pages_.back().push_back({&band, next_top_, from, slice});
    start_page();
  }
  pages_.back().push_back({&band, next_top_, from, height - from});
  next_top_ += height - from;
}

void ReportPages::paint(QPainter& painter, int page, qreal dots_per_millimetre) const {
  for (const Slice& slice : pages_.at(page)) {
    painter.save();
    painter.scale(dots_per_millimetre / per_millimetre, dots_per_millimetre / per_millimetre);
    // Brings the slice's first unit to its top: with from at 4840 and top at 600, what lies at
    // 4840 in the band is drawn at 600.
    painter.translate(report_.margin * per_millimetre, slice.top - slice.from);
    painter.setPen(QPen(Qt::black, per_millimetre / 6.0));

    const GrownBand band(*slice.band);
    // Compared by address, so placeholders are filled in for the header and footer alone; a row
    // that contains "{page}" prints it as it stands.
    const bool numbers_pages = slice.band == &report_.page_header || slice.band == &report_.page_footer;
    const int end = slice.from + slice.height;
    for (const ui::ReportItem& item : slice.band->items) {
      QString text = qt(item.text);
      if (numbers_pages) text.replace("{page}", QString::number(page + 1)).replace("{pages}", QString::number(count()));
      // The first slice is open above and the last below, so items that reach outside the band's
      // height are still drawn.
      paint_item(painter, item, text, band.place(item), slice.from == 0 ? INT_MIN / 2 : slice.from,
                 end == band.height() ? INT_MAX / 2 : end);
    }
    painter.restore();
  }
}

}  // namespace zelvor::desktop
