#include "sales/contracts/plan.h"

#include <gtest/gtest.h>

#include "runtime/concat.h"

namespace zelvor::testing {
namespace {

using sales::PlanDates;
using sales::PlanEditor;

std::string dates_of(const PlanDates& dates, int count) {
  std::string text;
  for (const Date date : sales::due_dates(dates, count)) text += (text.empty() ? "" : " ") + date.to_string();
  return text;
}

// A quote of each instalment at its share of `total`, rounded on its own.
sales::PlanQuote shares_of(const Decimal& total) {
  return [total](const std::vector<sales::PlanInstalment>& instalments) {
    std::vector<Money> amounts;
    for (const sales::PlanInstalment& instalment : instalments) amounts.push_back(instalment.porcentaje / 100 * total);
    return amounts;
  };
}

TEST(PlanDates, FollowTheIntervalAndTheDueDay) {
  struct Case {
    PlanDates dates;
    std::string expected;
  };
  const Case cases[] = {
      // The first falls on the first due date, whatever the day; the others move to the due day.
      {{Date(2025, 1, 15), 30, 10}, "2025-01-15 2025-02-10 2025-03-10 2025-04-10"},
      // 31 January and 30 days is 2 March, which moves to 31 March: February has none. 31 April is 1 May.
      {{Date(2025, 1, 31), 30, 31}, "2025-01-31 2025-03-31 2025-05-01 2025-05-31"},
      // Day 1 would bring 1 March back onto itself: it is 1 April.
      {{Date(2025, 2, 1), 30, 1}, "2025-02-01 2025-03-01 2025-04-01 2025-05-01"},
      {{Date(2025, 1, 10), 15, 5}, "2025-01-10 2025-01-25 2025-02-09 2025-02-24"},
      {{Date(2025, 1, 10), 0, 5}, "2025-01-10 2025-01-10 2025-01-10 2025-01-10"},
      {{Date(2025, 1, 10), 30, 0}, "2025-01-10 2025-02-09 2025-03-11 2025-04-10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(concat(c.dates.first.to_string(), " every ", c.dates.interval, " on ", c.dates.due_day));
    EXPECT_EQ(dates_of(c.dates, 4), c.expected);
  }
}

TEST(PlanEditor, AddsLinesWhileTheTotalStaysWithin100) {
  PlanEditor plan;
  EXPECT_FALSE(plan.add(3, 20));
  EXPECT_FALSE(plan.add(2, 20));
  EXPECT_EQ(plan.total.to_string(), "100.00");
  // Up to 100.01 passes, but does not generate.
  EXPECT_FALSE(plan.add(1, 0.01_d));
  EXPECT_EQ(plan.total.to_string(), "100.01");
  const auto refused = plan.add(1, 0.02_d);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "Porcentaje a liquidar: 100.03 es mayor al 100%");
  EXPECT_EQ(plan.generate({Date(2025, 1, 15), 30, 15}, shares_of(1000))->text,
            "El porcentaje acumulado debe ser igual al 100%");
  EXPECT_TRUE(plan.instalments.empty());

  plan.remove(2);
  // Its notes would be stored without a date.
  EXPECT_EQ(plan.generate({Date(), 30, 15}, shares_of(1000))->text, "Debe ingresar la Fecha 1er.Vto.");
  EXPECT_TRUE(plan.instalments.empty());
  EXPECT_FALSE(plan.generate({Date(2025, 1, 15), 30, 15}, shares_of(1000)));
  ASSERT_EQ(plan.instalments.size(), 5U);
  EXPECT_EQ(plan.instalments.back().cuota, 5);
  EXPECT_EQ(plan.instalments.back().importe.to_string(), "200.00");
  EXPECT_EQ(plan.importe_total.to_string(), "1000.00");
}

TEST(PlanEditor, CountsALineOnlyWhenBothItsNumbersAreAbove0) {
  PlanEditor plan;
  for (const auto& [cantidad, porcentaje] : {std::pair{0, Decimal(10)}, {2, Decimal(0)}, {-2, Decimal(-10)}}) {
    EXPECT_FALSE(plan.add(cantidad, porcentaje));
  }
  EXPECT_TRUE(plan.lines.empty());
  EXPECT_EQ(plan.total.to_string(), "0.00");
}

// The instalments are quoted at what their notes come to, and none may go beyond what one holds.
TEST(PlanEditor, QuotesEachInstalmentAndRefusesOneBeyondWhatItHolds) {
  PlanEditor plan;
  plan.add(3, 33.33_d);
  EXPECT_FALSE(plan.complete_to_100());
  EXPECT_EQ(plan.lines.back().porcentaje.to_string(), "0.01");
  EXPECT_FALSE(plan.complete_to_100());
  EXPECT_EQ(plan.lines.size(), 2U) << "nothing was missing";
  EXPECT_FALSE(plan.generate({Date(2025, 1, 15), 30, 15}, shares_of(100.05_d)));
  std::string amounts;
  for (const sales::PlanInstalment& instalment : plan.instalments) {
    amounts += (amounts.empty() ? "" : " ") + instalment.importe.to_string();
  }
  EXPECT_EQ(amounts, "33.35 33.35 33.35 0.01");
  EXPECT_EQ(plan.importe_total.to_string(), "100.06");
  const auto refused = plan.generate({Date(2025, 1, 15), 30, 15}, shares_of(40000000));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text,
            "El importe de la cuota 1 supera el máximo de una cuota (9.999.999,99): divida el plan en más cuotas.");
  EXPECT_EQ(plan.instalments.size(), 4U) << "the instalments stay as they were";
}

TEST(PlanEditor, StartsFromTheBaseOfARegeneratedPlan) {
  PlanEditor plan({.base = 40, .recomputes_before_adding = true});
  EXPECT_FALSE(plan.complete_to_100());
  EXPECT_EQ(plan.lines.back().porcentaje.to_string(), "60.00");
  EXPECT_EQ(plan.total.to_string(), "100.00");
  EXPECT_EQ(plan.add(1, 10)->text, "Porcentaje a liquidar: 110.00 es mayor al 100%");
  plan.remove(0);
  EXPECT_EQ(plan.total.to_string(), "40.00");
  plan.set_base(100.5_d);
  EXPECT_EQ(plan.complete_to_100()->text, "Porcentaje a liquidar: 100.50 es mayor al 100%");
}

}  // namespace
}  // namespace zelvor::testing
