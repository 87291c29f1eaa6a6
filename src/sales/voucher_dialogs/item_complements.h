#pragma once

#include "suite/data/context.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {

// What the lines of the products just chosen will carry.
struct ItemComplements {
  // 0: the line keeps the product's price.
  Fixed<16, 3> precio;
  decltype(CbtesItems::lote) lote;
  decltype(CbtesItems::serie) serie;
  decltype(CbtesItems::despacho) despacho;
};

// The ones last confirmed, in whichever window.
suite::Shared<ItemComplements>& item_complements(suite::Context& context);

// Lets the user change them. Cancelling keeps the earlier ones.
void prod_compl_agregar(suite::Context& context);

}  // namespace zelvor::sales
