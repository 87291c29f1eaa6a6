#pragma once

#include <optional>

#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/productos.h"

namespace zelvor::suite {

class Context;

struct EnteredItem {
  // Priced and with its amounts, which the caller copies as they are. Its descripcion_producto is the text as edited,
  // and its cantidad_equiv, on a new line, the quantity given for free.
  CbtesItems line;
  Productos product;
};

// FACTURAS_ITEMS:FICHA. It stores nothing, and answers nothing when cancelled. The voucher gives the price list, the
// customer, the date, the currency and the VAT category.
std::optional<EnteredItem> facturas_items_ficha(Context& context, const Cbtes& cbt);
// The same for a line that exists. It keeps its price, and every field that the form does not show.
std::optional<EnteredItem> facturas_items_ficha(Context& context, const Cbtes& cbt, const CbtesItems& line);

}  // namespace zelvor::suite
