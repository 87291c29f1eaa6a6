#include "measure.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>

#include "runtime/errors.h"

namespace zelvor::bench {
namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point started = Clock::now();

}  // namespace

void progress(std::string_view text) {
  fmt::print(stderr, "[{:3.0f} s] {}\n", std::chrono::duration<double>(Clock::now() - started).count(), text);
}

double milliseconds(const std::function<void()>& work) {
  const Clock::time_point start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> amounts) {
  std::ranges::sort(amounts);
  return amounts.at(amounts.size() / 2);
}

Ratio compare(int repetitions, const Trial& measured, const Trial& reference) {
  std::vector<double> measures;
  std::vector<double> references;
  for (int i = 0; i < repetitions; ++i) {
    measures.push_back(measured.run());
    references.push_back(reference.run());
  }
  return {{measured.what, median(measures), measured.unit}, {reference.what, median(references), reference.unit}};
}

Ratio grown_most(const Steps& measured, const Steps& reference, double shortest) {
  std::vector<Ratio> grown;
  for (const auto& [what, times] : measured) {
    const auto other = reference.find(what);
    if (other == reference.end() || median(other->second) < shortest) continue;
    grown.push_back({{what, median(times)}, {what, median(other->second)}});
  }
  if (grown.empty()) throw Error("No step was measured in both");
  const auto growth = [](const Ratio& ratio) { return ratio.measured.amount / ratio.reference.amount; };
  std::ranges::sort(grown, std::greater(), growth);
  for (std::size_t i = 0; i < std::min<std::size_t>(grown.size(), 8); ++i) {
    progress(fmt::format("{:6.2f} {:8.2f} / {:8.2f} ms {}", growth(grown[i]), grown[i].measured.amount,
                         grown[i].reference.amount, grown[i].measured.what));
  }
  return grown.front();
}

Ratio grown_most_by_turns(const Steps& measured, const Steps& reference, double shortest) {
  struct Growth {
    std::string what;
    double ratio;
    double measured;
    double reference;
  };
  std::vector<Growth> grown;
  for (const auto& [what, times] : measured) {
    const auto other = reference.find(what);
    if (other == reference.end() || median(other->second) < shortest) continue;
    if (other->second.size() != times.size()) throw Error(fmt::format("The turns of {} do not pair", what));
    std::vector<double> ratios;
    for (std::size_t turn = 0; turn < times.size(); ++turn) ratios.push_back(times[turn] / other->second[turn]);
    grown.push_back({what, median(ratios), median(times), median(other->second)});
  }
  if (grown.empty()) throw Error("No step was measured in both");
  std::ranges::sort(grown, std::greater(), &Growth::ratio);
  for (std::size_t i = 0; i < std::min<std::size_t>(grown.size(), 8); ++i) {
    progress(fmt::format("{:6.2f} {:8.2f} / {:8.2f} ms {} (the medians of each)", grown[i].ratio, grown[i].measured,
                         grown[i].reference, grown[i].what));
  }
  const Growth& most = grown.front();
  return {{fmt::format("{}, the median of its turns' ratios (medians {:.2f} / {:.2f} ms)", most.what, most.measured,
                       most.reference),
           most.ratio, "times"},
          {"the same step in the small company", 1, "times"}};
}

Ratio slopes(const Sample& few, const Sample& middle, const Sample& many, std::string_view row) {
  const auto added = [&](const Sample& from, const Sample& to) {
    return fmt::format("{} from {} to {}", row, from.rows, to.rows);
  };
  const auto per_row = [](const Sample& from, const Sample& to) {
    return (median(to.times) - median(from.times)) / (to.rows - from.rows);
  };
  return {{added(middle, many), per_row(middle, many)}, {added(few, middle), per_row(few, middle)}};
}

Ratio slopes(int repetitions, int fewest, int most, const std::function<double(int rows)>& run, std::string_view row) {
  Sample few{fewest};
  Sample middle{(fewest + most) / 2};
  Sample many{most};
  for (int i = 0; i < repetitions; ++i) {
    for (Sample* sample : {&many, &few, &middle}) sample->times.push_back(run(sample->rows));
  }
  return slopes(few, middle, many, row);
}

}  // namespace zelvor::bench
