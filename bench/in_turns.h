#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "company.h"
#include "measure.h"
#include "workstation.h"

namespace zelvor::bench {

// Steps taken in strict turns in the two companies: each in one and right after in the other, the first of the two
// changing from turn to turn, so that whatever loads the machine weighs on both alike, and set against each other
// turn by turn (grown_most_by_turns).
class InTurns {
 public:
  InTurns(const Company& large, const Company& small) : large_(large), small_(small) {}

  // The workstations of the turn, one on each company in the turn's order, each brought where the steps start.
  using Workstations = std::array<std::unique_ptr<Workstation>, 2>;
  Workstations open(const std::function<void(Workstation&)>& bring) const;
  // Whether the workstation at that place of the turn's is the large company's.
  bool large(std::size_t side) const { return side == first_; }
  // The step in each, its times kept but in a turn not kept.
  void take(const std::string& step, const Workstations& workstations, const std::function<void(Workstation&)>& action);
  // The same for a step that answers its own time, as the slowest of some keys, told whether it is the large
  // company's.
  void take_timed(const std::string& step, const Workstations& workstations,
                  const std::function<double(Workstation&, bool large)>& timed);
  // The same for a step taken by what the caller keeps for each company from turn to turn, as a clerk who saves a
  // voucher with each: told whether it is the large company's, in the turn's order.
  void take_timed(const std::string& step, const std::function<double(bool large)>& timed);
  // That step over so many turns, each kept.
  void take_turns(int turns, const std::string& step, const std::function<double(bool large)>& timed) {
    for (int turn = 0; turn < turns; ++turn) {
      take_timed(step, timed);
      next_turn();
    }
  }
  void next_turn(bool kept = true) {
    first_ = 1 - first_;
    kept_ = kept;
  }
  // The same on the workstations of the last turn, set in the next one's order: their connections keep the pages
  // that they have read.
  void next_turn(Workstations& workstations, bool kept = true) {
    next_turn(kept);
    std::swap(workstations.front(), workstations.back());
  }
  Ratio grown_most(double shortest) const { return grown_most_by_turns(in_large_, in_small_, shortest); }

 private:
  const Company& large_;
  const Company& small_;
  std::size_t first_ = 0;
  bool kept_ = true;
  Steps in_large_;
  Steps in_small_;
};

}  // namespace zelvor::bench
