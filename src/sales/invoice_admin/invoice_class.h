#pragma once

#include "db/condition.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {

// The types of invoices, debit notes and credit notes.
inline Condition of_invoice_class() { return col(&CbtesTipos::compromete_factura).in({1, -1}); }

inline constexpr const char* invoice_form = "FACTURAS:FICHA";

}  // namespace zelvor::sales
