#pragma once

#include <string_view>

#include "db/condition.h"
#include "tables/cajas_periodos.h"
#include "tables/conceptos.h"
#include "tables/valores.h"
#include "tables/valores_monedas.h"
#include "tables/valores_tarjetas_cred.h"

// Pick lists of currencies, cards, payment values and cash periods; pick_list.h says how they behave.
namespace zelvor::suite {

class Context;

bool valores_monedas_elegir(Context& context, ValoresMonedas& vmon);
bool valores_tarjetas_cred_elegir(Context& context, ValoresTarjetasCred& tar);
bool conceptos_elegir(Context& context, Conceptos& con);
bool valores_elegirsoloconfiltro(Context& context, Valores& val, const Condition& filter);
// Among the open periods. The one chosen also becomes GLO:ID_PERIODO_CAJA.
bool cajas_periodos_elegirabierta(Context& context, CajasPeriodos& cajp);
// The same among the registers of a business unit and those of none. A blank unit does not restrict.
bool cajas_periodos_elegirabierta_porunid_nego(Context& context, CajasPeriodos& cajp, std::string_view id_unid_negocio);

}  // namespace zelvor::suite
