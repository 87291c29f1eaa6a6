#pragma once

#include "sales/voucher_rules/line_products.h"
#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// What the save adds to the lines of a voucher that has its id: their numbers, from 1; open quantity and state;
// miles, payment condition, internal-tax rate and card number; on a new voucher also costs, list price and date. Sets
// the header's quantity. Lines without quantity or amount are dropped.
struct CompletionOptions {
  // Each line records the list price of its product on the day.
  bool records_list_prices = true;
  // A new voucher's lines take its date, unless "GRAB_FECHA_QA_REM" keeps theirs.
  bool dates_lines = true;

  // A counter sale records its costs alone, and each line keeps its own date.
  static CompletionOptions of_counter_sale() { return {.records_list_prices = false, .dates_lines = false}; }
};

// `products` are those of the lines as the form's checks have just read them, which the checks and the entry went by;
// those of lines added since are read. Without them, every product is read.
void complete_lines(suite::Context& context, Voucher& voucher, bool is_new, const CompletionOptions& options = {},
                    const LineProducts* products = nullptr);

}  // namespace zelvor::sales
