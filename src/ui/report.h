#pragma once

#include <string>
#include <vector>

#include "ui/state.h"

// A print-out as plain data. Lengths are millimetres, from the top left corner of the band.
namespace zelvor::ui {

struct ReportItem {
  // A QR code holds its text and fills the largest square at the top left of its place.
  enum class Shape { text, line, box, shaded_box, qr_code };

  Shape shape = Shape::text;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // "{page}" and "{pages}" in a page header or footer stand for the page's number and the number of pages.
  std::string text;
  Align align = Align::left;
  int points = 9;
  bool bold = false;
  // Runs over several lines and makes its band grow. Any other text is shrunk or cut to its width; an amount, which
  // is whatever is aligned right, is only ever shrunk.
  bool wraps = false;
};

struct Band {
  int height = 0;
  std::vector<ReportItem> items;
  bool starts_page = false;
};

struct Report {
  std::string title;
  int page_width = 210;
  int page_height = 297;
  int margin = 10;
  Band page_header;
  std::vector<Band> rows;
  // After the last row, never split.
  Band totals;
  bool totals_at_page_foot = false;
  Band page_footer;
};

struct PrintJob {
  enum class Target { printer, preview, pdf };

  Report report;
  // With no printer installed, a job for the printer becomes a PDF in the user's data folder, and is previewed.
  Target target = Target::printer;
  // Of a PDF.
  std::string path;
  int copies = 1;
};

}  // namespace zelvor::ui
