// zelvor-bench --keep FOLDER [--quick] [--grown] [NAME...]; scripts/bench runs it.

#include <fmt/core.h>

#include <algorithm>
#include <span>

#include "figures.h"
#include "runtime/os.h"

namespace zelvor::bench {
namespace {

// Which side of its limit a figure must stay on: most are costs that may not exceed it, a few are
// gains that must reach it.
enum class Bound { at_most, at_least };

// One entry of the table below: the name given on the command line, the function that measures it
// and the limit that its ratio is held to.
struct Figure {
  std::string_view name;
  double limit;
  Ratio (*measure)(const Companies&);
  // Entries that leave this out are upper limits, so a figure where more is better has to say
  // at_least.
  Bound bound = Bound::at_most;

  // The limit itself passes on either side. A ratio that is not a number, as from 0 / 0, compares
  // false both ways and so fails.
  bool holds(double ratio) const { return bound == Bound::at_most ? ratio <= limit : ratio >= limit; }
};

// The table is both the running order and the list of names that read_options accepts. Names given
// on the command line choose among these entries but do not reorder them.
constexpr Figure figures[] = {
    // The tours come first, so that a whole run pages through the companies as they were made, as a run of the
    // tours alone does: the figures after them add vouchers of their own to one company or the other.
    {"browse_growth", 1.5, browse_growth},                                //
    {"orders_browse_growth", 1.5, orders_browse_growth},                  //
    {"notes_browse_growth", 1.5, notes_browse_growth},                    //
    {"receipts_browse_growth", 1.5, receipts_browse_growth},              //
    {"quotes_browse_growth", 1.5, quotes_browse_growth},                  //
    {"billing_orders_browse_growth", 1.5, billing_orders_browse_growth},  //
    {"save_vs_floor", 1.2, save_vs_floor},                                //
    {"save_growth", 1.3, save_growth},                                    //
    {"note_vs_floor", 1.7, note_vs_floor},                                //
    {"note_growth", 1.5, note_growth},                                    //
    {"order_vs_floor", 1.6, order_vs_floor},                              //
    {"exchange_receipt_vs_floor", 1.9, exchange_receipt_vs_floor},        //
    {"value_exchange_vs_floor", 1.7, value_exchange_vs_floor},            //
    {"quote_vs_floor", 1.8, quote_vs_floor},                              //
    {"plan_vs_floor", 2.2, plan_vs_floor},                                //
    {"pos_sale_vs_floor", 1.3, pos_sale_vs_floor},                        //
    {"scan_median_vs_line", 0.45, scan_median_vs_line},                   //
    {"scan_slowest_vs_line", 1, scan_slowest_vs_line},                    //
    {"lines_growth", 1.5, lines_growth},                                  //
    {"notes_growth", 1.5, notes_growth},                                  //
    {"billing_orders_growth", 1.5, billing_orders_growth},                //
    {"memory_growth", 1.5, memory_growth},                                //
    {"prices_vs_floor", 2.6, prices_vs_floor},                            //
    {"account_growth", 1.5, account_growth},                              //
    {"unapplication_growth", 1.2, unapplication_growth},                  //
    {"application_growth", 1.5, application_growth},                      //
    {"customer_points_growth", 1.5, customer_points_growth},              //
    {"order_payment_growth", 1.5, order_payment_growth},                  //
    {"after_customer_growth", 1.5, after_customer_growth},                //
    {"account_open_growth", 1.5, account_open_growth},                    //
    {"account_tabs_growth", 1.5, account_tabs_growth},                    //
    {"pending_orders_growth", 1.5, pending_orders_growth},                //
    {"receipt_header_writes", 1.5, receipt_header_writes},                //
    {"order_customer_growth", 1.5, order_customer_growth},                //
    {"quote_customer_growth", 1.5, quote_customer_growth},                //
    {"note_customer_growth", 1.5, note_customer_growth},                  //
    {"invoice_customer_growth", 1.5, invoice_customer_growth},            //
    {"pos_customer_growth", 1.5, pos_customer_growth},                    //
    {"order_growth", 1.5, order_growth},                                  //
    {"quote_growth", 1.5, quote_growth},                                  //
    {"receipt_growth", 1.5, receipt_growth},                              //
    {"pos_sale_growth", 1.5, pos_sale_growth},                            //
    {"workstations_scale", 1, workstations_scale, Bound::at_least},       //
    {"tryton_vs_chain", 25, tryton_vs_chain, Bound::at_least},            //
};

struct Options {
  std::string folder;
  bool quick = false;
  bool grown = false;
  std::vector<std::string> names;
};

// Reads the arguments from left to right, in whatever order they come, and throws on the first
// that it does not know, before anything is measured.
Options read_options(std::span<const std::string> arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--quick") {
      options.quick = true;
    } else if (arguments[i] == "--grown") {
      options.grown = true;
    } else if (arguments[i] == "--keep" && i + 1 < arguments.size()) {
      // Takes the next argument as the folder whatever it looks like, and steps over it. A --keep
      // that comes last has no folder to take, so it falls through to the error below.
      options.folder = arguments[++i];
    } else if (std::ranges::count(figures, arguments[i], &Figure::name) > 0) {
      // A name given twice is stored twice, but print_figures only asks whether it is there, so
      // the figure still runs once.
      options.names.push_back(arguments[i]);
    } else {
      throw Error("There is no figure or option " + arguments[i]);
    }
  }
  if (options.folder.empty()) throw Error("Usage: zelvor-bench --keep FOLDER [--quick] [--grown] [NAME...]");
  return options;
}

std::string describe(const Measure& measure) {
  return fmt::format("{:.2f} {} {}", measure.amount, measure.unit, measure.what);
}

// Answers whether every figure is within its limit.
bool print_figures(const Options& options) {
  os::create_directory(options.folder);
  // Made once and handed to each figure in turn, so what one figure adds to the companies is there
  // for those after it.
  const Companies companies(options.folder, options.quick, options.grown);
  bool all_hold = true;
  for (const Figure& figure : figures) {
    // An empty list of names means the whole table.
    if (!options.names.empty() && std::ranges::count(options.names, figure.name) == 0) continue;
    progress(fmt::format("Measuring {}", figure.name));
    // The names bind by position to the members of Ratio, in the order they are declared. The last
    // two are both strings, so swapping them there would still compile and would turn the report
    // of rows into a failure.
    const auto [measured, reference, rows, fault] = figure.measure(companies);
    // A figure that has already worked out its ratio gives a reference of 1, and this division
    // leaves it as it is.
    const double ratio = measured.amount / reference.amount;
    // The ratio is rounded here but tested whole below: 1.504 against a limit of 1.5 prints as
    // 1.50 and fails.
    fmt::print("{} {:.2f} {}{}  {} / {}\n", figure.name, ratio, figure.bound == Bound::at_least ? ">=" : "",
               figure.limit, describe(measured), describe(reference));
    fmt::print("{}", rows);
    if (!fault.empty()) fmt::print("{} FAILS: the save wrote what is not on its list: {}\n", figure.name, fault);
    // Output to a pipe or a file is held in a buffer; flushing lets each figure be seen as soon as
    // it is measured, in step with the progress lines on standard error.
    std::fflush(stdout);
    // A failure is remembered but does not end the loop, so one run reports on each figure asked
    // for. Rows off the list fail a figure even where its ratio holds.
    all_hold = all_hold && figure.holds(ratio) && fault.empty();
  }
  return all_hold;
}

}  // namespace
}  // namespace zelvor::bench

// Exits with 0 when the figures hold, 1 when one of them fails and 2 when an exception stopped the
// run, so a script can tell a slow result from a broken run.
int main(int argc, char** argv) try {
  using namespace zelvor::bench;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // This mode is tested before the options are read, since it takes a single argument of its own
  // and needs no --keep. It prints no figures and has no limit to fail.
  if (arguments.size() == 2 && arguments[0] == browse_alone_option) {
    browse_alone(arguments[1]);
    return 0;
  }
  return print_figures(read_options(arguments)) ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 2;
}
