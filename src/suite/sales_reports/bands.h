#pragma once

#include <string>
#include <vector>

#include "runtime/picture.h"
#include "ui/report.h"

// What print-outs are drawn with. Lengths are millimetres.
namespace zelvor::suite {

struct TextStyle {
  int points = 8;
  bool bold = false;
  ui::Align align = ui::Align::left;
  bool wraps = false;
};

// The height of one line of text.
int line_height(int points);

// Draws down one column of a band, which grows to hold what is drawn.
class Pen {
 public:
  Pen(ui::Band& band, int x, int y, int width) : band_(band), x_(x), y_(y), width_(width) {}

  int y() const { return y_; }

  // Each of these three moves down a line; a blank text or value draws nothing and takes no room.
  Pen& text(const std::string& text, const TextStyle& style = {});
  // A bold label, and its value `indent` from the left.
  Pen& field(const std::string& label, const std::string& value, int indent);
  // A label, and an amount at the right edge.
  Pen& amount(const std::string& label, const std::string& amount, const TextStyle& style = {});

  Pen& rule();
  Pen& skip(int height);
  // A frame whose top is where the pen stands. The pen stays there.
  Pen& box(int height, ui::ReportItem::Shape shape = ui::ReportItem::Shape::box);

 private:
  void put(int x, int width, const std::string& text, const TextStyle& style);

  ui::Band& band_;
  int x_;
  int y_;
  int width_;
};

// Puts `lower` under what `band` holds. Only the last thing in a band may wrap.
void append(ui::Band& band, const ui::Band& lower);
// A running text of any length, as a band for each of its lines so that it can go on over the page.
void add_paragraphs(std::vector<ui::Band>& bands, const std::string& text, int width);

struct ReportColumn {
  enum Kind { plain, summed, wrapped };

  std::string heading;
  // Those of width 0 share what the others leave.
  int width = 0;
  // A number's picture aligns the column to the right.
  Picture picture;
  Kind kind = plain;
};

// Columns side by side over a width.
class ReportColumns {
 public:
  ReportColumns(std::vector<ReportColumn> columns, int width, int points = 8);

  const std::vector<ReportColumn>& all() const { return columns_; }

  ui::Band headings() const;
  // A value for each column. A text is printed as it is and NULL as a blank, whatever the picture.
  ui::Band row(const Values& cells) const;
  // In bold: values for the last columns, and a label over the columns before the first that has one.
  ui::Band total(const std::string& label, const Values& last_cells) const;

 private:
  void put(ui::Band& band, std::size_t column, int y, const Value& cell, bool bold) const;

  std::vector<ReportColumn> columns_;
  std::vector<int> lefts_;
  int width_;
  int points_;
};

}  // namespace zelvor::suite
