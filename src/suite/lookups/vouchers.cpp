/*
 * Offers the types, states and terms of vouchers for the user to pick from. Each function ties a
 * table's key to a procedure name and a title and leaves the dialog to pick, which fills the
 * caller's record. The voucher types alone take a filter and extra columns.
 */
#include "suite/lookups/vouchers.h"

#include "suite/lookups/pick_list.h"

namespace zelvor::suite {

// The caller's filter goes in through described, before the letter and branch columns are appended
// to the same list.
bool cbtes_tipos_elegirconfiltro(Context& context, CbtesTipos& cbtt, const Condition& filter) {
  PickList list =
      described(cbtt, &CbtesTipos::id_tipo_cbte, "Cbtes_Tipos:ElegirConFiltro", "Elegir Tipo de Comprobante", filter);
  list.columns.push_back({"Letra", cbtt.letra, "s1", 5});
  list.columns.push_back({"Sucursal", cbtt.id_sucursal, "n04", 8});
  return pick(context, cbtt, std::move(list));
}

bool cbtes_estados_elegir(Context& context, CbtesEstados& cbtest) {
  return pick(context, cbtest, &CbtesEstados::id_estado_cbte, "Cbtes_Estados:Elegir", "Elegir Estado");
}

bool cbtes_cond_pago_elegir(Context& context, CbtesCondPago& cbtcp) {
  return pick(context, cbtcp, &CbtesCondPago::id_cond_pago, "Cbtes_Cond_Pago:Elegir", "Elegir Condición de Pago");
}

bool cbtes_cond_zlvs_elegir(Context& context, CbtesCondZlvs& cbtcv) {
  return pick(context, cbtcv, &CbtesCondZlvs::id_cond_zlv, "Cbtes_Cond_Zlvs:Elegir", "Elegir Condición de Venta");
}

bool retenciones_tipos_elegir(Context& context, CbtesRetenTipos& cbtrett) {
  return pick(context, cbtrett, &CbtesRetenTipos::id_tipo_reten, "Retenciones_Tipos:Elegir",
              "Elegir Percepción o Retención");
}

}  // namespace zelvor::suite
