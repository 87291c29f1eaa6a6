/*
 * Builds the tab where the lines of an order are entered, imported, repriced and given quantities.
 * All of its actions work on the line list of the shared voucher, and the grid and the item form
 * use that same list. Bulk changes first alter the lines, then work out each line where its
 * quantity or price was replaced, and call follow_amounts() once at the end.
 */
#include "sales/orders/order_items.h"

#include <algorithm>
#include <optional>

#include "runtime/concat.h"
#include "sales/orders/approval_rules.h"
#include "sales/orders/order_lines.h"
#include "sales/voucher_rules/line_amounts.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/numbering.h"
#include "suite/data/products.h"
#include "suite/lookups/products.h"
#include "tables/productos.h"

namespace zelvor::sales {

ui::Control OrderItems::tab() {
  // Makes the buttons that need a line to act on: they are enabled only with a line selected and
  // the form not in view mode.
  const auto line_button = [this](std::string name, std::string label, ui::Handler action) {
    return Button{std::move(name), std::move(label), std::move(action)}.enabled_when(
        [this] { return grid_.has_selection() && !state_.form.is_viewing(); });
  };
  grid_.add_to_menu("?AGREGAR", keys::insert);
  grid_.add_to_menu("?CAMBIAR");
  grid_.add_to_menu("?BORRAR", keys::del);
  return Tab{"&Detalle",
             Row{state_.described(Entry{"?CBT:ID_LISTA", "Lista de Precio:", cbt_.id_lista, "n_5B"}
                                      .on_accepted([this] { accept_price_list(); })
                                      .enabled_when([this] { return !list_locked_; }),
                                  "?LOOKUP:PRECIOS", prolp_, prod_listas_precios_elegir, "?PROLP:DESCRIPCION",
                                  prolp_.descripcion),
                 Stretch{}},
             grid_.control("?CHILDLIST:2"),
             Row{Button{"?AGREGAR", "&Agregar", [this] { add_line(); }}.icon(Icon::add),
                 line_button("?CAMBIAR", "Cambiar", [this] { entry_.change(); }).icon(Icon::change),
                 line_button("?BORRAR", "Bo&rrar", [this] { remove_line(); }).icon(Icon::remove),
                 line_button("?SUBIR", "Subir", [this] { grid_.move(-1); }),
                 line_button("?BAJAR", "Bajar", [this] { grid_.move(1); }), Stretch{},
                 Button{"?IMPORTAR", "Importar Productos", [this] { import_products(); }},
                 Button{"?IMPORTAR:CBTE", "Importar desde otro Cbte", [this] { import_other_order(); }}.enabled_when(
                     [this] { return cbt_.id_cliente != 0; }),
                 Button{"?ACT_PRECIOS", "Actualizar Precios", [this] { refresh_prices(); }}.enabled_when(
                     [this] { return !voucher_.lines.empty(); })},
             Row{Entry{"?LOC:CANTIDAD", "Actualizar Cantidad:", cantidad_, "n-12.2"}
                     .on_accepted([this] { take_quick_quantity(); })
                     .tip("La cantidad va al item marcado, y se pasa al siguiente"),
                 Stretch{}, Display{"?CBT:CANTIDAD", "Cantidad de Productos:", cbt_.cantidad, "n-16.4"},
                 Display{"?LOC:TOTAL_ITEMS_GRAV", "Subtotal:", [this] { return items_subtotal(); }, "n-17.2"}}}
      .named("?DETALLE");
}

// Product codes are trimmed before they are compared with the points products. With nets of 100,
// 50 and 30, the last on a points product, the subtotal is 150.
Decimal OrderItems::items_subtotal() const {
  Decimal sum;
  for (const VoucherLine& line : voucher_.lines) {
    if (std::ranges::find(points_products_, trim(line.id_producto)) == points_products_.end()) {
      sum += line.imp_gravado;
    }
  }
  return sum;
}

// The list of an order is chosen once.
void OrderItems::accept_price_list() {
  // A list of 0 means that none was chosen, so it does not use up the single choice.
  if (state_.window.accepting_all() || cbt_.id_lista == 0) return;
  const auto list = context_.sql.find<ProdListasPrecios>(cbt_.id_lista);
  if (!list || list->activo == 0) {
    context_.screen.message("Atención lista de precios inválida", "Error al seleccionar Lista de Precios", Icon::stop);
  }
  list_locked_ = true;
}

// The lookup works on a record, so the present list goes in through it and the chosen one is
// copied back.
void OrderItems::pick_price_list_once() {
  ProdListasPrecios list{.id_lista_precio = cbt_.id_lista};
  prod_listas_precios_elegir(context_, list);
  cbt_.id_lista = list.id_lista_precio;
  list_locked_ = true;
}

void OrderItems::add_line() {
  const std::size_t first_new = voucher_.lines.size();
  entry_.add();
  clear_listed_component_customers(context_, voucher_, first_new);
  if (voucher_.lines.size() > first_new) take_product_terms(voucher_.lines[first_new]);
  state_.window.display();
}

// A product may ask for later delivery, or for an order type of its own.
void OrderItems::take_product_terms(const VoucherLine& line) {
  const auto product = context_.sql.find<Productos>(line.id_producto);
  if (!product) return;
  if (approval_scheme(context_) == ApprovalScheme::chain) {
    // The estimated date only ever moves later. With an order dated the 10th and estimated for the
    // 12th, a product that takes 5 days moves it to the 15th, and one that takes 1 day leaves it.
    const Date earliest = cbt_.fecha_d + product->dias_entrega;
    if (earliest > cbt_.fecha_estimada_d) cbt_.fecha_estimada_d = earliest;
  }
  const std::string own_type = trim(product->id_tipo_cbte_ped);
  // A stored order keeps its type. For a new one, each added product with a type of its own can
  // set it again, so the last one added decides.
  if (context_.param_int("UTIL_CBTE_PED_PROD") != 1 || !voucher_.is_new() || own_type.empty()) return;
  // The number belongs to the type, so it is fetched again only when the type was really set.
  if (set_voucher_type(context_.sql, voucher_, Text<4>(own_type))) {
    cbt_.comprobante_nro = cbtes_tipos_traer_tipo_num(context_, cbt_.id_tipo_cbte).number;
  }
}

void OrderItems::remove_line() {
  grid_.remove();
  state_.window.display();
}

void OrderItems::take_quick_quantity() {
  // Zero counts as nothing typed. After a quantity is taken, the value stays in the field and can
  // be given to the next line as well.
  if (state_.window.accepting_all() || cantidad_.is_zero() || !grid_.has_selection()) return;
  if (!grid_.take_quantity(cantidad_)) {
    state_.recompute();
    cantidad_ = 0;
    context_.screen.beep();
    context_.screen.message("Ultimo item del comprobante.", "Atención", Icon::warning);
  }
  // The cursor returns to the quantity field, so that the clerk can go on line by line from the
  // keyboard.
  state_.window.select("?LOC:CANTIDAD");
}

// Each product tagged comes in with the company's default quantity, and its amounts worked out for it.
void OrderItems::import_products() {
  const std::size_t first_new = voucher_.lines.size();
  entry_.import_products();
  const Decimal quantity = context_.param("Pedi_Cant_x_Defec").decimal();
  for (std::size_t n = first_new; n < voucher_.lines.size(); ++n) {
    VoucherLine& line = voucher_.lines[n];
    // Ordered and open quantity start out equal, as nothing has been delivered yet. Both must be
    // set before calcular_item works out the line from them.
    line.cantidad = line.cantidad_saldo = quantity;
    line.bultos = 0;
    calcular_item(context_.sql, line, cbt_, state_.options.line_rules());
  }
  state_.follow_amounts();
}

void OrderItems::import_other_order() {
  // The record is blanked so that an earlier selection cannot be mistaken for this one. The call
  // passes the order's customer, which is why the button needs one.
  context_.record<Cbtes, 3>() = {};
  context_.request = SelectRecord;
  context_.call("CBTES:SELECCIONAR:PEDIDOS", {cbt_.id_cliente});
  // The response is read and reset in one step, so that it is not left behind for whatever looks
  // at it next.
  if (std::exchange(context_.response, NoResponse) == RequestCompleted) {
    if (const auto source = context_.sql.find<Cbtes>(context_.record<Cbtes, 3>().id_trans)) {
      // Only "Si" limits the import to open quantities; any other answer brings the lines in with
      // open_only false.
      const bool open_only = context_.screen.ask("Desea importar solo cantidades pendientes?", "Confirmación Proceso",
                                                 Icon::question, {"&Si", "&No"}) == 1;
      import_order_lines(context_, voucher_, *source, open_only);
    }
  }
  state_.follow_amounts();
}

void OrderItems::refresh_prices() {
  if (!context_.screen.confirm("Desea actualizar los precios según última Lista de Precios?",
                               "Confirmación de Listas de Precios")) {
    return;
  }
  // Both the order's list and the customer's own are passed to the price search.
  const PriceLists lists{cbt_.id_lista, state_.customer.cli.id_lista_precio};
  for (VoucherLine& line : voucher_.lines) {
    const ListPrice price = produc_precio(context_, line.id_producto, lists, cbt_.id_moneda.str());
    // Price and discount are both replaced, so values typed by hand on any line are lost;
    // quantities stay. The line is worked out afterwards, from the new values.
    line.precio = price.precio;
    line.bonif = price.bonif;
    calcular_item(context_.sql, line, cbt_, state_.options.line_rules());
  }
  state_.follow_amounts();
}

}  // namespace zelvor::sales
