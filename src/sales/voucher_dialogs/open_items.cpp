/*
 * Turns the lines of vouchers that still have a balance into OpenItem rows and keeps each row's
 * figures consistent while the user marks, unmarks or scans it. load_open_items fills the vector;
 * afterwards the row itself carries the state: its tag, the quantity to take, the units scanned
 * and the balance on display. These change together through mark and unmark, which the ItemMarks
 * verbs, mark_list and completed scans all use. The baseline in abierta stays as loaded, so every
 * state can be worked out again from it. add_to_preview and handed_over then work on copies of the
 * chosen lines.
 */
#include "sales/voucher_dialogs/open_items.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "suite/lookups/prompts.h"

#include "suite/data/voucher_words.h"
#include "tables/cbtes_tipos.h"
#include "tables/productos.h"

namespace zelvor::sales {
namespace {

// What the list shows as still open once the marked quantity is moved.
void show_open(OpenItem& item) {
  // A marked quantity may exceed what is open, so the rest stops at zero: 12 marked of 10 open
  // shows 0, while 4 of 10 shows 6.
  item.cantidad_saldo = item.is_marked() ? max(item.abierta - item.cantidad, 0) : item.abierta.value();
}

Text<20> location(const Productos& pro) {
  return join({trim(pro.ubicacion1.str()), trim(pro.ubicacion2.str()), trim(pro.ubicacion3.str())}, " ");
}

// A product that is no longer found gives a blank record, so its line is still listed, without
// location, colour or kind.
OpenItem item_of(suite::Context& context, const Cbtes& cbt, const CbtesItems& line) {
  const Productos pro = context.sql.find_or_blank<Productos>(line.id_producto);
  OpenItem item;
  item.id_producto = line.id_producto;
  item.analisis = line.analisis;
  item.descripcion_producto = line.descripcion_producto;
  item.fecha = cbt.fecha_d;
  item.id_tipo_cbte = cbt.id_tipo_cbte;
  item.cbte_nro = cbt.comprobante_nro;
  item.destinatario = cbt.destinatario;
  item.obervacion = line.observacion;
  item.id_trans = line.id_trans;
  item.reng = line.item;
  // Three figures start from one balance and then part: abierta stays as the baseline, cantidad
  // becomes the quantity to take, and cantidad_saldo is rewritten by show_open.
  item.abierta = line.cantidad_saldo;
  item.cantidad = line.cantidad_saldo;
  item.cantidad_saldo = line.cantidad_saldo;
  item.id_cliente = line.id_cliente;
  item.lote = line.lote;
  item.despcho = line.despacho;
  item.serie = line.serie;
  item.fecha_venc_d = line.fecha_venc_d;
  item.precio = line.precio;
  item.precio_grav = line.precio_grav;
  item.porc_iva = line.porc_iva;
  item.imp_iva = line.imp_iva;
  item.imp_gravado = line.imp_gravado;
  item.imp_final = line.imp_final;
  item.bultos = line.bultos;
  item.ubicacion = location(pro);
  // A product without a colour of its own is listed all the same.
  item.lista = context.sql.find_or_blank<TabColores>(pro.id_color).descripcion;
  item.id_dep_logico = cbt.id_dep_logico;
  item.id_producto_padre = grouping_product(pro, line.id_producto);
  item.tipo = pro.tipo;
  return item;
}

}  // namespace

std::string grouping_product(const Productos& pro, const std::string& id_producto) {
  if (!trim(pro.id_producto_padre.str()).empty()) return trim(pro.id_producto_padre.str());
  const std::string external = trim(pro.id_producto_externo.str().substr(0, 15));
  return external.empty() ? id_producto : external;
}

// Rows match on product and price together: 2 units at 10 and then 3 units at 10 make one row of 5
// worth 50, while the same product at 12 gets its own row.
void add_to_preview(db::Sql& sql, SelectedLines& preview, const SelectedLine& line, const std::string& grouping) {
  const std::string product = grouping.empty() ? line.id_producto.str() : grouping;
  const auto same = std::ranges::find_if(
      preview, [&](const SelectedLine& row) { return row.id_producto == product && row.precio == line.precio; });
  if (same != preview.end()) {
    same->cantidad = same->cantidad + line.cantidad;
    // Worked out from the total, so the quantity has to be added first.
    same->imp_gravado = same->precio * same->cantidad;
    return;
  }
  SelectedLine row;
  // The row takes the grouping product's code and description; when that product is not on file,
  // the line's own stand in.
  if (const auto found = sql.find<Productos>(product)) {
    row.id_producto = product;
    row.descripcion_producto = found->descripcion_detallada.str().substr(0, 100);
  } else {
    row.id_producto = line.id_producto;
    row.descripcion_producto = line.descripcion_producto;
  }
  row.cantidad = line.cantidad;
  row.precio = line.precio;
  row.imp_gravado = line.precio * line.cantidad;
  preview.push_back(std::move(row));
}

// The amounts build on each other in this order: 4 units at a precio_grav of 100 with 21 percent
// give 400 taxable, 484 final and 84 of tax. The open quantity is passed in because marking has
// already overwritten cantidad_saldo with what would be left.
SelectedLine handed_over(const SelectedLine& line, const Decimal& open_when_listed) {
  SelectedLine chosen = line;
  chosen.tag = LineMark::unmarked;
  chosen.cantidad_saldo = open_when_listed;
  chosen.imp_gravado = line.cantidad * line.precio_grav;
  chosen.imp_final = chosen.imp_gravado * (1 + line.porc_iva / 100);
  chosen.imp_iva = chosen.imp_final - chosen.imp_gravado;
  return chosen;
}

// A marked line counts in cantidad, an unmarked one in scanned. With 10 open, a mark of 4 leaves
// 6, and 3 units scanned without a mark leave 7.
Decimal OpenItem::room() const { return is_marked() ? max(abierta - cantidad, 0) : abierta - scanned; }

// Vouchers not found or void are skipped without notice. The sorts are stable, so lines of the
// same product keep the order in which they were loaded.
OpenItems load_open_items(suite::Context& context, const std::vector<int>& vouchers, bool customer_of_first,
                          const Condition& lines, ItemOrder order) {
  const auto by_product = [](OpenItems::iterator from, OpenItems::iterator to) {
    std::stable_sort(from, to, [](const OpenItem& a, const OpenItem& b) { return a.id_producto < b.id_producto; });
  };
  OpenItems items;
  std::optional<int> customer;
  for (const int id_trans : vouchers) {
    const std::optional<Cbtes> cbt = context.sql.find<Cbtes>(id_trans);
    if (!cbt || suite::in_void_state(cbt->id_estado_cbte)) continue;
    // Kept as an index, since adding items can reallocate the vector and invalidate an iterator
    // taken here.
    const std::size_t first = items.size();
    for (const CbtesItems& line : context.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == id_trans &&
                                                                 col(&CbtesItems::cantidad_saldo) != 0 && lines)) {
      // The voucher's customer, which its lines may leave blank.
      const int id_cliente = cbt->id_cliente != 0 ? cbt->id_cliente : line.id_cliente;
      // Set by the first line that passes the filter, so a leading voucher with nothing to offer
      // does not decide the customer.
      if (!customer) customer = id_cliente;
      if (customer_of_first && id_cliente != *customer) continue;
      items.emplace_back(item_of(context, *cbt, line)).id_cliente = id_cliente;
    }
    if (order == ItemOrder::by_voucher) by_product(items.begin() + static_cast<std::ptrdiff_t>(first), items.end());
  }
  if (order == ItemOrder::by_product) by_product(items.begin(), items.end());
  return items;
}

// The two quantities differ once counting starts: a line with 5 open and 2 scanned gives a
// cantidad of 3 and a cantidad_saldo of 5.
suite::GqUbicacion pending_units(const OpenItems& items) {
  suite::GqUbicacion pending;
  for (const OpenItem& item : items) {
    pending.push_back({.id_producto = item.id_producto,
                       .cantidad = item.room(),
                       .descripcion = item.descripcion_producto.str().substr(0, 30),
                       .cantidad_saldo = item.abierta,
                       .lote = item.lote});
  }
  return pending;
}

// The quantity is taken as given, so any limit must be applied by the caller. show_open comes last
// because it reads the tag and the quantity set here.
void mark(OpenItem& item, const Decimal& quantity) {
  item.tag = LineMark::marked;
  item.cantidad = quantity;
  item.scanned = 0;
  show_open(item);
}

// Puts the full open quantity back and drops any partial scan count, so the line is as it was when
// loaded.
void unmark(OpenItem& item) {
  item.tag = LineMark::unmarked;
  item.cantidad = item.abierta;
  item.scanned = 0;
  show_open(item);
}

// With 3 open, marking at the first unit gives marked quantities of 1, 2 and 3. Otherwise cantidad
// falls to 2 and then 1, and the third scan marks the line. A line with less than one unit of room
// is passed over for the next one of the same product.
bool count_scan(OpenItems& items, const std::string& id_producto, bool marks_at_first_unit) {
  const auto found = std::ranges::find_if(
      items, [&](const OpenItem& item) { return item.id_producto == id_producto && item.room() >= 1; });
  if (found == items.end()) return false;
  OpenItem& item = *found;
  if (marks_at_first_unit) {
    mark(item, item.is_marked() ? item.cantidad + 1 : Decimal(1));
  } else if (++item.scanned >= item.abierta) {
    // The countdown had lowered cantidad, so the full open quantity is given again.
    mark(item, item.abierta);
  } else {
    item.cantidad = item.abierta - item.scanned;
  }
  return true;
}

std::optional<Decimal> ask_quantity(suite::Context& context, const OpenItem& item, TakenQuantity taken) {
  // What scans left still to count is no quantity that a whole line can take.
  const Decimal proposed = taken == TakenQuantity::whole ? item.abierta.value() : item.cantidad.value();
  std::optional<Decimal> quantity =
      suite::seleccion_items_cantidad_cambiar(context, proposed, item.descripcion_producto.str());
  if (!quantity) return std::nullopt;
  // Limiting comes before the whole-line test: 12 typed for 10 open becomes 10 and passes, unless
  // lines may exceed their source, when it stays 12 and is refused. A 4 is refused in both cases.
  quantity = quantity_within_open(context, *quantity, item.abierta.value(), ui::Icon::warning);
  // A whole line cannot be taken in part, nor beyond what it has open where the company allows more.
  if (taken == TakenQuantity::whole && *quantity != item.abierta) {
    context.screen.message(concat("Se despacha el item entero: ", show(item.abierta, "n-13.2"), " de ",
                                  trim(item.id_producto.str()), ". El item queda sin marcar."),
                           "ATENCION", ui::Icon::stop);
    return std::nullopt;
  }
  return quantity;
}

void warn_if_beyond_open(suite::Context& context, const Decimal& quantity, const Decimal& open, ui::Icon icon) {
  if (quantity > open) {
    context.screen.message("Atención: esta facturando una cantidad mayor a la del Pedido", "ATENCION", icon);
  }
}

Decimal quantity_within_open(suite::Context& context, const Decimal& quantity, const Decimal& open, ui::Icon icon) {
  warn_if_beyond_open(context, quantity, open, icon);
  // The warning appears whichever way this goes. The company's setting is consulted just for a
  // quantity above what is open; an equal one passes unchanged.
  return quantity > open && !suite::lines_may_exceed_their_source(context) ? open : quantity;
}

// Items of the list already marked in part go up to their full open quantity; items of other lists
// keep their marks.
void mark_list(suite::Context& context, OpenItems& items, const OpenItem* chosen) {
  if (chosen == nullptr) {
    context.screen.message("Debe seleccionar un item correspondiente a la lista a marcar", "ATENCION", ui::Icon::stop);
    return;
  }
  // Copied before the sort, which moves items between positions and can leave the chosen pointer
  // on a different item.
  const std::string lista = trim(chosen->lista.str());
  for (OpenItem& item : items) {
    if (item.lista == lista) mark(item, item.abierta);
  }
  std::ranges::stable_sort(items, {}, [](const OpenItem& item) {
    return std::pair{item.lista.str(), item.id_producto.str()};
  });
}

bool mark_or_unmark(suite::Context& context, OpenItem& item, TakenQuantity taken) {
  if (item.is_marked()) {
    unmark(item);
    return true;
  }
  // Giving up and being refused both come back empty, and the item then keeps its state, including
  // units already scanned.
  const std::optional<Decimal> quantity = ask_quantity(context, item, taken);
  if (quantity) mark(item, *quantity);
  return quantity.has_value();
}

void ItemMarks::mark_item(bool whole) {
  OpenItem* item = list_.selected();
  if (item == nullptr) return;
  // A marked item goes to the other branch even with whole, so repeating the verb on it unmarks
  // it.
  if (whole && !item->is_marked()) {
    mark(*item, item->abierta);
  } else if (!mark_or_unmark(context_, *item, taken_)) {
    return;
  }
  list_.move_by(1);
}

// On an item that is not marked this still clears its scan count and moves on.
void ItemMarks::unmark_item() {
  OpenItem* item = list_.selected();
  if (item == nullptr) return;
  unmark(*item);
  list_.move_by(1);
}

// Partial quantities are overwritten too: a line marked at 4 of 10 goes to 10.
void ItemMarks::mark_all() {
  for (OpenItem& item : items_) mark(item, item.abierta);
}

void ItemMarks::mark_colour() {
  mark_list(context_, items_, list_.selected());
  // The items have been sorted again, so the old row may now hold another item.
  list_.go_to_first();
}

// Items of vouchers 7, 5 and 7 give 7 and 5.
std::vector<int> vouchers_of(const OpenItems& items) {
  std::vector<int> vouchers;
  for (const OpenItem& item : items) {
    if (std::ranges::find(vouchers, item.id_trans) == vouchers.end()) vouchers.push_back(item.id_trans);
  }
  return vouchers;
}

// Starts from a blank header, so whatever is not copied here, such as the source's date and state,
// does not carry over.
Cbtes invoice_header_from(const Cbtes& source) {
  Cbtes cbt;
  cbt.id_cliente = source.id_cliente;
  cbt.id_vendedor = source.id_vendedor;
  cbt.id_cond_pago = source.id_cond_pago;
  cbt.porc_bonificacion = source.porc_bonificacion;
  cbt.id_lista = source.id_lista;
  cbt.id_iva = source.id_iva;
  cbt.cuit = source.cuit;
  cbt.cbte_nro_externo = std::to_string(source.comprobante_nro);
  return cbt;
}

}  // namespace zelvor::sales
