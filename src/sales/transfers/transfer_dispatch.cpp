#include "sales/transfers/transfer_dispatch.h"

#include <algorithm>

#include "sales/voucher_rules/save_step.h"
#include "suite/sales_reports/transfer_print.h"
#include "tables/cbtes_procesos.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {

using ui::Icon;
namespace {

void dispatch(suite::Context& context, int id_trans, int carrier) {
  std::optional<Cbtes> cbt = context.sql.lock<Cbtes>(id_trans);
  if (!cbt) throw Error("Comprobante Ingreso no encontrado");
  const CbtesTipos type = context.sql.find_or_blank<CbtesTipos>(cbt->id_tipo_cbte);
  cbt->id_estado_cbte = suite::Est_Cbte_Despachado;
  cbt->id_sucursal = type.id_sucursal;
  context.sql.update(*cbt);

  const Timestamp at = now();
  save_step("Error al agregar el transporte", [&] {
    context.sql.insert(CbtesProcesos{.id_trans = id_trans,
                                     .fecha_d = at.date,
                                     .fecha_t = at.time,
                                     .tipo = "T",
                                     .estado = "P",
                                     .fecha_estado_d = at.date,
                                     .fecha_estado_t = at.time,
                                     .id_usuario = carrier});
  });
}

}  // namespace

bool procesar_despacho(suite::Context& context, const std::vector<int>& transfers, const TransferItems& items,
                       int carrier) {
  if (transfers.empty()) {
    context.screen.message("Comprobante Ingreso no encontrado", "Error", Icon::stop);
    return false;
  }
  if (!std::ranges::all_of(items, &TransferItem::is_marked)) {
    context.screen.message("Deben despacharse todos los Items. Comprobante NO Despachado", "Error", Icon::stop);
    return false;
  }
  {
    db::Transaction transaction(context.sql);
    for (const int id_trans : transfers) dispatch(context, id_trans, carrier);
    transaction.commit();
  }

  std::vector<Cbtes> companions;
  for (const int id_trans : transfers) {
    if (std::optional<Cbtes> companion = context.sql.find<Cbtes>(id_trans - 1)) companions.push_back(*companion);
  }
  if (companions.empty()) return true;
  context.screen.message("Proceso de despacho finalizado.", "Proceso Finalizado", Icon::finished);
  for (const Cbtes& companion : companions) {
    const int copies = context.sql.find_or_blank<CbtesTipos>(companion.id_tipo_cbte).cant_copias;
    for (int copy = 0; copy < copies; ++copy) suite::transferencias_dep_rpt(context, companion.id_trans);
  }
  return true;
}

}  // namespace zelvor::sales
