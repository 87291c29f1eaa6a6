/*
 * Times work and turns the times into ratios that can be held to a limit. The clocks at the top
 * feed trials, named steps or samples of several sizes; median then settles each series, and
 * compare, the grown_most pair and slopes each answer a Ratio. Where a ratio is taken turn by
 * turn, the two series must have the same length and order, and the reference is given as 1 so
 * that dividing again changes nothing. Progress goes to standard error, apart from the results.
 */
#include "measure.h"

#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <optional>
#include <utility>

#include "runtime/errors.h"

namespace zelvor::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Set while the program's statics are initialized, so progress counts from the start of the run
// and not from its own first call.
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

// Adds the time spent in user code to that spent in the kernel on its behalf. Child processes are
// not counted.
double processor_milliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Seconds and microseconds to ms: 2 s and 500000 us give 2000 + 500 = 2500.
  const auto ms = [](const timeval& time) { return static_cast<double>(time.tv_sec) * 1e3 + time.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The processor is read outside the wall clock, so that reading it does not lengthen the wall
// time. With several threads at work the processor's time can exceed the wall's.
Spent spent(const std::function<void()>& work) {
  const double processor = processor_milliseconds();
  const double wall = milliseconds(work);
  return {wall, processor_milliseconds() - processor};
}

double machine_load() {
  // The first number in this file is the average over one minute. A file that cannot be opened
  // fails the read below too, and throws.
  std::ifstream loads("/proc/loadavg");
  double load = 0;
  if (!(loads >> load)) throw Error("The machine's load cannot be read");
  return load;
}

// Takes a copy, as sorting the caller's times would break the pairing by turns.
double median(std::vector<double> amounts) {
  std::ranges::sort(amounts);
  // An even count gives the upper of the two middle amounts, so {1, 2, 3, 4} gives 3. An empty
  // list makes at() throw.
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
    // Steps missing from the reference are passed over without a word. With a shortest of 5, a
    // step that went from 1 to 4 ms is left out too, though it grew fourfold.
    if (other == reference.end() || median(other->second) < shortest) continue;
    grown.push_back({{what, median(times)}, {what, median(other->second)}});
  }
  if (grown.empty()) throw Error("No step was measured in both");
  const auto growth = [](const Ratio& ratio) { return ratio.measured.amount / ratio.reference.amount; };
  std::ranges::sort(grown, std::greater(), growth);
  // Only the eight that grew most are told; the sort above puts the largest growth first, and that
  // one is the answer.
  for (std::size_t i = 0; i < std::min<std::size_t>(grown.size(), 8); ++i) {
    progress(fmt::format("{:6.2f} {:8.2f} / {:8.2f} ms {}", growth(grown[i]), grown[i].measured.amount,
                         grown[i].reference.amount, grown[i].measured.what));
  }
  return grown.front();
}

// With turns of {19, 30, 30} against {19, 19, 30} the ratios are 1, 1.58 and 1, whose median is 1,
// where grown_most would answer 30 / 19 = 1.58.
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
    // The loop below indexes both lists by the same turn, so a missing time would pair the wrong
    // turns or read past the end.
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
  // The ratio goes in as the amount over a reference of 1; the medians behind it are only told in
  // the text.
  return {{fmt::format("{}, the median of its turns' ratios (medians {:.2f} / {:.2f} ms)", most.what, most.measured,
                       most.reference),
           most.ratio, "times"},
          {"the same step in the small company", 1, "times"}};
}

// Each sample needs at least one round, and the three sizes must differ, since the slopes divide
// by the difference in rows. With 10, 30 and 50 rows taking 20, 40 and 80 ms, a row costs 20 / 20
// = 1 ms at first and 40 / 20 = 2 ms later, a ratio of 2. Another 100 ms on all three times would
// change nothing.
Ratio slopes(const Sample& few, const Sample& middle, const Sample& many, std::string_view row) {
  if (few.runs.size() != middle.runs.size() || middle.runs.size() != many.runs.size()) {
    throw Error(fmt::format("The rounds of {} do not pair", row));
  }
  // The engine's counts are the same run after run, but for a first run that reads what later ones find read.
  const auto median_of = [](const Sample& sample, double Counts::*count) {
    // The pointer to a member lets the one lambda serve for the times, the rows read and the page
    // fetches.
    std::vector<double> counts;
    for (const Counts& run : sample.runs) counts.push_back(run.*count);
    return median(counts);
  };
  const auto slope_of = [](double from, double to, const Sample& fewer, const Sample& more) {
    return (to - from) / (more.rows - fewer.rows);
  };
  const auto slopes_ratio = [&](double at_few, double at_middle, double at_many) {
    return slope_of(at_middle, at_many, middle, many) / slope_of(at_few, at_middle, few, middle);
  };
  std::vector<double> ratios;
  for (std::size_t round = 0; round < few.runs.size(); ++round) {
    ratios.push_back(
        slopes_ratio(few.runs[round].milliseconds, middle.runs[round].milliseconds, many.runs[round].milliseconds));
  }
  std::string counts;
  for (const Sample* sample : {&few, &middle, &many}) {
    counts += fmt::format("  at {}: median {:.1f} ms, least {:.1f} ms; {:.0f} rows read, {:.0f} page fetches\n",
                          sample->rows, median_of(*sample, &Counts::milliseconds),
                          std::ranges::min(sample->runs, {}, &Counts::milliseconds).milliseconds,
                          median_of(*sample, &Counts::rows), median_of(*sample, &Counts::fetches));
  }
  // These ratios are told for comparison and do not enter the figure, which rests on the times
  // alone.
  for (const auto& [what, count] :
       {std::pair{"rows read", &Counts::rows}, std::pair{"page fetches", &Counts::fetches}}) {
    const double at_few = median_of(few, count);
    const double at_middle = median_of(middle, count);
    const double at_many = median_of(many, count);
    counts += fmt::format("  {} {}: {:.2f} from {} to {}, {:.2f} from {} to {} (a ratio of {:.2f})\n", what, row,
                          slope_of(at_few, at_middle, few, middle), few.rows, middle.rows,
                          slope_of(at_middle, at_many, middle, many), middle.rows, many.rows,
                          slopes_ratio(at_few, at_middle, at_many));
  }
  // Also only told: the slopes by the medians of each size, beside the figure that comes from the
  // rounds.
  const double by_medians =
      slope_of(median_of(middle, &Counts::milliseconds), median_of(many, &Counts::milliseconds), middle, many);
  const double before =
      slope_of(median_of(few, &Counts::milliseconds), median_of(middle, &Counts::milliseconds), few, middle);
  return {{fmt::format("{} from {} to {} over from {} to {}, the median of {} rounds' ratios (by the medians "
                       "{:.2f} / {:.2f} ms)",
                       row, middle.rows, many.rows, few.rows, middle.rows, ratios.size(), by_medians, before),
           median(ratios), "times"},
          {"the same cost a row throughout", 1, "times"},
          counts};
}

// Calls run three times for each try of each round: 5 repetitions with 2 tries make 30 calls and
// leave 5 runs in each sample. It needs at least one repetition and one try.
Ratio slopes(int repetitions, int fewest, int most, const std::function<Counts(int rows)>& run, std::string_view row,
             int tries) {
  Sample few{fewest};
  // Whole division may leave the middle off centre, as 30 between 10 and 51; the slopes divide by
  // the real differences, so that does no harm.
  Sample middle{(fewest + most) / 2};
  Sample many{most};
  // Pointers to the samples themselves, so the order in which the sizes are run is free of the
  // order in which slopes takes them.
  const std::array<Sample*, 3> in_turn{&many, &few, &middle};
  for (int i = 0; i < repetitions; ++i) {
    std::array<std::optional<Counts>, 3> quickest;
    for (int attempt = 0; attempt < tries; ++attempt) {
      for (std::size_t size = 0; size < in_turn.size(); ++size) {
        const Counts counts = run(in_turn[size]->rows);
        // The counts are kept whole, so the rows and fetches told are those of the very run whose
        // time was kept.
        if (!quickest[size] || counts.milliseconds < quickest[size]->milliseconds) quickest[size] = counts;
      }
    }
    for (std::size_t size = 0; size < in_turn.size(); ++size) in_turn[size]->runs.push_back(*quickest[size]);
  }
  return slopes(few, middle, many, row);
}

}  // namespace zelvor::bench
