#pragma once

#include "db/condition.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {

// The types of invoices, debit notes and credit notes.
inline Condition of_invoice_class() { return suite::of_invoice_side(); }

inline constexpr const char* invoice_form = "FACTURAS:FICHA";

}  // namespace zelvor::sales
