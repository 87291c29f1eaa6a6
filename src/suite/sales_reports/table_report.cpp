/*
 * Builds a tabular report piece by piece: rows become bands at once, while sums, filters and the
 * caller's totals are kept aside until finish() puts header, totals and footer around them. Each
 * row feeds two sets of sums, one for its group and one for the whole list. A null in those sets
 * marks a column that is not summed, so they also tell whether a total line is needed.
 */
#include "suite/sales_reports/table_report.h"

#include <algorithm>
#include <utility>

#include "suite/data/context.h"
#include "suite/sales_reports/letterhead.h"

namespace zelvor::suite {
namespace {

ui::Report blank_page(std::string title, TableReport::Paper paper) {
  ui::Report report{.title = std::move(title)};
  if (paper == TableReport::sideways) std::swap(report.page_width, report.page_height);
  return report;
}

}  // namespace

// The order of the members matters here: width() reads report_, and no_sums() reads columns_, so
// both must be built before what uses them.
TableReport::TableReport(Context& context, std::string title, std::vector<ReportColumn> columns, Paper paper)
    : report_(blank_page(std::move(title), paper)),
      columns_(std::move(columns), width()),
      company_(context.glo.encabezado_rpt.get()),
      group_sums_(no_sums()),
      sums_(no_sums()) {
  const Letterhead letterhead = load_letterhead(context);
  // The letterhead's name stands in only when the host set no heading; a later call to company()
  // replaces either.
  if (company_.empty()) company_ = letterhead.name;
  caveat_ = letterhead.caveat;
}

bool TableReport::has_sums() const { return !std::ranges::all_of(sums_, &Value::is_null); }

Values TableReport::no_sums() const {
  Values sums;
  for (const ReportColumn& column : columns_.all()) sums.push_back(column.kind == ReportColumn::summed ? 0 : Value{});
  return sums;
}

void TableReport::group(std::string title) {
  close_group();
  group_ = std::move(title);
}

// There must be no more cells than columns, because the sums are indexed by cell. Rows before the
// first group count only in the final sums.
void TableReport::row(const Values& cells) {
  // A group's title shares the band of its first row, so that it is never left alone at the foot of a page.
  ui::Band& band = report_.rows.emplace_back();
  if (group_ && !group_has_rows_) Pen(band, 1, 1, width() - 1).text(*group_, {.points = 9, .bold = true});
  group_has_rows_ = true;
  append(band, columns_.row(cells));

  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (sums_[i].is_null()) continue;
    sums_[i] = sums_[i].decimal() + cells[i].decimal();
    group_sums_[i] = group_sums_[i].decimal() + cells[i].decimal();
  }
}

// A group that got no rows leaves neither title nor total. The group's sums restart from zero,
// while the list's sums run on.
void TableReport::close_group() {
  if (group_ && group_has_rows_ && has_sums()) {
    ui::Band& band = report_.rows.emplace_back();
    Pen(band, 0, 0, width()).rule();
    append(band, columns_.total("Total " + *group_, group_sums_));
    band.height += 2;
  }
  group_has_rows_ = false;
  group_sums_ = no_sums();
}

void TableReport::total(const std::string& label, const Values& last_cells) {
  append(own_totals_, columns_.total(label, last_cells));
}

ui::Band TableReport::page_header() const {
  const int half = width() / 2;
  const TextStyle right{.align = ui::Align::right};
  ui::Band band;
  Pen(band, 0, 0, half).text(company_, {.points = 10, .bold = true}).text(report_.title, {.points = 12, .bold = true});
  Pen filters(band, half, 0, width() - half);
  filters.text("Fecha Emisión: " + show(issued_, "d6"), right).skip(2);
  for (const std::string& line : filters_) filters.text(line, right);
  band.height += 1;
  append(band, columns_.headings());
  return band;
}

ui::Report TableReport::finish() {
  close_group();
  // Lines given through total() replace the automatic one; they are not added to it.
  if (own_totals_.items.empty() && has_sums()) total("TOTALES:", sums_);
  if (!own_totals_.items.empty()) {
    Pen(report_.totals, 0, 1, width()).rule();
    append(report_.totals, own_totals_);
  }
  report_.page_header = page_header();
  report_.page_footer = page_footer(width(), caveat_, "Nro.Hoja: {page}");
  // The report is moved out, so finish() is the last call on a list.
  return std::move(report_);
}

}  // namespace zelvor::suite
