/*
 * Lets the user pick open lines of earlier vouchers and turns them into an approval, an order, a
 * delivery note or an invoice. init() loads items_, which marking, searching and scanning work on
 * in place. order() and hand_over() reduce it to the marked lines, build a header from the first
 * line's voucher and call the entry form through open_form_on_marked(); approve() gives the list
 * to a callback instead. GQ:DETALLE carries lines to the form and scans back from the barcode
 * dialog, so it is cleared before each use.
 */
#include "sales/voucher_dialogs/open_item_selection.h"

#include <algorithm>
#include <map>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_dialogs/barcode_entry.h"
#include "sales/voucher_dialogs/items_preview.h"
#include "sales/voucher_dialogs/open_items.h"
#include "suite/data/pending_units.h"
#include "suite/data/tags.h"
#include "suite/data/transitions.h"
#include "suite/data/voucher_description.h"
#include "tables/cbtes_items.h"
#include "ui/mark_column.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

constexpr const char* note_form = "REMITOS:FICHA";
constexpr const char* invoice_form = "FACTURAS:FICHA";

using Item = OpenItem;
using ItemColumn = ui::ListColumn<Item>;

// Stable, so lines of one product keep their earlier order while being brought together.
void sort_by_product(OpenItems& items) {
  std::ranges::stable_sort(items, {}, [](const Item& item) { return item.id_producto.str(); });
}

class OpenItemSelection : public ProcedureWindow {
 public:
  // The base class is built first and reads the procedure and title while options is still whole;
  // the move into options_ comes after.
  OpenItemSelection(Context& ctx, ItemSelectionOptions options)
      : ProcedureWindow(ctx, options.procedure, options.title), options_(std::move(options)) {
    list_.sortable = true;
    list_.on_chosen = [this] { mark_item(); };
    list_.add_to_menu("?BUTTON3", keys::space);
  }

  ItemSelectionOutcome outcome;

 private:
  bool init() override {
    // Vouchers named in the options win; the tagged ones are used only when none are named.
    const std::vector<int> vouchers = options_.vouchers.empty() ? tagged_vouchers(context).keys() : options_.vouchers;
    items_ = load_open_items(context, vouchers, options_.first_customer_only, offered_lines());
    // The customer shown is that of the first line's voucher. With no lines the id stays 0 and the
    // name blank.
    if (!items_.empty()) {
      const Cbtes first = context.sql.find_or_blank<Cbtes>(items_.front().id_trans);
      id_cliente_ = first.id_cliente;
      razon_social_ = first.destinatario.str().substr(0, 50);
    }
    if (options_.extras) {
      for (Item& item : items_) {
        if (trim(item.tipo.str()) == "R") mark(item, item.abierta);
      }
    }
    list_.go_to_last();
    return true;
  }

  Condition offered_lines() const {
    const auto mark = col(&CbtesItems::flag_qa);
    // A line marked R can be offered only under LineMarks::any: the first case excludes it and the
    // second asks for A.
    switch (options_.marks) {
      case LineMarks::awaiting_approval:
        // A line without a mark is no line of a quote to approve.
        return mark != "A" && mark != "R";
      case LineMarks::approved:
        return mark == "A";
      case LineMarks::any:
        break;
    }
    return {};
  }

  ui::Layout layout() override {
    Column layout{Row{Label{"?STRING1", "Cliente: "}, Display{"?LOC:RAZON_SOCIAL", "", razon_social_}.width(40),
                      Display{"?LOC:ID_CLIENTE", "", id_cliente_, "n_14"}, Stretch{}},
                  list_.control("?DETALLE").width(160).lines(16)};
    if (options_.extras) layout.add(search_row());
    layout.add(Row{Button{"?BUTTON3", "&Marcar Item", [this] { mark_item(); }}.enabled_when(has_rows()),
                   Button{"?BUTTON6", "&Desmarcar Item", [this] { marks_.unmark_item(); }}.enabled_when(has_rows()),
                   Button{"?BUTTON5", "Marcar &Todos", [this] { marks_.mark_all(); }}.enabled_when(has_rows()),
                   Button{"?BUTTON5:2", "Marcar &Lista", [this] { marks_.mark_colour(); }}.hide(!options_.extras),
                   Button{"?BUTTON8", "Ingresar &Códigos de Barra", [this] { scan(); }}.icon(Icon::search),
                   Button{"?VISTA_PREVIA", "&Vista previa Items Remito/Factura", [this] { preview(); }}
                       .icon(Icon::view)
                       .hide(!options_.extras),
                   Stretch{}});
    layout.add(result_buttons());
    return layout;
  }

  Buttons result_buttons() {
    switch (options_.result) {
      case SelectionResult::approves:
        return Buttons{cancel_button("?CANCEL", "Cancelar"),
                       Button{"?GENERARPEDIDO", "&Aprobar", [this] { approve(); }}.icon(Icon::accept)};
      case SelectionResult::orders:
        return Buttons{cancel_button("?CANCEL", "Cancelar"),
                       Button{"?GENERARPEDIDO", "&Generar Pedido", [this] { order(); }}.icon(Icon::document)};
      case SelectionResult::delivers_or_invoices:
        break;
    }
    return Buttons{Button{"?FACTURAR:2", " &Remitir", [this] { hand_over(note_form); }}.icon(Icon::document),
                   Button{"?FACTURAR", " &Facturar", [this] { hand_over(invoice_form); }}.icon(Icon::document),
                   cancel_button("?CANCEL", "Cancelar")};
  }

  Row search_row() {
    return Row{
        Entry{"?LOC:ID_PRODUCTO", "Cod.Producto:", id_producto_}.width(14).on_accepted([this] { by_code(); }),
        Button{"?BUSCARCOD", "&Buscar", [this] { by_code(); }}.icon(Icon::search),
        Entry{"?LOC:DESCRIPCION", "Descripción:", descripcion_}.width(30).on_accepted([this] { by_description(); }),
        Button{"?BUSCARDESC", "B&uscar", [this] { by_description(); }}.icon(Icon::search), Stretch{}};
  }

  // Returns a test to be run against the list as it is at that moment, not a value fixed when the
  // layout is built.
  std::function<bool()> has_rows() {
    return [this] { return list_.has_selection(); };
  }

  void mark_item() {
    if (list_.selected() == nullptr && options_.result == SelectionResult::approves) {
      context.screen.message("Debe seleccionar algun item");
    }
    marks_.mark_item(!options_.asks_quantity);
  }

  // Sorts before searching, so the row selected is the first of the product's run, and the index
  // is taken from the sorted list. An unknown code brings a warning, but the list stays sorted by
  // product.
  void by_code() {
    sort_by_product(items_);
    const std::string sought = trim(id_producto_);
    const auto found = std::ranges::find_if(items_, [&](const Item& item) { return item.id_producto == sought; });
    if (found == items_.end()) {
      context.screen.message("El Producto " + sought + " no corresponde a la Orden", "ATENCION", Icon::warning);
      return;
    }
    list_.select(static_cast<int>(found - items_.begin()));
  }

  // Finds a part of the text whatever its case: "cab" matches "Juego de cables". Of several
  // matches the first in the sorted list is selected. No match gives no message, and an empty
  // search matches the first row.
  void by_description() {
    std::ranges::stable_sort(items_, {}, [](const Item& item) { return item.descripcion_producto.str(); });
    const std::string sought = upper(trim(descripcion_));
    const auto found = std::ranges::find_if(items_, [&](const Item& item) {
      return upper(item.descripcion_producto.str()).find(sought) != std::string::npos;
    });
    if (found != items_.end()) list_.select(static_cast<int>(found - items_.begin()));
  }

  // The barcode dialog takes any unit that a line of the product has open, whatever was marked by hand.
  void scan() {
    auto& pending = context.state<GqUbicacion>();
    pending.clear();
    for (const Item& item : items_) {
      pending.push_back({.id_producto = item.id_producto,
                         .cantidad = item.abierta,
                         .descripcion = item.descripcion_producto.str().substr(0, 30),
                         .cantidad_saldo = item.abierta,
                         .lote = item.lote});
    }
    GqDetalle& units = context.state<GqDetalle>();
    units.clear();
    ingreso_cod_barras(context, {});
    if (context.response != RequestCompleted) return;
    // Both methods read the queue by reference, so it is cleared only after they are done.
    options_.counts_units ? take_scans(units) : spread_scans(units);
    units.clear();
  }

  // The units scanned of each product, added up, go to its lines in product order: each line takes what it has
  // open before the next takes any. What is left over when the lines are full is dropped.
  void spread_scans(const SelectedLines& units) {
    // The map adds up the scans under the trimmed product code, while the vector keeps the order
    // in which products were first scanned.
    std::map<std::string, Decimal> scanned;
    std::vector<std::string> order;
    for (const SelectedLine& unit : units) {
      const std::string product = trim(unit.id_producto.str());
      if (!scanned.contains(product)) order.push_back(product);
      scanned[product] += unit.cantidad;
    }
    sort_by_product(items_);
    for (const std::string& product : order) {
      // The total is cut to whole units. With 7 scanned and lines open for 5 and 4, the first is
      // marked with 5 and the second with 2; with 12 scanned, 3 are dropped.
      Decimal left = scanned[product].truncated();
      for (Item& item : items_) {
        if (left <= 0) break;
        if (trim(item.id_producto.str()) != product) continue;
        const Decimal taken = min(Decimal(item.abierta), left);
        mark(item, taken);
        left -= taken;
      }
    }
    list_.go_to_first();
  }

  void approve() {
    context.handover.id_cliente = id_cliente_;
    // The callback gets the whole list, marked and unmarked lines alike, and finds the customer
    // already in the handover.
    options_.approve(items_);
    close(RequestCompleted);
  }

  // The order takes the lines marked, and the terms and the number of the quote of the first of them; its currency
  // is the order form's to choose from its lines. Without a stored order the window stays, with the lines marked.
  void order() {
    // Must come first: it makes sure that items_ has a front line and that this line is a marked
    // one.
    if (!keep_marked()) return;
    const Cbtes quote = context.sql.find_or_blank<Cbtes>(items_.front().id_trans);
    Cbtes cbt = invoice_header_from(quote);
    cbt.cbte_nro_externo = std::to_string(quote.comprobante_nro);
    if (!open_form_on_marked("PEDIDOS:FICHA", cbt, e_Presup_Pedido)) {
      list_.go_to_first();
      return;
    }
    close(RequestCompleted);
  }

  // The scans of a product say how much of it goes: they are added up and spread over its lines in order, each
  // filled up to what it has open before the next takes any.
  void take_scans(const SelectedLines& units) {
    // An empty serial sorts first, so a product's lines without a serial come before those that
    // have one.
    std::ranges::stable_sort(items_, {}, [](const Item& item) {
      return std::pair{item.id_producto.str(), item.serie.str()};
    });
    // Scans without a serial replace what was marked for their product. This is a pass of its own
    // before any counting; otherwise a second entry for the same product would wipe out the first.
    for (const SelectedLine& unit : units) {
      if (unit.serie.empty()) {
        for (Item& item : items_) {
          if (item.id_producto == unit.id_producto && item.is_marked()) unmark(item);
        }
      }
    }
    for (const SelectedLine& unit : units) {
      // A unit whose product is not in the list is reported and skipped, and the remaining units
      // still count.
      const auto first = std::ranges::find(items_, unit.id_producto, &Item::id_producto);
      if (first == items_.end()) {
        context.screen.message("El Producto " + unit.id_producto.str() + " no corresponde a la Orden", "ERROR",
                               Icon::stop);
        continue;
      }
      if (!unit.serie.empty()) {
        take_serial(*first, unit);
      } else {
        // One call is made per unit, so an entry with quantity 3 makes three calls.
        for (int taken = 0; taken < unit.cantidad; ++taken) count_scan(items_, unit.id_producto.str(), true);
      }
    }
    if (options_.counts_units) {
      std::erase_if(items_, [](const Item& item) { return !item.is_marked() || item.cantidad.is_zero(); });
    }
    list_.go_to_first();
  }

  // A serial goes to the product's first line that has none yet, or to a copy of its first line.
  void take_serial(const Item& first, const SelectedLine& unit) {
    // With two lines free and three serials scanned, the first two serials fill the lines and the
    // third adds a copy. Each of these lines is marked with quantity 1.
    const auto free = std::ranges::find_if(
        items_, [&](const Item& item) { return item.id_producto == unit.id_producto && item.serie.empty(); });
    Item* line = nullptr;
    if (free != items_.end()) {
      line = &*free;
    } else {
      // The copy is made before emplace_back, which may move the storage that first refers to.
      Item copy = first;
      line = &items_.emplace_back(std::move(copy));
    }
    line->despcho = unit.despcho;
    line->serie = unit.serie;
    mark(*line, 1);
  }

  void preview() {
    // preview_items() sorts and tags this grouped copy, so items_ keeps its order and marks. Its
    // verdict is not used here.
    SelectedLines grouped;
    for (const Item& item : items_) {
      if (item.is_marked()) add_to_preview(context.sql, grouped, item, item.id_producto_padre);
    }
    preview_items(context, grouped);
  }

  // What the new voucher takes of the order of its first line.
  Cbtes header_for(const std::string& form) {
    // Relies on keep_marked() having run, since the front line must exist. Its voucher sets the
    // terms even when the marked lines come from several.
    const Cbtes order = context.sql.find_or_blank<Cbtes>(items_.front().id_trans);
    Cbtes cbt = invoice_header_from(order);
    // A delivery note returns early with the order's remarks, so the assignments of currency,
    // exchange rate and order number below are for invoices only.
    if (form == note_form) {
      cbt.observacion = order.observacion;
      suite::stages::as_its_order(cbt, order);
      return cbt;
    }
    cbt.id_moneda = order.id_moneda;
    cbt.cotizacion = order.cotizacion;
    // The external number is carried over only if the parameter is on and the number is not blank;
    // otherwise the header keeps what invoice_header_from() gave it.
    if (context.param_int("Utiliza_Orden_Compra") != 0 && !trim(order.cbte_nro_externo.str()).empty()) {
      cbt.cbte_nro_externo = order.cbte_nro_externo;
    }
    suite::note_order_number(context, cbt, std::to_string(order.comprobante_nro));
    return cbt;
  }

  void hand_over(const std::string& form) {
    if (!keep_marked()) return;
    // Unlike in order(), the list is emptied and the window closes whether or not the form stored
    // a voucher. It ends as cancelled if nothing was saved, and also when it was opened with
    // SelectRecord.
    open_form_on_marked(form, header_for(form), e_Items_Seleccionados);
    items_.clear();
    close(outcome.saved() && request != SelectRecord ? RequestCompleted : RequestCancelled);
  }

  // Only the lines marked stay; false, after telling the user, when there are none.
  bool keep_marked() {
    // The check comes before the erase, so after a refusal the list is still complete.
    if (std::ranges::none_of(items_, &Item::is_marked)) {
      context.screen.message("Debe marcar algún Items.", "Error", Icon::warning);
      return false;
    }
    std::erase_if(items_, [](const Item& item) { return !item.is_marked(); });
    return true;
  }

  // The form takes the lines in GQ:DETALLE; once it stores its voucher, the queue holds each voucher drawn on.
  bool open_form_on_marked(const std::string& form, const Cbtes& header, CallingEvent event) {
    GqDetalle& queue = context.state<GqDetalle>();
    queue.clear();
    for (const Item& item : items_) queue.push_back(handed_over(item, item.abierta));

    // The form takes its input from shared state, so the record, customer, event and request must
    // all be set before the call. The event is reset right after it, so that a later form does not
    // find it set.
    context.record<Cbtes>() = header;
    context.handover.id_cliente = id_cliente_;
    context.handover.evento = event;
    context.request = InsertRecord;
    context.call(form);
    context.handover.evento = e_Ninguno;

    // The queue is emptied whether or not a voucher was stored. items_ is kept on failure, which
    // lets order() be tried again.
    queue.clear();
    if (context.response != RequestCompleted) return false;
    outcome.id_trans = context.record<Cbtes>().id_trans;
    // Reads items_, so it must run before the list is cleared below.
    for (const int id_trans : vouchers_of(items_)) {
      outcome.sources.insert(id_trans);
      queue.push_back(SelectedLine{.id_trans = id_trans});
    }
    items_.clear();
    return true;
  }

  // The order of these members matters: list_ takes items_ and options_.open_heading, and marks_
  // takes items_ and list_, so those must be initialised first.
  const ItemSelectionOptions options_;
  OpenItems items_;
  int id_cliente_ = 0;
  std::string razon_social_;
  std::string id_producto_;
  std::string descripcion_;

  ui::QueueList<Item> list_{
      items_,
      {ui::mark_column<Item>("Ok", [](const Item& item) { return item.is_marked() ? Icon::tagged : Icon::untagged; }),
       {"Producto", &Item::id_producto, "s14"},
       {"Análisis", &Item::analisis, "s30", 12},
       {"Serie", &Item::serie, "s100", 12},
       ItemColumn{"Cantidad", &Item::cantidad, "n-13.2"}.styled([](ui::Cell& cell, Item& item) {
         if (item.is_marked()) cell.colour = {255, 0, 0};
       }),
       {"Descripción Producto", &Item::descripcion_producto, "s100", 32},
       {options_.open_heading, &Item::abierta, "n-13.2"},
       {"Lista", &Item::lista, "s50", 12},
       ItemColumn{"Cbte", &Item::id_tipo_cbte, "s5"}.group("Comprobante"),
       ItemColumn{"Nro", &Item::cbte_nro, "n_8"}.group("Comprobante"),
       ItemColumn{"Fecha", &Item::fecha, "d6"}.group("Comprobante"),
       {"Destinatario", &Item::destinatario, "s100", 20},
       {"Observacion", &Item::obervacion, "s1000", 20},
       {"Ubicacion Depósito", &Item::ubicacion, "s20"},
       {"Precio", &Item::precio, "n-18.4"},
       {"Precio Grav", &Item::precio_grav, "n-18.5"},
       {" Imp Gravado", &Item::imp_gravado, "n-18.2"},
       {" Imp Final", &Item::imp_final, "n-18.2"},
       {" Porc Iva", &Item::porc_iva, "n-9.4"},
       {" Imp Iva", &Item::imp_iva, "n-18.5"},
       {"Cod.Ingresado", &Item::despcho, "s100", 14},
       {"Trans.Orig", &Item::id_trans, "n_14"},
       {"Item Orig", &Item::reng, "n_6"}}};
  ItemMarks marks_{context, items_, list_};
};

}  // namespace

ItemSelectionOutcome select_items(Context& context, const ItemSelectionOptions& options) {
  // It makes a new voucher, which a failure to close the window once it is stored must not have entered again.
  if (context.request == NoRequest) context.request = InsertRecord;
  OpenItemSelection selection(context, options);
  selection.run();
  // Only open_form_on_marked() fills the outcome, so an approval or a cancelled selection returns
  // the default one.
  return selection.outcome;
}

}  // namespace zelvor::sales
