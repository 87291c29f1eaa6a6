#pragma once

#include "sales/voucher_rules/save_checks.h"

namespace zelvor::sales {

// A voucher that asks for or delivers goods has no line of less than nothing, which would stay open for less than
// nothing; the order's form checks it too. `list` is the form's list of lines, where the clerk is taken.
Verdict no_line_is_negative(const Voucher& voucher, std::string list);

// "VAL_STK_REMITOS": what the note delivers of each product, all its lines together, is in stock at the note's
// date, in its warehouses when it names them. A stored note's own lines do not count against it.
Verdict note_stock_suffices(suite::Context& context, const Voucher& note);

// "Valid_Lote_Vto_Rem": a note that takes goods out of the stock names the lots, expiries and customs dispatches that
// its products ask for.
Verdict note_lots_are_complete(suite::Context& context, const Voucher& note);

// A note being traced: whether every traced product has its serial number, or the clerk goes on without. Answers
// false to stop; `all_traced` tells which.
bool note_is_traced(suite::Context& context, const Voucher& note, bool& all_traced);

}  // namespace zelvor::sales
