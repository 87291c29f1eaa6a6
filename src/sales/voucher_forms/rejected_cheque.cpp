/*
 * Keeps the cheque number in the voucher's header, and the description and amount shown beside it,
 * in step with the cheque picked.
 */
#include "sales/voucher_forms/rejected_cheque.h"

#include "suite/lookups/treasury.h"
#include "suite/treasury/descriptions.h"
#include "suite/treasury/payment_values.h"

namespace zelvor::sales {
namespace {

constexpr int rejected_cheque_state = 9;

}  // namespace

ui::Layout RejectedCheque::group() {
  return Group{"Valor Rechazado",
               Row{Display{"?CBT:ID_VALOR", "Valor:", cbt_.id_valor, "n_9B"},
                   Button{"?ELEVALOR", "", [this] { pick(); }}.icon(Icon::search).tip("Elegir el cheque"),
                   Display{"?LOC:DESCRIPVALOR", "", descripcion_, "s100"},
                   Display{"?LOC:IMPORTEVALOR", "Importe:", importe_, "n-17.2"}, Stretch{}}}
      .named("?GVALOR");
}

void RejectedCheque::init() {
  // Without a cheque number nothing is read, and the form's amount is left as it was.
  if (cbt_.id_valor != 0) show(form_.context.sql.find_or_blank<Valores>(cbt_.id_valor));
}

int RejectedCheque::pick() {
  // The current number goes in with the record, but the header is written only after the pick has
  // ended.
  Valores cheque{.id_valor = cbt_.id_valor};
  const Condition rejected =
      col(&Valores::id_tipo_val) == Tipo_Val_Cheque && col(&Valores::id_estado_valor) == rejected_cheque_state;
  // Blanking the record on a cancelled pick makes the steps below clear the number held before,
  // along with its description.
  if (!valores_elegirsoloconfiltro(form_.context, cheque, rejected)) cheque = {};
  cbt_.id_valor = cheque.id_valor;
  show(cheque);
  return cheque.id_cliente;
}

void RejectedCheque::show(const Valores& cheque) {
  descripcion_ = cheque.id_valor != 0 ? valor_descrip(form_.context.sql, cheque) : "";
  importe_ = cheque.importe;
}

}  // namespace zelvor::sales
