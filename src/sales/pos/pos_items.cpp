/*
 * Builds the detail tab, where the lines of the sale are entered, changed, imported and removed.
 * The grid and the item form work on the same voucher, and the quick sale adds its lines through
 * that item form too. Handlers that alter lines here finish by recalculating the perceptions,
 * while the buttons that add or change a line call the item form directly.
 */
#include "sales/pos/pos_items.h"

#include "sales/voucher_dialogs/items_preview.h"
#include "sales/voucher_forms/printed_lines.h"
#include "sales/voucher_rules/adjustment_lines.h"
#include "sales/voucher_rules/new_lines.h"
#include "suite/data/not_installed.h"
#include "suite/lookups/products.h"

namespace zelvor::sales {

ui::Control PosItems::tab() {
  // Changing, deleting and assigning a lot need a selected line and a sale that isn't just being
  // viewed.
  const auto has_line = [this] { return grid_.has_selection() && !state_.form.is_viewing(); };
  // The menu finds its actions by control name, so these three must match the buttons in the tab's
  // last row.
  grid_.add_to_menu("?AGREGAR", keys::insert);
  grid_.add_to_menu("?CAMBIARITEM");
  grid_.add_to_menu("?DELETECHILDBUTTON:3", keys::del);
  // The price list can be chosen only before the first line, so it never changes under lines
  // already entered. On a new sale, a sector with list 4 sets and locks it, while one with list 0
  // leaves it open.
  return Tab{
      "&2) Detalle",
      Row{state_.described(Entry{"?CBT:ID_LISTA", "Lista de Precio:", cbt_.id_lista, "n_5B"}.enabled_when(
                               [this] { return !state_.list_locked && voucher_.lines.empty(); }),
                           "?ELEGIRLISTA", prolp_, prod_listas_precios_elegir, "?PROLP:DESCRIPCION",
                           prolp_.descripcion),
          Stretch{},
          // Set while a stored sale is open, and kept for the new sales that follow.
          Check{"?LOC:ITEMS_AVANZADO", "Ver Opciones Avanzadas", avanzado}.enabled_when(
              [this] { return !state_.is_new_sale(); })}
          .named("?GLISTA"),
      grid_.control("?ITEMS"),
      Row{Check{"?LOC:ASIGNO_LOTE", "Asignar Lote automáticamente", entry_.asigno_lote},
          Check{"?LOC:NORECALCULARITEMS", "No Recalcular Importes Items", state_.amounts.no_recalcular_items},
          Entry{"?LOC:CANTIDAD", "Ingreso Rápido de Cantidades:", cantidad_, "n-12.2"}.on_accepted(
              [this] { take_quick_quantity(); }),
          Button{"?VISTAPREVIAITEMS", "Vista Previa", [this] { preview(); }}.icon(Icon::view),
          Button{"?IMPORTARPROD", "Importar Productos", [this] { entry_.import_products(); }},
          Button{"?IMPORTARPROD:2", "Importar Cbte.", [this] { import_voucher(); }}.enabled_when(
              [this] { return cbt_.id_cliente != 0; }),
          Button{"?ASIGLOTE", "Asignar Lote", [this] { grid_.assign_lots(); }}.enabled_when(has_line),
          Button{"?ASIGLOTE:2", "Generer Item", [this] { recalcular_precios(); }}.tip(
              "Agrega la diferencia con los precios de la lista del cliente."),
          Button{"?IMPORTARPROD:3", "Importar Curva",
                 [this] { not_installed(context_, "Stock", "Importación de curvas de talles y colores"); }},
          Stretch{}}
          .named("?GITEMSAVAN")
          .visible_when([this] { return avanzado; }),
      Row{Button{"?AGREGAR", "&Agregar", [this] { entry_.add(); }}.icon(Icon::add).hide(state_.form.is_viewing()),
          Button{"?CAMBIARITEM", "Cambiar", [this] { entry_.change(); }}.icon(Icon::change).enabled_when(has_line),
          Button{"?DELETECHILDBUTTON:3", "Bo&rrar", [this] { remove_line(); }}
              .icon(Icon::remove)
              .enabled_when(has_line),
          Stretch{}, Display{"?LOC:CANTLINEAS", "Líneas:", [this] { return std::ssize(voucher_.lines); }, "n4"}}}
      .named("?DETALLE")
      .on_selected([this] { state_.window.select("?ITEMS"); });
}

void PosItems::take_quick_quantity() {
  // When the window accepts all its fields together, the clerk has typed nothing here; without
  // this return, a quantity still in the field would be applied to the grid again.
  if (state_.window.accepting_all()) return;
  grid_.take_quick_quantity(cantidad_);
  state_.amounts.calcular_percepciones();
}

void PosItems::remove_line() {
  grid_.remove();
  state_.amounts.calcular_percepciones();
}

void PosItems::import_voucher() {
  entry_.import_voucher(ImportOffers::observation_only());
  state_.amounts.calcular_percepciones();
}

void PosItems::preview() {
  // Cleared first, so that a preview that fails with an exception doesn't count as seen.
  // Afterwards a preview that returns no value counts as true, and one that returns false leaves
  // the flag false.
  state_.vista_previa = false;
  SelectedLines printed = printed_lines(context_.sql, voucher_.lines);
  state_.vista_previa = preview_items(context_, printed).value_or(true);
}

void PosItems::recalcular_precios() {
  // With the parameter at anything but 1 the button does nothing, without a message.
  if (context_.param_int("Gen_Bonif_Dif_Pcio") != 1) return;
  // Compares against the list in the customer's record, not the sale's: a sale on list 4 for a
  // customer of list 2 is measured against 2. When no line comes back, nothing is appended, but
  // the perceptions are still recalculated.
  if (auto line = price_difference_line(context_, voucher_, state_.customer.cli.id_lista_precio)) {
    append_line(voucher_, std::move(*line));
  }
  state_.amounts.calcular_percepciones();
}

}  // namespace zelvor::sales
