/*
 * Runs a step once in each company, in the order that first_ sets, and files the times by step
 * name; each way of taking a step ends in the last function here, the one place where kept_ is
 * read.
 */
#include "in_turns.h"

#include "engine_counts.h"

namespace zelvor::bench {

InTurns::Workstations InTurns::open(const std::function<void(Workstation&)>& bring) const {
  Workstations workstations;
  for (std::size_t side = 0; side < workstations.size(); ++side) {
    workstations.at(side) = std::make_unique<Workstation>(large(side) ? large_ : small_);
    bring(*workstations.at(side));
  }
  return workstations;
}

void InTurns::take(const std::string& step, const Workstations& workstations,
                   const std::function<void(Workstation&)>& action) {
  take_timed(step, workstations, [&](Workstation& workstation, bool large) {
    // The suffix only labels the counts; the time is filed under the bare step, so that both
    // companies' lists share one key.
    return counted(step + (large ? " (large)" : " (small)"), [&] { action(workstation); }).milliseconds;
  });
}

// With first_ at 1, side 0 is the small company and takes workstation 1 - 1 = 0, and side 1 the
// large one and takes workstation 1.
void InTurns::take_timed(const std::string& step, const Workstations& workstations,
                         const std::function<double(Workstation&, bool large)>& timed) {
  // Each workstation stands at its company's place in the turn, as `open` and `next_turn` keep them.
  take_timed(step, [&](bool large) { return timed(*workstations.at(large ? first_ : 1 - first_), large); });
}

void InTurns::take_timed(const std::string& step, const std::function<double(bool large)>& timed) {
  for (std::size_t side = 0; side < 2; ++side) {
    const double time = timed(large(side));
    // In a turn not kept the step has still run in full, and only its time is dropped, for both
    // companies alike, so that their lists stay paired by index.
    if (kept_) (large(side) ? in_large_ : in_small_)[step].push_back(time);
  }
}

}  // namespace zelvor::bench
