/*
 * Lets the user mark open items of the tagged vouchers and makes a billing order of the marked
 * ones. Items are loaded once into a list that the grid, the marking, the barcode scan and the
 * preview all share. Other windows are reached through the context: its GqDetalle queue takes the
 * scanned units, then the lines for the new order, and at the end the vouchers involved. Each use
 * clears the queue first, so the steps must not overlap.
 */
#include "sales/billing_orders/billing_item_selection.h"

#include <algorithm>

#include "runtime/concat.h"
#include "sales/delivery_notes/note_invoicing.h"
#include "sales/frame/procedure_window.h"
#include "sales/voucher_dialogs/barcode_entry.h"
#include "sales/voucher_dialogs/items_preview.h"
#include "sales/voucher_dialogs/open_items.h"
#include "sales/voucher_rules/source_header.h"
#include "suite/data/tags.h"
#include "ui/mark_column.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

using Item = OpenItem;
using ItemColumn = ui::ListColumn<Item>;

class BillingItemSelection : public ProcedureWindow {
 public:
  explicit BillingItemSelection(Context& ctx)
      : ProcedureWindow(ctx, "Ord_Fact:Seleccionar:Items", "Generación de Ordenes de Facturación") {
    list_.sortable = true;
    list_.on_chosen = [this] { marks_.mark_item(); };
    list_.add_to_menu("?MARCAR", keys::space);
  }

 private:
  bool init() override {
    items_ = load_open_items(context, tagged_vouchers(context).keys(), true, {}, ItemOrder::by_voucher);
    // The customer shown and handed over comes from the first item's voucher alone. With no open
    // items it stays 0 and blank.
    if (!items_.empty()) {
      const Cbtes first = context.sql.find_or_blank<Cbtes>(items_.front().id_trans);
      id_cliente_ = first.id_cliente;
      razon_social_ = first.destinatario.str().substr(0, 50);
    }
    list_.go_to_last();
    return true;
  }

  ui::Layout layout() override {
    const auto has_rows = [this] { return list_.has_selection(); };
    return Column{
        Row{Label{"?STRING1", "Cliente: "}, Display{"?LOC:RAZON_SOCIAL", "", razon_social_}.width(40),
            Display{"?LOC:ID_CLIENTE", "", id_cliente_, "n_14"}, Stretch{}},
        list_.control("?DETALLE").width(150).lines(16),
        Row{Button{"?MARCAR", "&Marcar Item", [this] { marks_.mark_item(); }}.enabled_when(has_rows),
            Button{"?DESMARCAR", "&Desmarcar Item", [this] { marks_.unmark_item(); }}.enabled_when(has_rows),
            Button{"?MARCARTODOS", "Marcar &Todos", [this] { marks_.mark_all(); }}.enabled_when(has_rows),
            Button{"?CODBARRAS", "Ingresar &Códigos de Barra", [this] { scan(); }}.icon(Icon::search),
            Button{"?VISTA_PREVIA", "&Vista previa Items Facturas", [this] { preview(); }}.icon(Icon::view), Stretch{}},
        Buttons{Button{"?ORDEN", " &Orden de Facturación", [this] { hand_over(); }}.icon(Icon::document),
                cancel_button("?CANCEL", "Cancelar")}};
  }

  // The reader takes any unit that a line of the product has open; the scans of a product are added up and spread
  // over its lines in order, each filled up to what it has open before the next takes any.
  void scan() {
    // Has to be set before the reader is called, which gets the units still open through the
    // context and not as an argument.
    context.state<suite::GqUbicacion>() = pending_units(items_);
    GqDetalle& units = context.state<GqDetalle>();
    units.clear();
    ingreso_cod_barras(context, {});
    if (context.response == RequestCompleted) {
      // Brings the lines of a product together. A stable sort keeps their earlier order within the
      // product, and that is the order in which scans fill them.
      std::ranges::stable_sort(items_, {}, [](const Item& item) { return item.id_producto.str(); });
      for (const SelectedLine& unit : units) {
        // Counts one unit per turn, and at least one: a quantity of 0 counts once, 3 counts three
        // times.
        for (Decimal taken; taken < max(unit.cantidad, 1); taken += 1) {
          count_scan(items_, unit.id_producto.str(), true);
        }
      }
      list_.go_to_first();
    }
    // Also reached when the reader was cancelled, so that no scans stay behind in the shared
    // queue.
    units.clear();
  }

  void preview() {
    // A queue of its own, so that a preview leaves the shared GqDetalle and the marks untouched.
    SelectedLines grouped;
    for (const Item& item : items_) {
      if (item.is_marked()) add_to_preview(context.sql, grouped, item, item.id_producto_padre);
    }
    preview_items(context, grouped);
  }

  // What the billing order takes of the order of its first line, whose number is the customer's purchase order: its
  // terms and where the goods go, as a billing order of whole orders takes them.
  Cbtes header() {
    // Needs at least one item, which hand_over() ensures by dropping the unmarked ones first. The
    // front is then the first marked line in the list's present order, which after a scan is by
    // product.
    const Cbtes order = context.sql.find_or_blank<Cbtes>(items_.front().id_trans);
    Cbtes cbt = invoice_header_from(order);
    take_terms_of(context, cbt, order);
    // Set last, so that it stands whatever the two calls before have put there.
    cbt.cbte_nro_externo = concat(order.comprobante_nro);
    return cbt;
  }

  void hand_over() {
    // Also true for an empty list, so past this point there is at least one marked item.
    if (std::ranges::none_of(items_, &Item::is_marked)) {
      context.screen.message("Debe marcar algún Items.", "Error", Icon::information);
      return;
    }
    // Removes the lines from the list itself. If the order is then not completed, the window stays
    // open with just the marked lines.
    std::erase_if(items_, [](const Item& item) { return !item.is_marked(); });
    GqDetalle& queue = context.state<GqDetalle>();
    queue.clear();
    for (const Item& item : items_) queue.push_back(handed_over(item, item.abierta));

    // The call below passes only a name, so the header, customer, event and request travel in the
    // context and must be set before it.
    context.record<Cbtes>() = header();
    context.handover.id_cliente = id_cliente_;
    context.handover.evento = e_Items_Seleccionados;
    context.request = InsertRecord;
    context.call("ORDENES_FACTURA:FICHA");
    // Reset before the response is looked at, so that the event does not outlast the call,
    // whichever way it ended.
    context.handover.evento = e_Ninguno;

    queue.clear();
    if (context.response != RequestCompleted) return;
    // The queue now changes its meaning: each entry carries only a voucher's id_trans, for whoever
    // opened this window. It has to be filled before items_ is cleared.
    for (const int id_trans : vouchers_of(items_)) queue.push_back(SelectedLine{.id_trans = id_trans});
    items_.clear();
    close(RequestCompleted);
  }

  OpenItems items_;
  int id_cliente_ = 0;
  std::string razon_social_;

  ui::QueueList<Item> list_{
      items_,
      {ui::mark_column<Item>("Ok", [](const Item& item) { return item.is_marked() ? Icon::tagged : Icon::untagged; }),
       {"Producto", &Item::id_producto, "s14"},
       {"Análisis", &Item::analisis, "s30", 12},
       ItemColumn{"Cantidad", &Item::cantidad, "n-13.2"}.styled([](ui::Cell& cell, Item& item) {
         if (item.is_marked()) cell.colour = {255, 0, 0};
       }),
       {"Descripción Producto", &Item::descripcion_producto, "s100", 32},
       {"Cant.Saldo", &Item::abierta, "n-13.2"},
       ItemColumn{"Cbte", &Item::id_tipo_cbte, "s5"}.group("Comprobante"),
       ItemColumn{"Nro", &Item::cbte_nro, "n_8"}.group("Comprobante"),
       ItemColumn{"Fecha", &Item::fecha, "d6"}.group("Comprobante"),
       {"Destinatario", &Item::destinatario, "s100", 20},
       {"Observacion", &Item::obervacion, "s1000", 20}}};
  // Built from items_ and list_, so it has to be declared after both; list_ in turn needs items_
  // before it.
  ItemMarks marks_{context, items_, list_};
};

}  // namespace

void ord_fact_seleccionar_items(Context& context) {
  // Opened without a request, the window runs as an insertion; a request that is already set is
  // kept.
  if (context.request == NoRequest) context.request = InsertRecord;
  BillingItemSelection selection(context);
  selection.run();
}

}  // namespace zelvor::sales
