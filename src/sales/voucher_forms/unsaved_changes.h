#pragma once

#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// What leaving a voucher form asks about: a voucher changed since the form opened, or a new one that the form was
// handed ready, with the lines of the vouchers marked in a list, which nothing has stored yet.
inline bool has_unsaved_changes(const Voucher& now, const Voucher& opened) {
  return now != opened || (now.is_new() && !now.lines.empty());
}

}  // namespace zelvor::sales
