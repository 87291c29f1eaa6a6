/*
 * Lays out text, lines, boxes and table columns as positioned items in report bands. A Pen keeps a
 * place in one band, and its drawing calls chain because each returns the pen. ReportColumns fixes
 * the left edge and width of its columns once, then draws headings, rows and totals through the
 * same cell routine, so they line up.
 */
#include "suite/sales_reports/bands.h"

#include <algorithm>
#include <utility>

namespace zelvor::suite {
namespace {

using Shape = ui::ReportItem::Shape;

// Left clear at each side of a cell.
constexpr int cell_padding = 1;

}  // namespace

// A point is 0.353 mm, and a line takes a third more than its letters.
int line_height(int points) { return (points * 47 + 99) / 100; }

// Only places the item; the callers move the pen, which lets a label and its value share a line.
void Pen::put(int x, int width, const std::string& text, const TextStyle& style) {
  band_.items.push_back(
      {Shape::text, x, y_, width, line_height(style.points), text, style.align, style.points, style.bold, style.wraps});
}

Pen& Pen::text(const std::string& text, const TextStyle& style) {
  if (text.empty()) return *this;
  put(x_, width_, text, style);
  return skip(line_height(style.points));
}

Pen& Pen::field(const std::string& label, const std::string& value, int indent) {
  if (value.empty()) return *this;
  put(x_, indent, label, {.bold = true});
  put(x_ + indent, width_ - indent, value, {});
  return skip(line_height(TextStyle{}.points));
}

Pen& Pen::amount(const std::string& label, const std::string& amount, const TextStyle& style) {
  if (amount.empty()) return *this;
  // The amount gets 4 mm per point of type, but never more than half the width: 32 mm at 8 points,
  // or 25 if the pen is 50 wide.
  const int amount_width = std::min(style.points * 4, width_ / 2);
  put(x_, width_ - amount_width, label, style);
  put(x_ + width_ - amount_width, amount_width, amount, {style.points, style.bold, ui::Align::right});
  return skip(line_height(style.points));
}

Pen& Pen::rule() {
  band_.items.push_back({Shape::line, x_, y_, width_, 0});
  return skip(1);
}

// The band's height only ever grows, so a second pen drawing beside taller content does not
// shorten it.
Pen& Pen::skip(int height) {
  y_ += height;
  band_.height = std::max(band_.height, y_);
  return *this;
}

Pen& Pen::box(int height, Shape shape) {
  band_.items.push_back({shape, x_, y_, width_, height});
  band_.height = std::max(band_.height, y_ + height);
  return *this;
}

void append(ui::Band& band, const ui::Band& lower) {
  for (ui::ReportItem item : lower.items) {
    // Items are shifted by the height before `lower` is added, so the height must be raised after
    // the loop.
    item.y += band.height;
    band.items.push_back(std::move(item));
  }
  band.height += lower.height;
}

void add_paragraphs(std::vector<ui::Band>& bands, const std::string& text, int width) {
  for (const std::string& line : split(replace_all(text, "\r", ""), '\n')) {
    // Blank lines are dropped, so they leave no gap between paragraphs.
    if (trim(line).empty()) continue;
    Pen(bands.emplace_back(), cell_padding, 0, width - 2 * cell_padding).text(line, {.wraps = true});
  }
}

ReportColumns::ReportColumns(std::vector<ReportColumn> columns, int width, int points)
    : columns_(std::move(columns)), width_(width), points_(points) {
  int spare = width;
  int sharing = 0;
  for (const ReportColumn& column : columns_) {
    spare -= column.width;
    if (column.width == 0) ++sharing;
  }
  int left = 0;
  for (ReportColumn& column : columns_) {
    if (column.width == 0) {
      // Dividing what is left by the columns still waiting hands the rounding on: 171 over two
      // columns gives 85, then 86, and nothing is lost.
      column.width = spare / sharing--;
      spare -= column.width;
    }
    lefts_.push_back(left);
    left += column.width;
  }
}

void ReportColumns::put(ui::Band& band, std::size_t index, int y, const Value& cell, bool bold) const {
  if (cell.is_null()) return;
  const ReportColumn& column = columns_.at(index);
  const ui::Align align = column.picture.is_number() ? ui::Align::right : ui::Align::left;
  // Bold cells never wrap, which keeps headings and totals to one line even in a wrapped column.
  Pen(band, lefts_[index] + cell_padding, y, column.width - 2 * cell_padding)
      .text(cell.kind() == ValueKind::text ? cell.text() : column.picture.show(cell),
            {points_, bold, align, column.kind == ReportColumn::wrapped && !bold});
}

ui::Band ReportColumns::headings() const {
  const int height = line_height(points_) + 2;
  ui::Band band;
  // At 8 points the box is 6 mm high and the pen ends at 7, leaving 1 mm clear below it.
  Pen(band, 0, 0, width_).box(height, Shape::shaded_box).box(height).skip(height + 1);
  for (std::size_t i = 0; i < columns_.size(); ++i) put(band, i, 1, columns_[i].heading, true);
  return band;
}

ui::Band ReportColumns::row(const Values& cells) const {
  ui::Band band{.height = line_height(points_)};
  for (std::size_t i = 0; i < cells.size(); ++i) put(band, i, 0, cells[i], false);
  // A row of several lines is told from the next by the room between them.
  if (std::ranges::count(columns_, ReportColumn::wrapped, &ReportColumn::kind) > 0) band.height += 1;
  return band;
}

ui::Band ReportColumns::total(const std::string& label, const Values& last_cells) const {
  // There may not be more values than columns, as this difference is unsigned.
  const std::size_t first = columns_.size() - last_cells.size();
  // The label may run over leading NULL values: with 7 columns and 3 values, the first NULL, it
  // ends where column 5 starts, counting from 0. If all are NULL it takes the full width.
  const std::size_t filled = first + (std::ranges::find_if_not(last_cells, &Value::is_null) - last_cells.begin());
  const int label_width = filled < lefts_.size() ? lefts_[filled] : width_;

  ui::Band band{.height = line_height(points_)};
  Pen(band, cell_padding, 0, label_width - cell_padding).text(label, {points_, true});
  for (std::size_t i = 0; i < last_cells.size(); ++i) put(band, first + i, 0, last_cells[i], true);
  return band;
}

}  // namespace zelvor::suite
