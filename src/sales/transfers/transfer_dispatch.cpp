#include "sales/transfers/transfer_dispatch.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/next_id.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/transfer_print.h"
#include "tables/cbtes_procesos.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {

using ui::Icon;
namespace {

void dispatch(suite::Context& context, int id_trans, int carrier) {
  std::optional<Cbtes> cbt = context.sql.lock<Cbtes>(id_trans);
  if (!cbt) throw Error("Comprobante Ingreso no encontrado");
  // Another workstation may have dispatched or voided it since the list was loaded: a second dispatch would add a
  // carrier, and a voided transfer sends no goods.
  if (suite::in_void_state(cbt->id_estado_cbte)) {
    throw Error(
        concat("La transferencia ", cbt->comprobante_nro, " fue anulada mientras tanto. Comprobante NO Despachado"),
        "Atención");
  }
  if (!take(transitions::dispatch_transfer, *cbt, suite::Est_Cbte_Despachado)) {
    throw Error(
        concat("Otro puesto ya despachó la transferencia ", cbt->comprobante_nro, ". Comprobante NO Despachado"),
        "Atención");
  }
  const CbtesTipos type = context.sql.find_or_blank<CbtesTipos>(cbt->id_tipo_cbte);
  cbt->id_sucursal = type.id_sucursal;
  context.sql.update(*cbt);

  const Timestamp at = now();
  save_step("Error al agregar el transporte", [&] {
    CbtesProcesos row{.id_trans = id_trans,
                      .fecha_d = at.date,
                      .fecha_t = at.time,
                      .tipo = "T",
                      .estado = "P",
                      .fecha_estado_d = at.date,
                      .fecha_estado_t = at.time,
                      .id_usuario = carrier};
    suite::insert_with_next_id(context.sql, row, &CbtesProcesos::id_proceso);
  });
}

// A connection lost at the commit leaves open whether the transfers went. Their rows stay locked until the server has
// ended that transaction, and then their state tells.
void commit_dispatch(suite::Context& context, db::Transaction& transaction, const std::vector<int>& transfers) {
  try {
    transaction.commit();
  } catch (const db::DatabaseError& error) {
    if (error.kind() != db::DatabaseError::Kind::connection_lost || context.sql.in_transaction()) throw;
    const db::Transaction check(context.sql);
    const bool dispatched = std::ranges::all_of(transfers, [&](int id_trans) {
      const std::optional<Cbtes> cbt = context.sql.lock<Cbtes>(id_trans);
      return cbt && cbt->id_estado_cbte == suite::Est_Cbte_Despachado;
    });
    if (!dispatched) throw;
  }
}

struct Companion {
  int id_trans = 0;
  int copies = 0;
};

// Told only of a failure, the clerk would dispatch the goods a second time.
void print(suite::Context& context, const Companion& companion) {
  try {
    for (int copy = 0; copy < companion.copies; ++copy) suite::transferencias_dep_rpt(context, companion.id_trans);
  } catch (const std::exception& error) {
    context.screen.message(concat("La transferencia quedó despachada: no la despache de nuevo.|Falló la impresión del "
                                  "comprobante ",
                                  companion.id_trans, ".||", error.what()),
                           "Atención", Icon::warning);
  }
}

}  // namespace

void procesar_despacho(suite::Context& context, const std::vector<int>& transfers, const OpenItems& items,
                       int carrier) {
  if (transfers.empty()) {
    context.screen.message("Comprobante Ingreso no encontrado", "Error", Icon::stop);
    return;
  }
  if (!std::ranges::all_of(items, &OpenItem::is_marked)) {
    context.screen.message("Deben despacharse todos los Items. Comprobante NO Despachado", "Error", Icon::stop);
    return;
  }
  // The dispatch writes no quantity: a line marked at less or more than it has open would be sent whole all the same.
  if (const auto part = std::ranges::find_if(items, [](const OpenItem& item) { return item.cantidad != item.abierta; });
      part != items.end()) {
    context.screen.message(
        concat("Se despachan los items enteros: el item ", trim(part->id_producto.str()), " está marcado por ",
               show(part->cantidad, "n-13.2"), " de ", show(part->abierta, "n-13.2"), ". Comprobante NO Despachado"),
        "Error", Icon::stop);
    return;
  }
  std::vector<Companion> companions;
  {
    // Locked in the order of their keys, as another workstation may dispatch some of them too.
    std::vector<int> locking = transfers;
    std::ranges::sort(locking);
    db::Transaction transaction(context.sql);
    for (const int id_trans : locking) {
      dispatch(context, id_trans, carrier);
      if (const std::optional<Cbtes> companion = context.sql.find<Cbtes>(id_trans - 1)) {
        companions.push_back(
            {companion->id_trans, context.sql.find_or_blank<CbtesTipos>(companion->id_tipo_cbte).cant_copias});
      }
    }
    commit_dispatch(context, transaction, transfers);
  }
  if (companions.empty()) return;
  context.screen.message("Proceso de despacho finalizado.", "Proceso Finalizado", Icon::finished);
  for (const Companion& companion : companions) print(context, companion);
}

}  // namespace zelvor::sales
