#pragma once

#include <functional>
#include <map>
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
  // For a save over its floor, what the saves wrote against the rows that they have to write, told beside the figure;
  // and what they wrote beyond those, which fails the figure whatever the ratio.
  std::string rows;
  std::string fault;
};

// To standard error, with the seconds that the run has taken.
void progress(std::string_view text);

double milliseconds(const std::function<void()>& work);
double median(std::vector<double> amounts);

// The processor's time of the whole process so far, all its threads (the embedded engine's among them), in ms.
double processor_milliseconds();

// A piece of work's time, and the processor's time of the process that did it meanwhile, in ms.
struct Spent {
  double wall = 0;
  double processor = 0;

  Spent& operator+=(const Spent& more) {
    wall += more.wall;
    processor += more.processor;
    return *this;
  }
};
Spent spent(const std::function<void()>& work);

// The machine's load over the last minute, as the kernel counts it: the processes running or waiting to run.
double machine_load();

struct Trial {
  std::string what;
  // Does the thing once, and answers its measure.
  std::function<double()> run;
  std::string unit = "ms";
};

// The medians of two trials that take turns, so that whatever else loads the machine weighs on both alike.
Ratio compare(int repetitions, const Trial& measured, const Trial& reference);

// What a piece of work cost the engine (the table rows it read, the pages it fetched from the cache and those it
// wrote), and its time.
struct Counts {
  double rows = 0;
  double fetches = 0;
  double writes = 0;
  double milliseconds = 0;
};

// One piece of work done on so many rows, once a round.
struct Sample {
  int rows = 0;
  std::vector<Counts> runs;
};

// The time that each row adds from the middle sample to the largest, over the time that each adds from the smallest to
// the middle. What the work costs whatever its size cancels out: a cost per row that stays the same gives one, and one
// that grows with the rows more (three, where it grows in proportion and the smallest sample is next to nothing).
//
// The samples are taken in rounds, the three sizes one right after the other, and the figure is the median of the
// rounds' ratios. This machine runs the same work at one of two speeds, for seconds at a time: the medians of each
// size fell on either speed by chance and set the figure anywhere from 0,7 to 1,8 from one run to the next, and the
// least of each did as badly under load, where the longest size seldom ran whole at the faster speed. A round sets
// three times taken at the same moment side by side. The rows read and pages fetched for a row, which do not depend on
// the machine, are told beside the figure with their own ratio.
Ratio slopes(const Sample& few, const Sample& middle, const Sample& many, std::string_view row);

// The same for work on `fewest` rows, on `most` and half way, in rounds. With `tries`, each round takes the three sizes
// so many times over, one after the other, and keeps the quickest of each: where the machine's speed changes from one
// run to the next, a run held up in the middle size sets the round's ratio far below one and one held up in the
// largest far above it, and the median of such rounds falls on either.
Ratio slopes(int repetitions, int fewest, int most, const std::function<Counts(int rows)>& run, std::string_view row,
             int tries = 1);

// Times of named steps, each taken several times.
using Steps = std::map<std::string, std::vector<double>>;

// Of the steps taken in both, by their medians, the one that the measured take longest to do over the reference, among
// those that take the reference at least `shortest` ms: below that a step's time is the clock's and the machine's.
// Lists the steps that grew most.
Ratio grown_most(const Steps& measured, const Steps& reference, double shortest);

// The same for steps taken in strict turns, the n-th time of a step in the one right beside its n-th in the other: a
// step's growth is the median of the ratios of its turns. Where the machine's speed changes from one moment to the
// next (a step took some 19 ms or some 30 ms, whichever the company), the median of each side's times falls on either
// mode by chance; each turn's ratio sets two times taken under the same load side by side.
Ratio grown_most_by_turns(const Steps& measured, const Steps& reference, double shortest);

}  // namespace zelvor::bench
