/*
 * Turns the times of Tryton's chains and of this program's into one figure and a text beside it.
 * Each measure is first reduced to its median over the chains, and those medians are then set
 * against each other, Tryton's first. The figure holds only processor times; the wall times, the
 * whole chains and the machine's load go into the text.
 */
#include "tryton_pairing.h"

#include <fmt/core.h>

#include "runtime/errors.h"

namespace zelvor::bench {
namespace {

// The two medians are taken apart, so they may come from different chains: walls of 10, 12 and 30
// with processors of 9, 5 and 7 give 12 and 7. The member pointer lets one function serve both
// kinds of chain.
template <typename Chain>
Spent median_of(const std::vector<Chain>& chains, Spent Chain::*measure) {
  std::vector<double> walls;
  std::vector<double> processors;
  for (const Chain& chain : chains) {
    walls.push_back((chain.*measure).wall);
    processors.push_back((chain.*measure).processor);
  }
  return {median(walls), median(processors)};
}

// The times are theirs over ours: 40 ms against 10 ms reads as 4.0 times, so above 1 this program
// is the faster.
std::string pairing(std::string_view what, const Spent& theirs, const Spent& ours) {
  return fmt::format("    {}: {:.2f} / {:.2f} ms ({:.1f} times), the processor {:.2f} / {:.2f} ms ({:.1f} times)\n",
                     what, theirs.wall, ours.wall, theirs.wall / ours.wall, theirs.processor, ours.processor,
                     theirs.processor / ours.processor);
}

}  // namespace

Ratio pair_chains(const std::vector<TrytonChain>& theirs, const std::vector<ChainHere>& ours, double load_at_start,
                  double load_at_end) {
  // The text gives one number of chains for both sides, so the sizes must match, and a median
  // needs at least one.
  if (theirs.empty() || theirs.size() != ours.size()) throw Error("Tryton's chains and ours do not pair");
  const Spent commits = median_of(theirs, &TrytonChain::commits);
  const Spent server = median_of(theirs, &TrytonChain::server);
  const Spent whole = median_of(theirs, &TrytonChain::whole);
  const Spent saves = median_of(ours, &ChainHere::saves);
  const Spent here = median_of(ours, &ChainHere::whole);
  std::string told = fmt::format(
      "  Tryton over this program, the medians of {} chains each in turns, the machine's load {:.1f} at the start and "
      "{:.1f} at the end:\n",
      theirs.size(), load_at_start, load_at_end);
  told += pairing("its steps that commit / our four saves from \"Aceptar\"", commits, saves);
  told += pairing("its whole chain through its client / ours from the first key", whole, here);
  // The client's processor time is what remains of the whole after the server's, a difference of
  // two medians and not the median of the differences.
  told += fmt::format(
      "  Tryton's whole chain: its server {:.2f} ms (the processor {:.2f}), the lines' on_change calls among them; "
      "its client the rest (the processor {:.2f}); its database a library in the same process\n",
      server.wall, server.processor, whole.processor - server.processor);
  return {{"of the processor for Tryton's steps that commit", commits.processor},
          {"for our four saves, each from \"Aceptar\" (its wall time above)", saves.processor},
          told};
}

}  // namespace zelvor::bench
