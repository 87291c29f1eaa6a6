#pragma once

#include <string>

#include "suite/data/context.h"

namespace zelvor::sales {

// How a caller's barcode dialog differs from the one of orders and invoices.
struct BarcodeOptions {
  std::string procedure = "Fact:Ingreso_Cod_Barras";
  // Shows, beside the scans, what is expected of each product and how much of it is left.
  bool lists_expected = false;
  // For traceable products, when "Pedir_Nro_Serie" is 1.
  bool asks_serials = true;
  bool previews = true;
  // A registered barcode is replaced in the field by its product's id, which the messages then name and the unit
  // keeps as the code it was read by.
  bool names_product = false;
};

// The user scans goods, a unit at a time, against what is pending in GCOL:GQ:UBICACION. On RequestCompleted
// GQ:DETALLE holds one line for each unit, and the pending quantities are what is left.
void ingreso_cod_barras(suite::Context& context, const BarcodeOptions& options);
void fact_ingreso_cod_barras(suite::Context& context);
// Of warehouse transfers: no serials, and what is to be dispatched in sight.
void desp_ingreso_cod_barras(suite::Context& context);

}  // namespace zelvor::sales
