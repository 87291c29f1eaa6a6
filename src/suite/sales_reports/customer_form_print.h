#pragma once

#include <optional>

#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/clientes.h"
#include "tables/garantias_extensiones.h"
#include "tables/productos.h"
#include "tables/tab_formularios_tipos.h"

namespace zelvor::suite {

class Context;

// A delivered line as its form shows it, which need not be as it is stored: its serial may be another line's.
struct DeliveredLine {
  Cbtes voucher;
  CbtesItems line;
  // The product that the line's description refers to; cleared when there is none.
  Productos product;
  std::optional<GarantiasExtensiones> warranty;
};

// A form for the customer to sign, about one delivered line or about the customer alone.
void cliente_form_rpt(Context& context, const TabFormulariosTipos& form, const DeliveredLine& delivered);
void cliente_form_rpt(Context& context, const TabFormulariosTipos& form, const Clientes& customer);

}  // namespace zelvor::suite
