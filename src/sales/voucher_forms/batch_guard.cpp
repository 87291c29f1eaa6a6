/*
 * Stops the user at the door of a voucher form while a batch is flagged as in process, provided
 * that the parameter "Valid_Lote_en_Proc" is 1.
 */
#include "sales/voucher_forms/batch_guard.h"

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "tables/cbtes_lotes.h"
#include "tables/cbtes_lotes_tipos.h"

namespace zelvor::sales {

bool refuse_during_batch(suite::Context& context) {
  if (context.param_int("Valid_Lote_en_Proc") != 1) return false;
  for (const CbtesLotes& batch : context.sql.select<CbtesLotes>(col(&CbtesLotes::flag_enproceso) == 1)) {
    const auto type = context.sql.find<CbtesLotesTipos>(batch.id_lote_tipo);
    // A batch without a lote, or whose type is not found, does not block. The first one that has
    // both is named, and the search ends there.
    if (!type || batch.lote.empty()) continue;
    context.screen.message(concat("Se esta procesando el Lote : ", batch.lote, " - ", batch.descripcion,
                                  " | Fecha : ", show(batch.fecha, "d6"), "| Correspondiente a : ", type->descripcion,
                                  ". |Aguarde su finalización"),
                           "PROCESO POR LOTE EN EJECUCION", ui::Icon::stop);
    return true;
  }
  return false;
}

}  // namespace zelvor::sales
