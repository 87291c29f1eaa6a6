#pragma once

#include "sales/receivables/value_exchange.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// Calcular_Totales: the concepts are what the receipt is for.
void calcular_totales(ValueExchange& receipt);

// Throws Error with the reason why the receipt cannot be saved as it is. The totals must be up to date.
void check_value_exchange(suite::Context& context, const ValueExchange& receipt, suite::Request request);

// A balanced entry that does not move what the values bring in: the clerk may still want it so.
bool entry_differs_from_values(const ValueExchange& receipt);

struct ValueExchangeSave {
  suite::Request request = suite::InsertRecord;
  // The number that the form proposed. A new receipt that still has it takes the next free one, since another
  // workstation may have taken it meanwhile.
  int proposed_number = 0;
};

// Stores it, all or nothing, and answers it as stored; the receipt itself is left as it was, so that a failed save
// can be repeated. A new receipt is stored whole; a changed one can only have a new entry.
ValueExchange save_value_exchange(suite::Context& context, const ValueExchange& receipt, const ValueExchangeSave& how);

}  // namespace zelvor::sales
