#include "measure.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>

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

}  // namespace zelvor::bench
