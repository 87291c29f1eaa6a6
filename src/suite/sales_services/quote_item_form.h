#pragma once

#include <optional>
#include <string>

#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/productos.h"

namespace zelvor::suite {

class Context;

struct QuoteItem {
  // With its taxable amount, final amount and VAT worked out.
  CbtesItems line;
  Productos product;
};

// PRESUPUESTOS_ITEMS:FICHA: a line of a quote, with its exempt amount and its cost number. It stores nothing and
// answers nothing when cancelled. The quote gives the price list, the customer, the currency and the VAT category.
// `text` carries the line's description in and out: a new line starts with the text that the last one left, since
// a quote often repeats one wording over several products; a product's own name gives way to the next product's.
std::optional<QuoteItem> presupuestos_items_ficha(Context& context, const Cbtes& cbt, std::string& text);
// The same for a line that exists, which keeps every field that the form does not show.
std::optional<QuoteItem> presupuestos_items_ficha(Context& context, const Cbtes& cbt, const CbtesItems& line,
                                                  std::string& text);

}  // namespace zelvor::suite
