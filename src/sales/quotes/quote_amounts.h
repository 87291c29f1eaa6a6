#pragma once

#include <span>

#include "sales/voucher_rules/voucher.h"
#include "tables/productos.h"

// A quote's amounts are its own: VAT by rate on each rate's base, no discounts and no perceptions.
namespace zelvor::sales {

struct QuoteAmountOptions {
  // Whether the quote's VAT category carries VAT; without it every line is non-taxed.
  bool charges_vat = true;
  // "Presup_SinImp": quotes that show no prices.
  bool without_amounts = false;
};

// Calcular_Items_Presupuesto: the line's taxable amount from its taxable price and what the product says the price
// multiplies. A line without a product multiplies the quantity. Its final amount and VAT stay as the line was given
// them, save that a quote without amounts has none.
void calcular_item_presupuesto(VoucherLine& line, const Productos* product, bool without_amounts);

// A line whose quantity, packages, price or rate was edited in place: its taxable amount again, and its final amount
// and VAT from that amount as stored, as a line added or imported has them.
void recalcular_item_editado(VoucherLine& line, const Productos* product, bool without_amounts);

// Calcular_Totales_Presupuesto: the header's bases, VAT and total from lines whose amounts are already worked out.
// A line goes to the first of the three rates that its own equals, and to the exempt amount when none does. Under
// "RNI" the third VAT is the mean of the other two. No discount is taken.
void quote_totals(Cbtes& cbt, std::span<const VoucherLine> lines, bool charges_vat);

// Both, over the quote's lines, reading their products and the quote's category.
void calcular_totales_presupuesto(db::Sql& sql, Voucher& quote, bool without_amounts);

// The sum of the lines' taxable amounts ("Subtotal:").
Decimal taxable_subtotal(std::span<const VoucherLine> lines);

}  // namespace zelvor::sales
