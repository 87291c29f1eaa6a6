#pragma once

#include <iterator>
#include <numeric>
#include <random>
#include <vector>

namespace zelvor::testing {

// Chance that a seed repeats with any standard library, which the standard distributions do not promise.
class Dice {
 public:
  explicit Dice(unsigned seed) : generator_(seed) {}

  // From 0 to limit - 1.
  int below(int limit) { return static_cast<int>(generator_() % static_cast<unsigned>(limit)); }
  int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }
  bool percent(int chance) { return below(100) < chance; }

  template <class Choices>
  auto one_of(const Choices& choices) {
    return std::data(choices)[below(static_cast<int>(std::size(choices)))];
  }
  template <class T>
  T one_of(std::initializer_list<T> choices) {
    return one_of<std::initializer_list<T>>(choices);
  }

  // A place among the weights, as likely as its weight; -1 when all are 0.
  int by_weight(const std::vector<int>& weights) {
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    if (total == 0) return -1;
    int place = 0;
    for (int rest = below(total); rest >= weights[place]; ++place) rest -= weights[place];
    return place;
  }

 private:
  std::mt19937 generator_;
};

}  // namespace zelvor::testing
