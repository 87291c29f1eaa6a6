/*
 * Holds the checks on a voucher's lines. Three of them answer with a Verdict: an empty one lets
 * the voucher pass, a Refusal carries the message to show. The stock and lot checks pass at once
 * unless their parameter is 1. note_is_traced instead asks the clerk and answers yes or no.
 */
#include "sales/delivery_notes/note_checks.h"

#include <algorithm>
#include <map>

#include "runtime/concat.h"
#include "sales/voucher_rules/line_products.h"
#include "suite/data/products.h"

namespace zelvor::sales {
namespace {

// What the stored note itself moved of the product, which the stock already counts.
Decimal own_movement(db::Sql& sql, int id_trans, const std::string& product) {
  if (id_trans == 0) return 0;
  // The type's factor gives the sign: 5 units on a type with -1 count as -5. A voided note counts
  // as having moved nothing.
  return sql.value<Decimal>(
      "select coalesce(sum(i.cantidad * t.compromete_stock), 0) from cbtes_items i"
      " join cbtes c on c.id_trans = i.id_trans join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
      " where i.id_trans = ? and i.id_producto = ? and i.flag_qa = 'A' and c.id_estado_cbte <> ?",
      id_trans, product, suite::Est_Cbte_Anulado);
}

}  // namespace

// Stops at the first negative line; a quantity of zero passes.
Verdict no_line_is_negative(const Voucher& voucher, std::string list) {
  for (const VoucherLine& line : voucher.lines) {
    if (line.cantidad >= 0) continue;
    return Refusal{concat("La cantidad del producto ", trim(line.id_producto), " no puede ser negativa."), "Atencion!",
                   ui::Icon::warning, true, std::move(list)};
  }
  return {};
}

Verdict note_stock_suffices(suite::Context& context, const Voucher& note) {
  if (context.param_int("VAL_STK_REMITOS") != 1) return {};
  const Cbtes& cbt = note.cbt;
  std::map<std::string, Decimal> delivered;
  // The map sorts by code, so this keeps the note's own order, and the refusal names the first
  // short product as the clerk sees them.
  std::vector<std::string> in_order;
  for (const VoucherLine& line : note.lines) {
    const std::string product = trim(line.id_producto);
    if (product.empty()) continue;
    if (!delivered.contains(product)) in_order.push_back(product);
    // Two lines of 3 and 4 would each fit a stock of 5, but together they need 7 and are refused.
    delivered[product] += line.cantidad;
  }
  for (const std::string& product : in_order) {
    const Decimal stock = trim(cbt.id_dep_logico).empty() ? produc_stock(context, product, cbt.fecha_d)
                                                          : produc_stock_deposito(context, product, cbt.fecha_d,
                                                                                  cbt.id_dep_fisico, cbt.id_dep_logico);
    // Subtracting the note's own negative movement gives its goods back: with 2 in stock and 5
    // already taken by this note, 7 may be delivered and 8 may not.
    if (stock - own_movement(context.sql, cbt.id_trans, product) < delivered[product]) {
      return Refusal{"Atencion: Producto sin Stock, Cod: " + product, "Stock INSUFICIENTE", ui::Icon::stop};
    }
  }
  return {};
}

Verdict note_lots_are_complete(suite::Context& context, const Voucher& note) {
  const CbtesTipos& type = note.type;
  if (context.param_int("Valid_Lote_Vto_Rem") != 1 || type.compromete_remitos != 1 || type.compromete_stock != -1) {
    return {};
  }
  return lots_are_complete(note, LineProducts(context.sql, note.lines));
}

// True with all_traced false means that the clerk chose to go on. A note without lines counts as
// traced.
bool note_is_traced(suite::Context& context, const Voucher& note, bool& all_traced) {
  const LineProducts products(context.sql, note.lines);
  all_traced = std::ranges::all_of(
      note.lines, [&](const VoucherLine& line) { return products.of(line).flag_trazable == 0 || !line.serie.empty(); });
  if (all_traced) return true;
  context.screen.beep();
  return context.screen.ask("Existen productos sin trazar.|¿Desea continuar?", "Error", ui::Icon::stop, {"&Si", "&No"},
                            2) == 1;
}

}  // namespace zelvor::sales
