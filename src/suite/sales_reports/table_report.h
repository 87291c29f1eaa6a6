#pragma once

#include <optional>
#include <string>
#include <vector>

#include "suite/sales_reports/bands.h"

namespace zelvor::suite {

class Context;

// A list on A4 paper: the company, a title and the filters over a table, its totals, and numbered pages.
//
//   TableReport list(context, "SALDOS",
//                    {{"Fecha", 20, "d6"}, {"Cliente"}, {"Saldo", 30, "n-17.2", ReportColumn::summed}});
//   list.filter("Hasta: " + show(hasta, "d6"));
//   list.group("Pesos");
//   list.row({cbt.fecha_d, cbt.destinatario, cbt.saldo});
//   context.screen.print({list.finish()});
//
// The columns have 190 mm upright and 277 mm sideways. A date needs 18 mm, an amount in the millions 24.
class TableReport {
 public:
  enum Paper { upright, sideways };

  TableReport(Context& context, std::string title, std::vector<ReportColumn> columns, Paper paper = upright);

  // In place of the report heading that the host set, and of today.
  void company(std::string name) { company_ = std::move(name); }
  void issued(Date date) { issued_ = date; }
  // A line that says which rows these are, at the right of the title and below.
  void filter(std::string line) { filters_.push_back(std::move(line)); }

  // The rows that follow go under this title, and end in the sums of the summed columns.
  void group(std::string title);
  void row(const Values& cells);
  bool empty() const { return report_.rows.empty(); }
  // A line of totals that the caller worked out, for the last columns; Value{} is a blank. Without any such line the
  // list ends in the sums of its summed columns.
  void total(const std::string& label, const Values& last_cells = {});

  ui::Report finish();

 private:
  int width() const { return report_.page_width - 2 * report_.margin; }
  bool has_sums() const;
  Values no_sums() const;
  void close_group();
  ui::Band page_header() const;

  ui::Report report_;
  ReportColumns columns_;
  std::string company_;
  std::string caveat_;
  Date issued_ = today();
  std::vector<std::string> filters_;

  std::optional<std::string> group_;
  bool group_has_rows_ = false;
  Values group_sums_;
  Values sums_;
  ui::Band own_totals_;
};

}  // namespace zelvor::suite
