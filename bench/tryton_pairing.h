#pragma once

#include <vector>

#include "measure.h"

// Tryton's chain of a sale set beside this program's, like against like. Knows nothing of either program, so that a
// test can hand it the times of chains that never ran.
namespace zelvor::bench {

// One chain in Tryton, driven through its scripting client, whose server runs in the client's process over an SQLite
// file (a library, so no database server runs apart): each measure with the processor's time of that process.
struct TrytonChain {
  // Through the client, from the new order to the invoice paid, the lines' on_change calls included.
  Spent whole;
  // Every call that the client made of the server, each its own transaction.
  Spent server;
  // The calls that wrote, each from its start to its commit and the tasks that it queued.
  Spent commits;
};

// The same chain here, typed by a clerk in the forms.
struct ChainHere {
  // The four saves, each from "Aceptar" to its closed form: a transaction and its commit each.
  Spent saves;
  // From the first key of the order to the receipt's closed form, each form's opening and typing included.
  Spent whole;
};

// Tryton's chains and ours, taken in turns: its steps that commit against our saves, and its whole chain through its
// client against ours through the forms, each by its time and by the processor's, with the machine's load at the
// start and at the end of the turns. The figure is the first pairing in the processor's time, which the disk's load
// does not move; the rest is told beside it.
Ratio pair_chains(const std::vector<TrytonChain>& theirs, const std::vector<ChainHere>& ours, double load_at_start,
                  double load_at_end);

}  // namespace zelvor::bench
