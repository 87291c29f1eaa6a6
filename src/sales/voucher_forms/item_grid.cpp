/*
 * Lists the voucher's lines in a grid that works on voucher.lines itself and applies the rules of
 * the typed cells. A cell's rule gets the line with the new value already in it, and either
 * calculates the line again or puts the previous value back; on_edited refreshes the voucher's
 * amounts. Actions that change the rows, such as removing or splitting a line, ask VoucherAmounts
 * for the new amounts themselves. A granted right to change prices is remembered for as long as
 * the grid lives.
 */
#include "sales/voucher_forms/item_grid.h"

#include "runtime/concat.h"
#include "runtime/percentages.h"
#include "sales/frame/key_prompts.h"
#include "sales/voucher_forms/lot_checks.h"
#include "sales/voucher_rules/line_amounts.h"
#include "suite/data/currencies.h"
#include "suite/data/products.h"
#include "suite/data/security.h"
#include "suite/framework/record_form.h"

namespace zelvor::sales {

// columns_of runs while the base is being built, before the members exist, so it may bind the
// grid's pointer but not use the grid. The bound rules and on_edited keep that pointer, so the
// grid must stay at its address.
ItemGrid::ItemGrid(Context& context, Voucher& voucher, VoucherAmounts& amounts, ItemHeadings headings)
    : QueueList(voucher.lines, columns_of(this, std::move(headings))),
      context_(context),
      voucher_(voucher),
      amounts_(amounts) {
  on_edited = [this] {
    context_.trace("Entro al ask del invoice");
    amounts_.update_amounts();
  };
}

std::vector<ItemGrid::Column> ItemGrid::columns_of(ItemGrid* grid, ItemHeadings headings) {
  using Line = VoucherLine;
  // Binds a member function to the grid and leaves the line open, plus the previous value for the
  // rules that can restore it.
  const auto rule = [grid](auto edited) { return std::bind_front(edited, grid); };
  // A billing order takes these from its orders as they stand.
  const auto typed = [&headings](Column column, auto edited) {
    // Without prices_typed the column is still shown, but it cannot be typed into.
    if (headings.prices_typed) column.editable(edited);
    return column;
  };
  const auto typed_text = [&headings](Column column) {
    if (headings.prices_typed) column.editable();
    return column;
  };
  return {
      Column{"Cod.", &Line::id_producto, "s14", 11}.group("Producto"),
      Column{"Descripción", &Line::descripcion_producto, "s99", 32}.group("Producto"),
      Column{"Cantidad", &Line::cantidad, Picture(headings.quantity_picture).showing_stored_places(), 9}.editable(
          rule(&ItemGrid::quantity_edited)),
      Column{"Bultos", &Line::bultos, "n-16.4B", 8},
      typed(Column{headings.price, &Line::precio, "n-18.5", 13}.group("Precio"), rule(&ItemGrid::price_edited)),
      typed(Column{"Bonif", &Line::bonif, "n-7.2", 6}.group("Precio"), rule(&ItemGrid::calcular_item)),
      Column{"Pcio.Bonific.", &Line::precio_grav, "n-18.5", 13}.group("Precio"),
      Column{"Importe", &Line::imp_gravado, "n-17.2", 12},
      Column{"Iva", &Line::porc_iva, "n-7.2", 6},
      Column{"% I.Int", &Line::porc_imp_int, "n-7.2", 6},
      typed(Column{"Imp. Final", &Line::imp_final, "n-17.2", 12}, rule(&ItemGrid::final_amount_edited)),
      Column{"Imp. Iva", &Line::imp_iva, "n-17.2", 11},
      Column{"Lote", &Line::lote, "s25", 12}.editable(),
      typed_text(Column{"Despacho", &Line::despacho, "s100", 16}),
      Column{"Analisis", &Line::analisis, "s30", 12},
      Column{std::move(headings.quality_date), &Line::fecha_qa_d, "d6"},
      Column{"Vencimiento", &Line::fecha_venc_d, "d6"},
      typed_text(Column{"Origen", &Line::id_pais, "s3", 6}),
      Column{"Serie", &Line::serie, "s100", 16},
      Column{"Observación", &Line::observacion, "s255", 30},
      Column{"Puntos / Millas", &Line::millas, "n-14"},
      Column{"Trans.", [](const Line& line) { return line.origin.id_trans(); }, "n_10B"}.group(headings.origin),
      Column{"Item", [](const Line& line) { return line.origin.item(); }, "n_6B"}.group(headings.origin),
      Column{"Cliente", &Line::id_cliente, "n_8B"}.group("Destinatario"),
      Column{"Razón Social", &Line::razon_social, "s100", 30}.group("Destinatario"),
  };
}

void ItemGrid::calcular_item(VoucherLine& line) {
  // Covers the calculations asked for by the cells, by the open-quantity limit and by
  // split_by_places: the typed value stays and the line's amounts are left as they were.
  if (amounts_.no_recalcular_items) return;
  // On a copy, so that an amount too large for its field leaves the line whole.
  VoucherLine calculated = line;
  sales::calcular_item(context_.sql, calculated, voucher_.cbt, line_rules_);
  line = std::move(calculated);
}

void ItemGrid::keep_to_open_quantity(VoucherLine& line) {
  if (!exceeds_open_quantity(context_, line)) return;
  context_.screen.message("La cantidad no puede superar la cantidad original del Pedido", "Atención", Icon::warning);
  // With 10 open, a typed 12 becomes 10. The line is calculated here because ItemEntry::change
  // does not do it after calling this.
  line.cantidad = line.cantidad_saldo;
  calcular_item(line);
}

void ItemGrid::quantity_edited(VoucherLine& line) {
  context_.trace("GRILLA TAKEACCEPTED");
  keep_to_open_quantity(line);
  // Needed for quantities within the limit, which the call above leaves uncalculated.
  calcular_item(line);
}

void ItemGrid::price_edited(VoucherLine& line, const Value& previous) {
  context_.trace("CAMBIO PRECIOS");
  if (may_charge(line)) return calcular_item(line);
  // The cell already holds the refused price. The other amounts have not been recalculated yet, so
  // restoring the price is enough to make the line consistent.
  line.precio = previous.decimal();
}

// The company's margin over cost is the least a price may leave. Beyond that, a form either asks the right to change
// prices for any price but the list's, or asks the key only for a price under the margin.
bool ItemGrid::may_charge(const VoucherLine& line) {
  Context& context = context_;
  const Decimal margin = context.param("Porcentaje_Utilidad").decimal();
  // No check applies once the right was granted in this grid, when no margin is set, or for the
  // one customer named by the parameter.
  if (may_change_prices_ || margin.is_zero() || context.param_int("Val_Costo_Cliente") == voucher_.cbt.id_cliente) {
    return true;
  }

  const auto product = context.sql.find_or_blank<Productos>(line.id_producto);
  // The cost is brought to national currency before the margin is added, and the line's price is
  // converted likewise for the comparison. A cost of 10 at a rate of 2 with a margin of 30 gives a
  // minimum of 26.
  const Decimal minimum = plus_percent(product.costo * current_rate(context, product.id_moneda_costo), margin);
  const bool leaves_margin = voucher_.national(line.precio) >= minimum;
  // In this mode the list price and the right play no part: a price at or over the minimum passes,
  // and a lower one needs the key.
  if (price_change_ == PriceChange::by_key_under_margin) return leaves_margin || takes_key_for_low_price();
  // The list price passes freely just when it also leaves the margin; a list price under the
  // minimum still needs the right.
  if (leaves_margin && line.precio == produc_precio_lista(context, voucher_.cbt.id_lista, line.id_producto)) {
    return true;
  }
  // A granted right is not asked for again in this grid. A denial is stored as false, so the next
  // such price asks again.
  may_change_prices_ = context.has_right(right_change_prices, "No tiene permiso para modificar los precios");
  return may_change_prices_;
}

// Each such price asks again. Without a key in the parameter, no one can let it through.
bool ItemGrid::takes_key_for_low_price() {
  Context& context = context_;
  const std::string key = context.param_text("Permiso_cambio_pcio");
  if (!key.empty()) {
    context.screen.message("Atención : Precio Inválido, Ingrese la Clave de Autorización", "Atención", Icon::warning);
    if (valido_password(context, key)) return true;
  }
  context.screen.message("Atención : Precio Inválido", "Atención", Icon::warning);
  return false;
}

void ItemGrid::final_amount_edited(VoucherLine& line, const Value& previous) {
  context_.trace("cambiar importe final item");
  if (context_.param_int("Camb_Imp_Fin_item") == 1) {
    const Decimal units = priced_units(line, context_.sql.find_or_blank<Productos>(line.id_producto));
    // Without units there is nothing to spread the amount over, so no price can be derived and the
    // old amount returns.
    if (units.is_zero()) {
      line.imp_final = previous.decimal();
      return;
    }
    // The price is derived from the typed amount first, and the calculation below then works out
    // the line with that price.
    price_from_final_amount(line, units);
  }
  calcular_item(line);
}

void ItemGrid::remove() {
  if (!has_selection() || !confirm_deletion(context_, "Esta seguro que desea eliminar el Item?")) return;
  context_.trace("GrillaBaja: INV13");
  remove_line(rows(), index());
  context_.trace("APRETO BORRAR");
  amounts_.update_amounts();
}

void ItemGrid::move(int step) {
  // The selection follows the line to the place that move_line answers, so repeated moves act on
  // the same line.
  if (has_selection()) select(move_line(rows(), index(), step));
}

void ItemGrid::assign_lots() {
  if (!has_selection()) return;
  Context& context = context_;
  const int place = index();
  // A copy, because the row is erased below while its parts are being put in its place.
  const VoucherLine line = *selected();
  if (!line.lote.empty()) {
    context.screen.beep();
    context.screen.message(
        concat("Este item ya tiene lote asignado.|", trim(line.lote), " ", Picture("d6B").show(line.fecha_qa_d)),
        "Lote Asignado", Icon::warning);
    return;
  }

  // The selected line is left out of the stock's reckoning, or its own units would count against
  // it. With A, B and C and B selected, A is passed here and C is held by the loop.
  LotStock stock(context, voucher_.cbt, std::span(rows()).first(place));
  for (const VoucherLine& later : std::span(rows()).subspan(place + 1)) stock.hold(later);
  const VoucherLines parts = place_in_lots(context, stock, line);
  // Without a lot the row stays as it was.
  if (parts.empty()) return;
  rows().insert(rows().erase(rows().begin() + place), parts.begin(), parts.end());
  amounts_.calcular_percepciones();
}

void ItemGrid::take_quick_quantity(Fixed<11, 2>& quantity) {
  // While there is a next line the quantity is kept, so it can be applied again to the line that
  // is now selected.
  if (quantity.is_zero() || !has_selection() || take_quantity(quantity)) return;
  quantity = 0;
  context_.screen.beep();
  context_.screen.message("Ultimo item del comprobante.", "Atención", Icon::warning);
}

void ItemGrid::split_by_places(const suite::GqUbicacion& places) {
  if (!has_selection() || places.empty()) return;
  const int place = index();
  VoucherLine line = *selected();
  VoucherLines parts;
  Decimal taken;
  for (const suite::PendingUnits& from : places) {
    context_.trace(concat("Prod: ", line.id_producto, " GQ:Lote ", from.lote, " GQ:Serie: ", from.serie, " ",
                          Picture("d6B").show(from.fecha_venc)));
    VoucherLine& part = parts.emplace_back(line);
    part.fecha_venc_d = from.fecha_venc;
    part.lote = from.lote;
    part.serie = from.serie;
    part.despacho = from.despacho;
    // The open quantity is cut along with the quantity, so that a later edit of this part is
    // limited to what its own place gave.
    part.cantidad = part.cantidad_saldo = from.cantidad;
    calcular_item(part);
    taken += from.cantidad;
  }
  // The index stays good as the place to insert at, and the parts take the position of the
  // original line.
  rows().erase(rows().begin() + place);
  // A line of 10 with places of 4 and 3 gives parts of 4 and 3 and a rest of 3, which comes last.
  // If the places cover 10 or more, no rest is kept.
  if (taken < line.cantidad) {
    line.cantidad = line.cantidad_saldo = line.cantidad - taken;
    calcular_item(line);
    parts.push_back(std::move(line));
  }
  rows().insert(rows().begin() + place, parts.begin(), parts.end());
  amounts_.calcular_percepciones();
}

bool ItemGrid::take_quantity(const Decimal& quantity) {
  // Works on a copy, so the row changes in one step after the quantity has been limited and
  // calculated.
  VoucherLine line = *selected();
  line.cantidad = quantity;
  keep_to_open_quantity(line);
  calcular_item(line);
  *selected() = std::move(line);
  amounts_.update_amounts();

  // Must be read before the selection moves on.
  const bool has_next = index() + 1 < size();
  move_by(1);
  return has_next;
}

}  // namespace zelvor::sales
