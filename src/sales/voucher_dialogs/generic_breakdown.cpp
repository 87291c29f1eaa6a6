/*
 * Breaks the lines of GQ:DETALLE down into the presentations that stock can supply and lets the
 * user mark what to invoice. prime() copies the queue into offers_, where add_offers() turns a
 * line either into one plain row or into a heading with its presentations. The buttons change tags
 * and quantities in offers_ alone, and count_marked_units() then refreshes the headings. Only
 * take_completed() writes to the shared state: it replaces the queue with the marked rows and sets
 * the current voucher record.
 */
#include "sales/voucher_dialogs/generic_breakdown.h"

#include <algorithm>

#include "runtime/percentages.h"
#include "sales/frame/procedure_window.h"
#include "sales/voucher_dialogs/open_items.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "suite/data/products.h"
#include "suite/lookups/prompts.h"
#include "tables/productos.h"
#include "tables/productos_comp.h"
#include "ui/mark_column.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

// An item, a generic item or one of its presentations. `cantidad_saldo` is the quantity on offer.
struct Offer : SelectedLine {
  // The place in the selection of the item that it comes from.
  int source = 0;
  // Heads its presentations, and is never invoiced itself.
  bool is_generic = false;
  // Units in one presentation.
  Decimal cant_presen = 1;
  // In stock and not reserved; of a generic item, those marked.
  Decimal units;
  // What the source line had open when it was chosen, which the save holds against what others took meanwhile; 0
  // for a presentation, which is not in the source line's units.
  Decimal open_on_source;

  bool is_marked() const { return tag == LineMark::marked; }
};

// The tax is taken as a difference, so that net and tax add up to the final amount. With 10 units
// at 100 and a rate of 21 the amounts are 1000, 1210 and 210.
void price(SelectedLine& line, const Decimal& units) {
  line.imp_gravado = units * line.precio_grav;
  line.imp_final = plus_percent(line.imp_gravado, line.porc_iva);
  line.imp_iva = line.imp_final - line.imp_gravado;
}

Decimal available(Context& context, std::string_view product) {
  return produc_stock(context, product, today()) - produc_stock_reserva_ped(context, product, today());
}

// From the largest to the smallest.
std::vector<ProductosComp> presentations_of(Context& context, std::string_view product) {
  try {
    auto presentations = context.sql.select<ProductosComp>(col(&ProductosComp::id_producto_padre) == product);
    std::ranges::stable_sort(presentations, [](const auto& a, const auto& b) { return a.cant > b.cant; });
    return presentations;
  } catch (const db::DatabaseError&) {
    // A failed query counts as no presentations: add_offers() then lists the product as one plain
    // row, and the window can still open.
    context.screen.message("No se ha podido mandar el filtro|El producto " + std::string(product) +
                           " se lista sin desglosar.");
    return {};
  }
}

// The item arrives by value and is the template of the rows made here. Its open quantity is saved
// in open_on_source first, because cantidad_saldo is then reused for the quantity on offer.
void add_offers(Context& context, Offer item, std::vector<Offer>& offers) {
  item.tag = LineMark::unmarked;
  item.open_on_source = item.cantidad_saldo;
  const std::vector<ProductosComp> presentations = presentations_of(context, item.id_producto);
  if (presentations.empty()) {
    item.units = available(context, item.id_producto);
    item.cantidad_saldo = item.cantidad;
    return offers.push_back(item);
  }

  // The heading is kept by index, since emplace_back may move the vector's storage and leave a
  // reference dangling. is_generic is set on the stored row and not on item, so that the
  // presentations copied from item can be marked.
  const std::size_t generic = offers.size();
  offers.push_back(item);
  offers[generic].is_generic = true;
  offers[generic].cantidad_saldo = 0;
  // With 5 in stock of a presentation of 12 and 3 of one of 6, the rows hold 60 and 18 units and
  // the heading offers 78. A heading whose presentations are all out of stock stays in the list
  // with 0 on offer.
  for (const ProductosComp& presentation : presentations) {
    const Decimal in_stock = available(context, presentation.id_producto);
    if (in_stock <= 0) continue;
    Offer& offer = offers.emplace_back(item);
    offer.id_producto = presentation.id_producto;
    offer.descripcion_producto = context.sql.find_or_blank<Productos>(offer.id_producto).descripcion_detallada;
    offer.cantidad = offer.cantidad_saldo = in_stock;
    offer.cant_presen = presentation.cant;
    offer.open_on_source = 0;
    offer.units = in_stock * presentation.cant;
    price(offer, offer.units);
    offers[generic].cantidad_saldo += offer.units;
  }
}

// The line to invoice keeps the item's unit price, whatever its presentation holds, and its lot with the lot's dates.
SelectedLine line_to_invoice(const Offer& offer) {
  // The copy slices off what Offer adds, so the presentation size and the heading flag go no
  // further than this window.
  SelectedLine line = offer;
  line.tag = LineMark::unmarked;
  line.cantidad_saldo = offer.open_on_source;
  line.bultos = 0;
  // The amounts copied from the row may belong to another quantity, so they are worked out again
  // from the one chosen.
  price(line, line.cantidad);
  return line;
}

std::vector<ui::ListColumn<Offer>> offer_columns() {
  using Column = ui::ListColumn<Offer>;
  const auto mark = [](const Offer& offer) {
    return offer.is_generic ? Icon::none : offer.is_marked() ? Icon::tagged : Icon::untagged;
  };
  const auto blank = [](const Offer&) { return ""; };
  return {ui::mark_column<Offer>("Ok", mark),
          {"Producto", &Offer::id_producto, "s14"},
          {"Stk.Disp.en Unid", &Offer::units, "n-13.2"},
          {"Cantidad", &Offer::cantidad, "n-13.2", 10},
          {"Descripción Producto", &Offer::descripcion_producto, "s100", 36},
          {"Cant.Stk.", &Offer::cantidad_saldo, "n-13.2", 10},
          {"Lista", blank, "s20", 5},
          Column{"Cbte", &Offer::id_tipo_cbte, "s5"}.group("Comprobante"),
          Column{"Nro", &Offer::cbte_nro, "n_8"}.group("Comprobante"),
          Column{"Fecha", &Offer::fecha, "d6"}.group("Comprobante"),
          {"Destinatario", &Offer::destinatario, "s100", 22},
          {"Observacion", &Offer::obervacion, "s100", 20},
          {"Ubicacion Depósito", blank, "s20", 16},
          {"Precio", &Offer::precio, "n-16.4"},
          {"Precio Grav", &Offer::precio_grav, "n-16.5"},
          {" Imp Gravado", &Offer::imp_gravado, "n-14.2"},
          {" Imp Final", &Offer::imp_final, "n-14.2"},
          {" Porc Iva", &Offer::porc_iva, "n-11.4"},
          {" Imp Iva", &Offer::imp_iva, "n-16.5"},
          {"Trans.Orig.", &Offer::id_trans, "n-14"},
          {"Item Orig", &Offer::reng, "n-7"}};
}

class GenericBreakdown : public ProcedureWindow {
 public:
  explicit GenericBreakdown(Context& ctx)
      : ProcedureWindow(ctx, "Productos:Desglosar_Genericos", "Desglose de Productos según Presentación") {
    list_.sortable = true;
    list_.on_chosen = [this] { window.press("?BUTTON3"); };
    list_.on_clicked = [this](int column) {
      if (column == 0) window.press("?BUTTON3");
    };
    list_.add_to_menu("?BUTTON3", keys::space);
    list_.add_to_menu("?BUTTON6");
  }

 private:
  bool prime() override {
    // Numbers the queue's lines from 0. The number ties presentations to their heading, because
    // the sort by product below can separate them.
    int source = 0;
    for (const SelectedLine& item : context.state<GqDetalle>()) add_offers(context, {item, source++}, offers_);
    std::ranges::stable_sort(offers_, {}, &Offer::id_producto);
    return true;
  }

  ui::Layout layout() override {
    return Column{
        list_.control("?DETALLE").lines(14),
        Row{Button{"?BUTTON3", "Marcar Item", [this] { change_selected(&GenericBreakdown::flip); }},
            Button{"?BUTTON6", "Desmarcar Item", [this] { change_selected(&GenericBreakdown::unmark); }},
            Button{"?BUTTON5", "Marcar Todos", [this] { mark_all(); }}, Stretch{}}
            .enabled_when([this] { return list_.has_selection(); }),
        Buttons{ok_button("?FACTURAR", "Facturar"), cancel_button()},
    };
  }

  // Needs a selected row, since selected() is dereferenced; the buttons are enabled only when
  // there is one. A heading is left unchanged, but the list still moves on to the next row.
  void change_selected(void (GenericBreakdown::*change)(Offer&)) {
    if (Offer& offer = *list_.selected(); !offer.is_generic) (this->*change)(offer);
    count_marked_units();
    list_.move_by(1);
    window.select("?DETALLE");
  }

  void flip(Offer& offer) { offer.is_marked() ? unmark(offer) : mark(offer); }

  // When the prompt returns no quantity the present one stays, and the row is marked all the same.
  // Either way the quantity is checked against what is on offer before the tag is set.
  void mark(Offer& offer) {
    offer.cantidad =
        seleccion_items_cantidad_cambiar(context, offer.cantidad, offer.descripcion_producto).value_or(offer.cantidad);
    offer.cantidad = quantity_within_open(context, offer.cantidad, offer.cantidad_saldo, Icon::warning);
    offer.tag = LineMark::marked;
  }

  // Restores the full quantity on offer, so that marking the row again starts from it and not from
  // an earlier choice.
  void unmark(Offer& offer) {
    offer.cantidad = offer.cantidad_saldo;
    offer.tag = LineMark::unmarked;
  }

  // Quantities typed earlier are lost: each row that is no heading goes back to all it offers.
  void mark_all() {
    for (Offer& offer : offers_) {
      if (offer.is_generic) continue;
      offer.cantidad = offer.cantidad_saldo;
      offer.tag = LineMark::marked;
    }
    count_marked_units();
  }

  // Rows are matched by source and not by position, since sorting may have scattered them. Two
  // marked packs of 12 and three of 6 give their heading 42 units. Each total restarts from 0, so
  // repeated calls do not add up.
  void count_marked_units() {
    for (Offer& generic : offers_) {
      if (!generic.is_generic) continue;
      generic.units = 0;
      for (const Offer& offer : offers_) {
        if (offer.source == generic.source && offer.is_marked()) generic.units += offer.cantidad * offer.cant_presen;
      }
    }
  }

  bool take_completed() override {
    GqDetalle marked;
    for (const Offer& offer : offers_) {
      if (offer.is_marked()) marked.push_back(line_to_invoice(offer));
    }
    if (marked.empty()) {
      context.screen.message("Debe marcar algún Items.", "Error", Icon::warning);
      return false;
    }
    // Must come before the move below, after which marked can no longer be relied on to hold a
    // first row.
    context.record<Cbtes>() = {.id_trans = marked.front().id_trans};
    context.state<GqDetalle>() = std::move(marked);
    return true;
  }

  // Must stay declared before list_, which is built on it.
  std::vector<Offer> offers_;
  ui::QueueList<Offer> list_{offers_, offer_columns()};
};

}  // namespace

void productos_desglosar_genericos(Context& context) { GenericBreakdown(context).run(); }

}  // namespace zelvor::sales
