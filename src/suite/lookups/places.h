#pragma once

#include "tables/dep_fisicos.h"
#include "tables/dep_logicos.h"
#include "tables/empresas_sedes_sectores.h"
#include "tables/empresas_unid_negocios.h"
#include "tables/tab_provincias.h"
#include "tables/tab_puertos.h"

// Pick lists of branches, warehouses and other places; pick_list.h says how they behave.
namespace zelvor::suite {

class Context;

// The branch chosen becomes GLO:ID_SUCURSAL.
bool suc_elegir_global(Context& context);
bool dep_fisico_elegir(Context& context, DepFisicos& depfis);
// Among those of every physical warehouse: the row gives both codes.
bool dep_logico_elegir(Context& context, DepLogicos& deplog);
bool empresas_sedes_sectores_elegir(Context& context, EmpresasSedesSectores& ess);
bool emp_unid_negocios_elegir(Context& context, EmpresasUnidNegocios& un);
bool tab_provincias_elegir(Context& context, TabProvincias& prov);
bool tab_puertos_elegir(Context& context, TabPuertos& ttp);

}  // namespace zelvor::suite
