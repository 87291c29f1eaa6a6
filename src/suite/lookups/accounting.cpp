/*
 * Opens the pick lists for ledger accounts, cost centres and their apportionments. Each function
 * passes the caller's record to pick() and returns its answer unchanged. Accounts spell out their
 * order, columns and searched fields, while the other two give just a member of the record, a
 * procedure name and a title.
 */
#include "suite/lookups/accounting.h"

#include "suite/lookups/pick_list.h"

namespace zelvor::suite {

bool plan_ctas_ctas_cont_elegir(Context& context, PlanCtasCuentasContables& ctacont) {
  using Account = PlanCtasCuentasContables;
  // The columns refer to fields of the caller's own record, whereas the searched fields are named
  // as members of its class.
  return pick(context, ctacont,
              {.procedure = "Plan_Ctas_Ctas_Cont:Elegir",
               .title = "Elegir Cuenta Contable",
               .order = &Account::por_descrip,
               .columns = {{"Alias", ctacont.alias, "n_13", 8},
                           {"Cuenta", ctacont.nro_cta_contable, "s20", 16},
                           {"Descripción", ctacont.descripcion, "s80", 44}},
               .searched = {col(&Account::alias), col(&Account::nro_cta_contable), col(&Account::descripcion)}});
}

bool centro_costos_elegir(Context& context, CentroCostos& cen) {
  return pick(context, cen, &CentroCostos::id_centro_costo, "Centro_Costos:Elegir", "Elegir Centro de Costos");
}

bool centro_costos_prorrateos_elegir(Context& context, CentroCostosProrrateos& ccpt) {
  return pick(context, ccpt, &CentroCostosProrrateos::id_prorrateo, "Centro_Costos_Prorrateos:Elegir",
              "Elegir Prorrateo");
}

}  // namespace zelvor::suite
