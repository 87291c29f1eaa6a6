/*
 * Binds the counter's shared state to its window, and fills in what follows from the payment
 * condition and the type.
 */
#include "sales/pos/pos_state.h"

#include <utility>

#include "suite/data/numbering.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {

PosState::PosState(ProcedureWindow& owner)
    : form(owner),
      context(owner.context),
      window(owner.window),
      options(pos_options(owner.context, std::exchange(owner.context.handover.evento, e_Ninguno))) {}

void PosState::fill_due_date() {
  if (!form.is_viewing()) sales::fill_due_date(context.sql, cbt, plan);
}

void PosState::take_type_terms() {
  // Printing is only switched on here; a type that does not print on save leaves `imprimir` as it
  // was.
  if (suite::words_of(voucher.type).prints_on_save) imprimir = true;
  propose_from_type(context, voucher.type, cbt, cbt.comprobante_nro, options.type_proposal);
}

}  // namespace zelvor::sales
