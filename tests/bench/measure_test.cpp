#include "bench/measure.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "runtime/errors.h"

namespace zelvor::bench {
namespace {

// Work of 30 ms whatever its size and `per_row` ms a row more, taken in rounds of the three sizes, each run at the
// speed that `slowed` gives it (1 or 2: the machine's two speeds).
struct Rounds {
  Sample few{30};
  Sample middle{165};
  Sample many{300};

  Rounds(const std::function<double(int rows)>& cost, const std::vector<std::array<double, 3>>& slowed) {
    for (const auto& speeds : slowed) {
      for (std::size_t size = 0; size < 3; ++size) {
        Sample& sample = size == 0 ? few : size == 1 ? middle : many;
        sample.runs.push_back({.rows = 14.0 * sample.rows, .milliseconds = cost(sample.rows) * speeds.at(size)});
      }
    }
  }
  double figure() const {
    const Ratio ratio = slopes(few, middle, many, "a line");
    return ratio.measured.amount / ratio.reference.amount;
  }
};

TEST(Slopes, AreTheRoundsMedianWhereTheMachinesSpeedChangesAndStillSeeACostThatGrows) {
  const auto linear = [](int rows) { return 30 + 0.9 * rows; };
  const auto squared = [](int rows) { return 30 + 0.9 * rows + 0.003 * rows * rows; };
  // As a whole run gave it: the largest size slow in four rounds of seven, the middle one in two of them, so that
  // each size's median fell on a different speed (by the medians a steady cost would give 3.47).
  const std::vector<std::array<double, 3>> as_measured{{1, 2, 2}, {1, 2, 2}, {1, 1, 2}, {1, 1, 2},
                                                       {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  const std::vector<std::array<double, 3>> steady(7, {1, 1, 1});
  const std::vector<std::array<double, 3>> all_slow(7, {2, 2, 2});
  struct Case {
    const char* what;
    std::function<double(int)> cost;
    std::vector<std::array<double, 3>> speeds;
    double least;
    double most;
  };
  for (const Case& each : {Case{"a steady cost, steady machine", linear, steady, 0.99, 1.01},
                           Case{"a steady cost, the machine at half speed", linear, all_slow, 0.99, 1.01},
                           Case{"a steady cost, the speeds as measured", linear, as_measured, 0.99, 1.01},
                           Case{"a cost that grows, steady machine", squared, steady, 1.5, 1.6},
                           Case{"a cost that grows, the speeds as measured", squared, as_measured, 1.5, 1.6}}) {
    const double figure = Rounds(each.cost, each.speeds).figure();
    EXPECT_GE(figure, each.least) << each.what;
    EXPECT_LE(figure, each.most) << each.what;
  }
}

TEST(Slopes, TellTheEnginesRowsARowAndRefuseRoundsThatDoNotPair) {
  Rounds rounds([](int rows) { return 30 + 0.9 * rows; }, std::vector<std::array<double, 3>>(5, {1, 1, 1}));
  EXPECT_NE(slopes(rounds.few, rounds.middle, rounds.many, "a line")
                .rows.find("rows read a line: 14.00 from 30 to 165, 14.00 from 165 to 300 (a ratio of 1.00)"),
            std::string::npos);
  rounds.many.runs.pop_back();
  EXPECT_THROW(slopes(rounds.few, rounds.middle, rounds.many, "a line"), Error);
}

}  // namespace
}  // namespace zelvor::bench
