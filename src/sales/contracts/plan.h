#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "ui/state.h"

// A contract's plan: how many instalments of which share, and the dated instalments made from it. The plan form and
// the regeneration of a plan edit it alike; where they differ, the difference is an option.
namespace zelvor::sales {

using PlanPercent = Fixed<7, 2>;
// An instalment holds at most 9 999 999.99.
using InstalmentAmount = Fixed<9, 2>;

struct PlanLine {
  int cantidad = 0;
  PlanPercent porcentaje;

  bool operator==(const PlanLine&) const = default;
};

struct PlanInstalment {
  int cuota = 0;
  Date fecha;
  PlanPercent porcentaje;
  InstalmentAmount importe;

  bool operator==(const PlanInstalment&) const = default;
};

// Why the plan was left as it was.
struct PlanRefusal {
  std::string text;
  std::string title = "ATENCION:";
  ui::Icon icon = ui::Icon::stop;
};

// When the instalments fall: the first on the first due date, each later one `interval` days after the one before.
// With an interval of 30 or 31 days a later one moves to day `due_day` of its month, and to that day of the next month
// when that would not fall after the one before. A day that the month lacks carries over into the next month, as
// 31 February is 3 March; so a month can be left without an instalment. A due day of 0 forces none.
struct PlanDates {
  Date first;
  int interval = 0;
  int due_day = 0;
};

// What the notes of the dated instalments come to, in their order: the amounts at which they are quoted.
using PlanQuote = std::function<std::vector<Money>(const std::vector<PlanInstalment>&)>;

// Where the plan forms differ.
struct PlanOptions {
  // The total starts from a share of the contract that is not planned again.
  PlanPercent base;
  // The total is recomputed before a line is added, as the base may have changed since.
  bool recomputes_before_adding = false;
};

class PlanEditor {
 public:
  PlanEditor() = default;
  explicit PlanEditor(PlanOptions options) : options_(options) {}

  // A line counts only when its number of instalments and its percentage are both above 0, and only while the total
  // stays at or below 100.01.
  std::optional<PlanRefusal> add(int cantidad, const Decimal& porcentaje);
  // The line at `index`, from 0.
  void remove(int index);
  // A single instalment of what is missing to 100.
  std::optional<PlanRefusal> complete_to_100();
  // The lines of a payment condition stand in place of those there were, whatever they add up to.
  void load(std::vector<PlanLine> loaded);
  // Makes the instalments, each quoted at what `quote` says that its note comes to. Refused unless the total is
  // exactly 100, or when an instalment would go beyond what one holds; the instalments are then as they were.
  std::optional<PlanRefusal> generate(const PlanDates& dates, const PlanQuote& quote);

  void set_base(const Decimal& base) { options_.base = base; }
  void recompute();

  // Shown as they are; changed only through the editor.
  std::vector<PlanLine> lines;
  std::vector<PlanInstalment> instalments;
  // "% Total": the base and every line's instalments times its percentage.
  PlanPercent total;
  // What the instalments come to.
  Money importe_total;

 private:
  std::optional<PlanRefusal> refuse_beyond_100(const Decimal& sum) const;

  PlanOptions options_;
};

// The due dates of `count` instalments.
std::vector<Date> due_dates(const PlanDates& dates, int count);

}  // namespace zelvor::sales
