#pragma once

#include <string>

#include "db/condition.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// Which vouchers a form of spoilt numbers records, and the names it goes by.
struct VoidedVoucherKind {
  // "Facturas:Ficha:Anulada"
  std::string procedure;
  std::string title;
  // The title while a new number is recorded.
  std::string new_title;
  // The types it offers and accepts.
  Condition types;
};

// Records a number that was spoilt: a voided voucher without lines or amounts, with its transaction, in one
// transaction. It takes the voucher from the buffer of CBTES, and leaves it there.
void voided_voucher_form(suite::Context& context, const VoidedVoucherKind& kind);

}  // namespace zelvor::sales
