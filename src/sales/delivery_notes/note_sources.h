#pragma once

#include <functional>

#include "sales/voucher_rules/voucher.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// The open lines and the sellers of every tagged order that is not fulfilled, under the header of the last of
// them. Each line remembers the order line that it delivers. It writes nothing.
void import_tagged_orders(suite::Context& context, Voucher& note);

// How a voucher takes the order lines chosen for it.
struct SelectedLinesOptions {
  // Each line goes at its product's rate of today; a delivery note's at the rate of its order line.
  bool product_rate = false;
  // The header stays as the caller primed it from the first line's order, with only the order numbers as its
  // observation and that order's delivery branch; a delivery note takes the header of the last line's order, as a
  // note of whole orders takes the last one's, but for the value declared to the carrier.
  bool primed_header = false;
  // What each line may take, before it counts against the type's most lines: a line left with nothing is dropped and
  // counts for nothing.
  std::function<void(VoucherLine&)> cap;
};

// The order lines chosen in the selection window (GQ:DETALLE), in place of whatever lines the note had. Each line's
// VAT follows its net as stored, as it does when the line is worked out again. It writes nothing. Answers how many
// chosen lines were left out because the type's most lines were reached ("Limitar_items_fac").
int import_selected_lines(suite::Context& context, Voucher& note, SelectedLinesOptions options = {});

}  // namespace zelvor::sales
