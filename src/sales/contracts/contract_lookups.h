#pragma once

#include "db/condition.h"
#include "suite/data/context.h"
#include "tables/contratos_tipos.h"
#include "tables/valores_tarjetas_cred.h"

namespace zelvor::sales {

// CONTRATOS_TIPOS:ELEGIRCONFILTRO: the contract types that meet the filter.
bool contratos_tipos_elegirconfiltro(suite::Context& context, ContratosTipos& contip, const Condition& filter);
// VALORES_TARJETAS_DEBITOS:ELEGIR: the cards that take automatic debits.
bool valores_tarjetas_debitos_elegir(suite::Context& context, ValoresTarjetasCred& tar);

// CONTRATOS:CLI: the customer's contracts, the active one first, with the products of the one selected.
void contratos_cli(suite::Context& context, int id_cliente);

}  // namespace zelvor::sales
