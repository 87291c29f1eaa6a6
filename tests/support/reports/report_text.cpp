/*
 * Flattens report bands into text by position: items with the same y form one line, ordered by x,
 * and text_of() joins the lines of all bands in page order.
 */
#include "support/reports/report_text.h"

#include <map>

#include "runtime/text.h"

namespace zelvor::testing {

std::vector<std::string> lines_of(const ui::Band& band) {
  // Both maps sort by key, so the order of items in the band matters only for texts at the very
  // same place, which the multimap keeps.
  std::map<int, std::multimap<int, std::string>> by_place;
  for (const ui::ReportItem& item : band.items) {
    if (!item.text.empty()) by_place[item.y].emplace(item.x, item.text);
  }
  std::vector<std::string> lines;
  for (const auto& [y, texts] : by_place) {
    std::vector<std::string> pieces;
    for (const auto& [x, text] : texts) pieces.push_back(text);
    lines.push_back(join(pieces, " | "));
  }
  return lines;
}

std::vector<std::string> lines_of(const std::vector<ui::Band>& bands) {
  std::vector<std::string> lines;
  for (const ui::Band& band : bands) {
    for (std::string& line : lines_of(band)) lines.push_back(std::move(line));
  }
  return lines;
}

std::string text_of(const ui::Report& report) {
  std::vector<ui::Band> bands = report.rows;
  bands.insert(bands.begin(), report.page_header);
  bands.insert(bands.end(), {report.totals, report.page_footer});
  return join(lines_of(bands), "\n") + "\n";
}

}  // namespace zelvor::testing
