#include "bench/tryton_pairing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/errors.h"

namespace zelvor::bench {
namespace {

using ::testing::HasSubstr;

// Three turns, the medians of each measure in different turns: Tryton's whole chain is some twice its steps that
// commit, and our whole chain some ten times our saves, so that a figure that set the whole chain against the saves
// would be some twenty times too high.
const std::vector<TrytonChain> theirs{
    {.whole = {4000, 3600}, .server = {3500, 3200}, .commits = {2000, 1800}},
    {.whole = {4400, 3900}, .server = {3900, 3500}, .commits = {2600, 2500}},
    {.whole = {3900, 3500}, .server = {3400, 3100}, .commits = {1900, 1700}},
};
const std::vector<ChainHere> ours{
    {.saves = {60, 12}, .whole = {125, 82}},
    {.saves = {300, 30}, .whole = {400, 90}},
    {.saves = {55, 11}, .whole = {120, 80}},
};

TEST(TrytonPairing, SetsItsCommitsAgainstOurSavesByTheProcessorAndTellsTheWholeChainsBeside) {
  const Ratio ratio = pair_chains(theirs, ours, 3.1, 4.3);
  EXPECT_DOUBLE_EQ(ratio.measured.amount, 1800);
  EXPECT_DOUBLE_EQ(ratio.reference.amount, 12);
  EXPECT_THAT(ratio.rows, HasSubstr("its steps that commit / our four saves from \"Aceptar\": 2000.00 / 60.00 ms (33.3 "
                                    "times), the processor 1800.00 / 12.00 ms (150.0 times)"));
  EXPECT_THAT(ratio.rows, HasSubstr("its whole chain through its client / ours from the first key: 4000.00 / 125.00 ms "
                                    "(32.0 times), the processor 3600.00 / 82.00 ms (43.9 times)"));
  EXPECT_THAT(ratio.rows, HasSubstr("its server 3500.00 ms (the processor 3200.00)"));
  EXPECT_THAT(ratio.rows, HasSubstr("its client the rest (the processor 400.00)"));
  EXPECT_THAT(ratio.rows, HasSubstr("the machine's load 3.1 at the start and 4.3 at the end"));
}

TEST(TrytonPairing, RefusesChainsThatDoNotPair) {
  EXPECT_THROW(pair_chains(theirs, {ours.begin(), ours.end() - 1}, 0, 0), Error);
  EXPECT_THROW(pair_chains({}, {}, 0, 0), Error);
}

}  // namespace
}  // namespace zelvor::bench
