/*
 * Builds the detail tab and changes the lines of the voucher through the grid, the item form and
 * operations of its own. grid_ and entry_ share the voucher and the amounts held by InvoiceState,
 * so a line added by one is there for the other. Operations that append lines here then call the
 * amounts object, because appending alone does not renew the totals. Choices on the tab, such as
 * automatic lots or not recalculating, are written straight into the objects that act on them.
 */
#include "sales/invoice_form/invoice_items.h"

#include <map>

#include "sales/voucher_dialogs/item_complements.h"
#include "sales/voucher_dialogs/items_preview.h"
#include "sales/voucher_forms/printed_lines.h"
#include "sales/voucher_rules/adjustment_lines.h"
#include "sales/voucher_rules/line_amounts.h"
#include "sales/voucher_rules/line_products.h"
#include "suite/data/not_installed.h"
#include "suite/lookups/products.h"

namespace zelvor::sales {

// Members are initialised in the order of their declaration, so state_ and grid_ must stay
// declared before entry_: entry_hooks() reads state_, and entry_ receives grid_. The hooks refer
// to entry_ while it is still being built, which works because they use it when called and not
// before.
InvoiceItems::InvoiceItems(InvoiceState& state)
    : state_(state),
      context_(state.context),
      grid_(state.context, state.voucher, state.amounts),
      entry_(state.context, state.voucher, state.customer, state.options, state.amounts, grid_, entry_hooks()) {
  state.form.remember("Loc:Items_Avanzado", items_avanzado_);
  state.form.remember("LOC:ASIGNO_LOTE", entry_.asigno_lote);
}

// The next item is posted to the window and not started directly, so it does not nest inside the
// entry that has just ended. A change of payment condition is posted as an acceptance of its
// field, so the header tab's own handler deals with it.
ItemEntry::Hooks InvoiceItems::entry_hooks() {
  ui::Window& window = state_.window;
  return {
      // At the counter the item form comes back until the clerk cancels it.
      .entered =
          [this, &window] {
            if (state_.options.counter_sale) window.post([this] { entry_.add(); });
          },
      .show = [&window] { window.display(); },
      .payment_condition_changed = [&window] { window.post_accepted("?CBT:ID_COND_PAGO"); },
  };
}

ui::Control InvoiceItems::tab() {
  // These names must match the buttons made in line_buttons(); the menu and the double click work
  // through the buttons instead of having actions of their own.
  grid_.add_to_menu("?AGREGAR", keys::insert);
  grid_.add_to_menu("?CAMBIARITEM");
  grid_.add_to_menu("?DELETECHILDBUTTON:3", keys::del);
  // Enter, or a double click on a cell that is not typed in, opens the line to be changed.
  grid_.on_chosen = [this] { state_.window.press("?CAMBIARITEM"); };
  return Tab{"&2) Detalle", price_terms(), grid_.control("?ITEMS"), line_buttons(), advanced_options()}.named(
      "?GDETALLE");
}

// The price list cannot change under lines that it has priced.
ui::Control InvoiceItems::price_terms() {
  // A reference, not a copy, because the conditions and displays below read the lines again later.
  // The price list locks with the first line and opens again once the last one is removed.
  const VoucherLines& lines = state_.voucher.lines;
  return Row{state_.form
                 .lookup(Entry{"?CBT:ID_LISTA", "Lista de Precios:", state_.cbt.id_lista, "n_5B"}, "?ELEGIRLISTA",
                         state_.form.from(price_list_, prod_listas_precios_elegir),
                         Display{"?PROLP:DESCRIPCION", "", price_list_.descripcion}.width(24))
                 .named("?GLISTA")
                 .enabled_when([&lines] { return lines.empty(); }),
             state_.discounts.bonus_entry("?CBT:PORC_BONIFICACION:3"), Stretch{},
             Display{"?LOC:CANTLINEAS", "Cantidad líneas:", [&lines] { return static_cast<int>(lines.size()); }, "n5"},
             Display{"?LOC:CANTIDAD_PRODUCTOS", "Total Cantidad:", [&lines] { return total_quantity(lines); }, "n-9"}};
}

// For actions on the selected line. Adding and importing need no selection, so they use plain
// buttons.
ui::Control InvoiceItems::line_button(std::string name, std::string label, ui::Handler action) {
  return Button{std::move(name), std::move(label), std::move(action)}.enabled_when(
      [this] { return grid_.has_selection(); });
}

ui::Control InvoiceItems::line_buttons() {
  return Row{Button{"?AGREGAR", "&Agregar", [this] { entry_.add(); }}.icon(Icon::add),
             line_button("?CAMBIARITEM", "Cambiar", [this] { entry_.change(); }).icon(Icon::change),
             line_button("?DELETECHILDBUTTON:3", "&Borrar", [this] { grid_.remove(); }).icon(Icon::remove),
             line_button("?SUBIR", "Subir", [this] { grid_.move(-1); }),
             line_button("?BAJAR", "Bajar", [this] { grid_.move(1); }),
             Stretch{},
             Button{"?IMPORTARPROD", "Importar Productos", [this] { entry_.import_products(); }},
             Button{"?IMPORTARCBTE", "Im&portar Cbte.", [this] { entry_.import_voucher(); }},
             Button{"?VISTAPREVIAITEMS", "Vista Previa", [this] { preview(); }}.icon(Icon::view),
             Check{"?LOC:ITEMS_AVANZADO", "Ver Opc. Avanzadas", items_avanzado_}};
}

ui::Control InvoiceItems::advanced_options() {
  // Ticking or clearing the option renews the totals at once, so they do not keep showing the
  // result of the former setting.
  const auto retotal = [this] {
    if (!state_.window.accepting_all()) state_.amounts.update_amounts();
  };
  return Group{"Opciones Avanzadas",
               Row{Entry{"?LOC:CANTIDAD", "Ingreso Rápido de Cantidades:", quick_quantity_, "n-11.2B"}.on_accepted(
                       [this] { take_quick_quantity(); }),
                   Stretch{}, line_button("?ASIGLOTE", "Asignar Lote", [this] { grid_.assign_lots(); }),
                   Button{"?GENERARITEM", "Generer Item", [this] { recalcular_precios(); }}.tip(
                       "Agrega la diferencia con los precios de la lista del cliente."),
                   Button{"?IMPORTARCURVA", "Importar Curva",
                          [this] { not_installed(context_, "Stock", "Importación de curvas de talles y colores"); }}},
               Row{Check{"?LOC:ASIGNO_LOTE", "Asignar Lote automáticamente", entry_.asigno_lote},
                   Check{"?LOC:NORECALCULARITEMS", "No Recalcular Importes Items", state_.amounts.no_recalcular_items}
                       .on_accepted(retotal),
                   Stretch{}}}
      .named("?GITEMSAVAN")
      .visible_when([this] { return items_avanzado_; });
}

void InvoiceItems::init() {
  entry_.asigno_lote = context_.param_int("Asig_lote_auto") != 0;

  // A price given for the products of another voucher does not carry over.
  ItemComplements complements = item_complements(context_).get();
  // The complements are copied, changed and set back, so the other values in them are kept.
  complements.precio = 0;
  item_complements(context_).set(complements);

  // A line whose product cannot be found is reported but does not stop the voucher from being
  // shown. Two such lines give two messages.
  if (!state_.form.is_viewing()) return;
  const LineProducts products(context_.sql, state_.voucher.lines);
  for (const VoucherLine& line : state_.voucher.lines) {
    if (!products.has(line)) context_.screen.message("Error al intentar leer el producto.");
  }
}

void InvoiceItems::take_quick_quantity() {
  // A quantity of zero counts as nothing typed, so leaving the field empty does not clear the
  // quantity of the selected line. After a real one the field is selected again, ready for the
  // next.
  if (state_.window.accepting_all() || quick_quantity_.is_zero() || !grid_.has_selection()) return;
  grid_.take_quick_quantity(quick_quantity_);
  state_.window.select("?LOC:CANTIDAD");
}

void InvoiceItems::preview() {
  // The limit applies to the lines as printed, which printed_lines derives from the voucher's
  // lines. With CANT_RENG_FACT at 20, 20 printed lines pass and 21 bring the warning, which blocks
  // nothing. If the preview gives no answer, vista_previa becomes true.
  SelectedLines printed = printed_lines(context_.sql, state_.voucher.lines);
  state_.vista_previa = preview_items(context_, printed).value_or(true);
  if (std::ssize(printed) > context_.param_int("CANT_RENG_FACT")) {
    context_.screen.message("Se han superado la cantidad de líneas de impresión en las facturas", "ATENCION",
                            Icon::warning);
  }
}

// The comparison uses the customer's own price list, which may differ from the one chosen on the
// voucher. An empty result adds no line, yet the perceptions are worked out again either way.
void InvoiceItems::recalcular_precios() {
  if (context_.param_int("Gen_Bonif_Dif_Pcio") != 1) return;
  if (auto line = price_difference_line(context_, state_.voucher, state_.customer.cli.id_lista_precio)) {
    append_line(state_.voucher, std::move(*line));
  }
  state_.amounts.calcular_percepciones();
}

// Coupons taken back earlier must be dealt with before the count, with the totals renewed, because
// the limit is then checked against the header. A coupon for a wrong product brings a message and
// does not stop the others. Both refusals come before a discount line is appended.
bool InvoiceItems::apply_coupons() {
  Voucher& voucher = state_.voucher;
  if (take_back_coupons(context_, voucher)) state_.amounts.update_amounts();
  const CouponCount coupons = count_coupons(context_.sql, voucher);
  if (coupons.wrong_product) {
    context_.screen.message("El cupon de descuento no corresponde al Producto seleccionado.", "ATENCION", Icon::stop);
  }
  const auto refuse = [this](std::string_view reason) {
    context_.screen.message(reason, "ATENCION: Forma de pago inválida", Icon::stop);
    return false;
  };
  if (exceeds_coupon_limit(coupons, voucher.cbt)) {
    return refuse("La suma de los cupones de Descuento supera el máximo permitido.");
  }
  if (coupons.total > 0) {
    std::optional<VoucherLine> line = coupon_line(context_, voucher, coupons);
    if (!line) {
      return refuse("Los cupones no se pueden descontar: falta un item con importe o el producto de bonificación.");
    }
    append_line(voucher, std::move(*line));
    // The counted coupons are kept with the voucher. The bonus is cleared before update_amounts so
    // that the new totals include the coupon line without it.
    voucher.coupons = coupons.counted;
    // Coupons do not add to a bonus.
    voucher.cbt.porc_bonificacion = 0;
    state_.amounts.update_amounts();
  }
  // One that was not counted is not redeemed, so it must not pay either.
  if (coupons.total > 0 || coupons.wrong_product) {
    // This removes the coupons among the payment values, counted or not. With one coupon of 100
    // counted and another of 50 for a wrong product, the discount line covers the 100 and the 50
    // is left to be paid by other means.
    std::erase_if(voucher.values, [](const PaymentValue& value) { return value.id_tipo_val == Tipo_Val_Cupon; });
  }
  return true;
}

}  // namespace zelvor::sales
