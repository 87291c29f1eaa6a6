/*
 * Turns plan lines, each a number of instalments at one percentage, into dated and priced
 * instalments. Edits go through the editor, which ends each with a fresh total, base included, and
 * generate takes that total as its gate. It then spreads the due dates over the lines in order,
 * asks the caller's quote for the amounts, and replaces the stored instalments once every amount
 * has passed.
 */
#include "sales/contracts/plan.h"

#include "runtime/concat.h"

namespace zelvor::sales {
namespace {

const Decimal most_total = 100.01_d;
const Decimal most_instalment = 9999999.99_d;

Decimal linestotal(const std::vector<PlanLine>& lines) {
  Decimal sum;
  for (const PlanLine& line : lines) sum = sum + Decimal(line.cantidad) * line.porcentaje;
  return sum;
}

bool forces_due_day(const PlanDates& dates) {
  return dates.due_day > 0 && (dates.interval == 30 || dates.interval == 31);
}

}  // namespace

std::vector<Date> due_dates(const PlanDates& dates, int count) {
  std::vector<Date> result;
  Date due = dates.first;
  for (int n = 1; n <= count; ++n) {
    if (n > 1) {
      const Date previous = due;
      due = due + dates.interval;
      if (forces_due_day(dates)) {
        due = Date(due.year(), due.month(), dates.due_day);
        // 1 March plus 30 days is 31 March, which day 1 pulls back to 1 March, so it moves to 1
        // April. After 1 December the month handed over is 13, which Date has to carry into
        // January.
        if (due <= previous) due = Date(previous.year(), previous.month() + 1, dates.due_day);
      }
    }
    result.push_back(due);
  }
  return result;
}

void PlanEditor::recompute() { total = options_.base + linestotal(lines); }

std::optional<PlanRefusal> PlanEditor::refuse_beyond_100(const Decimal& sum) const {
  if (sum <= most_total) return std::nullopt;
  return PlanRefusal{concat("Porcentaje a liquidar: ", sum.to_string(2), " es mayor al 100%")};
}

std::optional<PlanRefusal> PlanEditor::add(int cantidad, const Decimal& porcentaje) {
  if (options_.recomputes_before_adding) recompute();
  const PlanPercent share = porcentaje;
  if (auto refusal = refuse_beyond_100(Decimal(cantidad) * share + total)) return refusal;
  if (cantidad > 0 && share.sign() > 0) lines.push_back({cantidad, share});
  recompute();
  return std::nullopt;
}

void PlanEditor::remove(int index) {
  if (index < 0 || index >= std::ssize(lines)) return;
  lines.erase(lines.begin() + index);
  recompute();
}

std::optional<PlanRefusal> PlanEditor::complete_to_100() {
  recompute();
  if (auto refusal = refuse_beyond_100(total)) return refusal;
  const Decimal missing = Decimal(100) - total;
  // 99.99 gains one instalment of 0.01; at 100 or 100.01 nothing is added and nothing is refused.
  if (missing.sign() > 0) lines.push_back({1, missing});
  recompute();
  return std::nullopt;
}

void PlanEditor::load(std::vector<PlanLine> loaded) {
  lines = std::move(loaded);
  recompute();
}

std::optional<PlanRefusal> PlanEditor::generate(const PlanDates& dates, const PlanQuote& quote) {
  if (total.value() != Decimal(100)) {
    return PlanRefusal{.text = "El porcentaje acumulado debe ser igual al 100%", .icon = ui::Icon::warning};
  }
  // Each note takes the date of its instalment.
  if (dates.first.empty()) return PlanRefusal{.text = "Debe ingresar la Fecha 1er.Vto.", .icon = ui::Icon::warning};
  int count = 0;
  // Negative counts add nothing, just as the loop below skips them, so dates_of has exactly one
  // date per instalment made.
  for (const PlanLine& line : lines) count += std::max(line.cantidad, 0);
  const std::vector<Date> dates_of = due_dates(dates, count);

  std::vector<PlanInstalment> made;
  for (const PlanLine& line : lines) {
    for (int n = 0; n < line.cantidad; ++n) {
      const int cuota = static_cast<int>(made.size()) + 1;
      made.push_back({.cuota = cuota, .fecha = dates_of[cuota - 1], .porcentaje = line.porcentaje});
    }
  }
  const std::vector<Money> amounts = quote(made);
  Money sum;
  for (std::size_t index = 0; index < made.size(); ++index) {
    const Money& amount = amounts.at(index);
    // Tested before the assignment below, since importe cannot hold more.
    if (amount.abs() > most_instalment) {
      return PlanRefusal{concat("El importe de la cuota ", made[index].cuota,
                                " supera el máximo de una cuota (9.999.999,99): divida el plan en más cuotas.")};
    }
    made[index].importe = amount;
    sum += amount;
  }
  instalments = std::move(made);
  importe_total = sum;
  return std::nullopt;
}

}  // namespace zelvor::sales
