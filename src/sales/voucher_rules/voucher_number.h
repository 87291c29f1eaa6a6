#pragma once

#include "runtime/errors.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/data/numbering.h"

// Both functions run inside the save's transaction, and keep the type's counter locked until it ends. So a number is
// checked, stored and counted as one act: none is repeated, and a save that fails uses none up.
namespace zelvor::sales {

// A range whose last number, "Hasta:", is below its first.
class BackwardRange : public Error {
 public:
  BackwardRange();
};

struct NumberingOptions {
  // The counter's number, whatever the type's numbering.
  bool from_counter = false;
  // The order and the quote count on the counter even where the type is numbered by hand.
  bool always_advances = false;
};

// Gives a new voucher its number and, unless the type is manual, advances the counter. An automatic type takes
// the counter's number; so does any other with `from_counter`. Otherwise the number typed stays if it is free.
void number_new_voucher(suite::Context& context, Voucher& voucher, const NumberingOptions& options);
inline void number_new_voucher(suite::Context& context, Voucher& voucher, bool from_counter = false) {
  number_new_voucher(context, voucher, NumberingOptions{.from_counter = from_counter});
}
// The same with the type's counter that the save has locked already.
void number_new_voucher(suite::Context& context, Voucher& voucher, suite::LockedCounter& counter,
                        const NumberingOptions& options);

// Moves the number of a changed voucher on if another voucher has it.
void check_changed_number(suite::Context& context, Voucher& voucher, const Cbtes& stored);

}  // namespace zelvor::sales
