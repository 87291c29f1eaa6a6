#pragma once

#include <optional>
#include <vector>

#include "suite/data/item_amounts.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/productos.h"

namespace zelvor::suite {

class Context;

// An entry of GCOL:QD:DESCUENTOS: one unit, for that customer, at a net price of its own.
struct DiscountedUnit {
  int id_cliente = 0;
  Text<100> razon_social;
  Fixed<17, 4> precio;
};

struct EnteredItem {
  // Priced and with its amounts, which the caller copies as they are. Its descripcion_producto is the text as edited,
  // and its cantidad_equiv, on a new line, the quantity given for free.
  CbtesItems line;
  Productos product;
  // On a new line. When there are any, they are billed in place of its quantity and price.
  std::vector<DiscountedUnit> discounts;
};

// What the form offers on a new line besides the line itself, to the forms that add what it brings.
struct ItemOffers {
  // A product that goes with the line at a final price of its own, VAT included: the line's id_producto_acomp and
  // precio_acomp. The caller adds its line.
  bool accompanying_product = false;
};

// FACTURAS_ITEMS:FICHA. It stores nothing, and answers nothing when cancelled. The voucher gives the price list, the
// customer, the date, the currency and the VAT category; `rules`, how working out the amounts goes for the form.
std::optional<EnteredItem> facturas_items_ficha(Context& context, const Cbtes& cbt, LineRules rules = {},
                                                ItemOffers offers = {});
// The same for a line that exists. It keeps its price, and every field that the form does not show.
std::optional<EnteredItem> facturas_items_ficha(Context& context, const Cbtes& cbt, const CbtesItems& line,
                                                LineRules rules = {});

}  // namespace zelvor::suite
