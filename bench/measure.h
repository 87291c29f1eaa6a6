#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor::bench {

struct Measure {
  std::string what;
  double amount = 0;
  std::string unit = "ms";
};

// A figure is the first over the second.
struct Ratio {
  Measure measured;
  Measure reference;
};

// To standard error, with the seconds that the run has taken.
void progress(std::string_view text);

double milliseconds(const std::function<void()>& work);
double median(std::vector<double> amounts);

struct Trial {
  std::string what;
  // Does the thing once, and answers its measure.
  std::function<double()> run;
  std::string unit = "ms";
};

// The medians of two trials that take turns, so that whatever else loads the machine weighs on both alike.
Ratio compare(int repetitions, const Trial& measured, const Trial& reference);

}  // namespace zelvor::bench
