/*
 * Opens the pick lists of branches, business units, warehouses, sectors, provinces and ports.
 * Logical warehouses and sectors add a column from a second table to the usual code and
 * description, so their views join that table.
 */
#include "suite/lookups/places.h"

#include "suite/lookups/pick_list.h"
#include "tables/empresas_sedes.h"
#include "tables/empresas_suc.h"

namespace zelvor::suite {

bool suc_elegir_global(Context& context) {
  // Starts from the current branch, so the list opens on it. The global value changes only after a
  // choice, because the window works on this local record.
  EmpresasSuc suc{.id_sucursal = context.glo.id_sucursal.get()};
  if (!pick(context, suc, &EmpresasSuc::id_sucursal, "Suc:Elegir:Global", "Elegir Sucursal")) return false;
  context.glo.id_sucursal.set(suc.id_sucursal);
  return true;
}

bool emp_unid_negocios_elegir(Context& context, EmpresasUnidNegocios& un) {
  return pick(context, un, &EmpresasUnidNegocios::id_unid_negocio, "Emp_Unid_Negocios:Elegir",
              "Elegir Unidad de Negocio");
}

bool dep_fisico_elegir(Context& context, DepFisicos& depfis) {
  return pick(context, depfis, &DepFisicos::id_dep_fisico, "Dep_Fisico:Elegir", "Elegir Depósito Físico");
}

bool dep_logico_elegir(Context& context, DepLogicos& deplog) {
  DepFisicos depfis;
  PickList list = described(deplog, &DepLogicos::id_dep_logico, "Dep_Logico:Elegir", "Elegir Depósito Lógico");
  // The column and the view's join must use the same `depfis`, since the join is what fills it for
  // each row. It is local: the caller gets only the logical warehouse's record.
  list.columns.push_back({"Depósito Físico", depfis.descripcion, "s100", 28});
  list.searched.push_back(col(&DepFisicos::descripcion));
  return pick(context, deplog, db::View{deplog}.join(depfis, deplog.id_dep_fisico), std::move(list));
}

bool empresas_sedes_sectores_elegir(Context& context, EmpresasSedesSectores& ess) {
  EmpresasSedes ese;
  PickList list = described(ess, &EmpresasSedesSectores::id_sector, "Empresas_Sedes_Sectores:Elegir", "Elegir Sector");
  // Shown but not searched, unlike the physical warehouse's description above.
  list.columns.push_back({"Sede", ese.descripcion, "s50", 24});
  return pick(context, ess, db::View{ess}.join(ese, ess.id_sede), std::move(list));
}

bool tab_provincias_elegir(Context& context, TabProvincias& prov) {
  return pick(context, prov, &TabProvincias::id_provincia, "Tab_Provincias:Elegir", "Elegir Provincia");
}

bool tab_puertos_elegir(Context& context, TabPuertos& ttp) {
  return pick(context, ttp, &TabPuertos::id_puerto, "Tab_Puertos:Elegir", "Elegir Puerto");
}

}  // namespace zelvor::suite
