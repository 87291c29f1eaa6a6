/*
 * Lets the user choose, from the open lines of the tagged notes, what to invoice. load fills rows_
 * for a single customer; the marking methods set each row's tag and quantity, and preview groups
 * the marked rows without changing them. facturar drops the unmarked rows, puts the rest into the
 * shared GqDetalle state with a header taken from a note, and calls the invoice form. The outcome
 * comes back through the context into id_factura, which select_items_to_invoice reads once the
 * window has closed.
 */
#include "sales/delivery_notes/item_selection.h"

#include <algorithm>

#include "sales/delivery_notes/later_analysis.h"
#include "sales/delivery_notes/note_invoicing.h"
#include "sales/frame/procedure_window.h"
#include "sales/voucher_dialogs/items_preview.h"
#include "sales/voucher_dialogs/open_items.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "suite/data/tags.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/prompts.h"
#include "tables/productos.h"
#include "ui/mark_column.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

constexpr const char* invoice_form = "FACTURAS:FICHA";

// A line offered, and the product under which the preview groups it.
struct OfferedLine : SelectedLine {
  std::string id_producto_padre;
};

using LineColumn = ui::ListColumn<OfferedLine>;

// A product that is not on file gives a blank record, so the line's own code is passed along with
// it for the grouping.
OfferedLine offered(db::Sql& sql, const Cbtes& note, const CbtesItems& line) {
  return {open_part_of(note, line), grouping_product(sql.find_or_blank<Productos>(line.id_producto), line.id_producto)};
}

// Notes hand over no packages. What a row shows open is what its line had when it was listed.
SelectedLine handed_over_without_packages(const OfferedLine& row) {
  SelectedLine line = handed_over(row, row.cantidad_saldo);
  line.bultos = 0;
  return line;
}

class ItemSelection : public ProcedureWindow {
 public:
  explicit ItemSelection(Context& ctx)
      : ProcedureWindow(ctx, "Remitos:Seleccionar:Items", "Selección de Items a Facturar") {
    // load reads this setting, so it is registered here, ahead of init.
    remember("Loc:ValidarMovAnalisis", validar_mov_analisis_);
    list_.sortable = true;
    list_.on_chosen = [this] { mark_item(); };
    list_.add_to_menu("?BUTTON3", ui::keys::space);
  }

  // Of the invoice opened; nothing until then.
  std::optional<int> id_factura;

 private:
  ui::Layout layout() override {
    return Column{Row{Display{"?LOC:RAZON_SOCIAL", "Cliente:", razon_social_}.width(40), Stretch{},
                      Display{"?LOC:CANTIDAD_ITEMS", "Cantidad items:", cantidad_items_, "n_8"}},
                  list_.control("?DETALLE").width(150).lines(18),
                  Row{Entry{"?LOC:NRO_ANALISIS", "Ingrese Nro Analisis:", nro_analisis_}.width(20),
                      Button{"?BUTTON7", "&Buscar (F10)", [this] { search(); }}.key(ui::keys::f(10)).icon(Icon::search),
                      Check{"?LOC:VALIDARMOVANALISIS",
                            "No mostrar registros con movimientos posteriores al remito con el mismo N° de Análisis",
                            validar_mov_analisis_},
                      Stretch{}},
                  Row{Button{"?BUTTON3", "&Marcar Item", [this] { mark_item(); }}.enabled_when(has_rows()),
                      Button{"?BUTTON4", "Marcar &Todos", [this] { mark_all(); }}.enabled_when(has_rows()),
                      Button{"?BUTTON5", "&Desmarcar", [this] { unmark(); }}.enabled_when(has_rows()),
                      Button{"?VISTA_PREVIA", "&Vista previa Items Remito/Factura", [this] { preview(); }}, Stretch{},
                      Button{"?FACTURAR", " &Facturar", [this] { facturar(); }}.icon(Icon::document),
                      cancel_button("?CANCEL", "Cancelar")}};
  }

  // Gives the buttons a function and not a value, so that they follow the list's selection as it
  // changes.
  std::function<bool()> has_rows() {
    return [this] { return list_.has_selection(); };
  }

  bool init() override {
    load();
    return true;
  }

  // Rebuilds the rows from the tagged notes. With notes 10 and 12 of customer 5 and note 11 of
  // customer 8, all with open lines, those of 10 and 12 are offered and those of 11 are left out.
  void load() {
    rows_.clear();
    db::Sql& sql = context.sql;
    for (const int id_trans : tagged_vouchers(context).keys()) {
      const std::optional<Cbtes> note = sql.find<Cbtes>(id_trans);
      // A tagged note may no longer be on file or may have been voided; neither offers anything.
      if (!note || suite::in_void_state(note->id_estado_cbte)) continue;
      std::vector<CbtesItems> lines =
          sql.select<CbtesItems>(col(&CbtesItems::id_trans) == id_trans && col(&CbtesItems::cantidad_saldo) != 0);
      // Sorts within one note only; the notes themselves stay in the order of their tags.
      std::ranges::stable_sort(lines, {}, [](const CbtesItems& line) { return std::string(line.id_producto); });
      for (const CbtesItems& line : lines) {
        // Zero means that no customer is settled yet. The first open line settles it; a note
        // without open lines never gets here and so cannot decide it.
        if (id_cliente_ == 0) {
          id_cliente_ = note->id_cliente;
          razon_social_ = std::string(note->destinatario).substr(0, 50);
        }
        // All the chosen lines go into one invoice, which has one customer.
        if (note->id_cliente != id_cliente_) continue;
        rows_.push_back(offered(sql, *note, line));
        list_.go_to_last();
      }
      if (validar_mov_analisis_) drop_moved_on();
    }
    // Counted after the filter, so it tells the rows really offered.
    cantidad_items_ = static_cast<int>(rows_.size());
  }

  void drop_moved_on() {
    std::erase_if(rows_, [this](const OfferedLine& row) {
      // The number must match exactly here, as `containing` keeps its default of false.
      return moved_on_later(context.sql, {row.analisis, row.id_producto, row.fecha, row.id_tipo_cbte});
    });
  }

  // Unmarking puts the whole open quantity back: of 100 open with 40 typed, the row returns to
  // 100. Marking leaves the quantity alone, so the caller sets it first.
  void set_mark(OfferedLine& row, bool marked) {
    row.tag = marked ? LineMark::marked : LineMark::unmarked;
    if (!marked) row.cantidad = row.cantidad_saldo;
  }

  // Where lines may not exceed their source the open quantity comes back here, where it was typed, rather than at
  // the invoice's save.
  void warn_if_beyond(OfferedLine& row) {
    row.cantidad = quantity_within_open(context, row.cantidad, row.cantidad_saldo, Icon::warning);
  }

  // Works as a switch: a marked row is unmarked without a question, an unmarked one asks for its
  // quantity first.
  void mark_item() {
    OfferedLine* row = list_.selected();
    if (row == nullptr) return;
    if (row->tag == LineMark::marked) {
      set_mark(*row, false);
    } else {
      const std::optional<Decimal> quantity =
          seleccion_items_cantidad_cambiar(context, row->cantidad, row->id_producto);
      // Giving up the question leaves the row unmarked and the selection where it was.
      if (!quantity) return;
      row->cantidad = *quantity;
      warn_if_beyond(*row);
      set_mark(*row, true);
    }
    // Goes on to the next row, so that repeated use works down the list.
    list_.move_by(1);
  }

  // Also fits a row that is not marked: its quantity simply becomes the open one again.
  void unmark() {
    OfferedLine* row = list_.selected();
    if (row == nullptr) return;
    set_mark(*row, false);
    list_.move_by(1);
  }

  // Replaces quantities typed earlier: a row marked for 40 of 100 now takes 100.
  void mark_all() {
    for (OfferedLine& row : rows_) {
      row.cantidad = row.cantidad_saldo;
      row.tag = LineMark::marked;
    }
  }

  void search() {
    if (!sorted_by_analysis_) {
      std::ranges::stable_sort(rows_, {}, [](const OfferedLine& row) { return std::string(row.analisis); });
      sorted_by_analysis_ = true;
    }
    // The entry is trimmed and put in capitals before an exact comparison, so " ab12 " looks for
    // AB12.
    const std::string sought = upper(trim(nro_analisis_));
    const auto found = std::ranges::find_if(rows_, [&](const OfferedLine& row) { return row.analisis == sought; });
    if (found == rows_.end()) {
      context.screen.message("REGISTRO NO ENCONTRADO");
    } else {
      // Switches the mark of the first row with that number, keeping the quantity the row holds
      // and asking nothing. The same search repeated takes the mark off again.
      found->tag = found->tag == LineMark::marked ? LineMark::unmarked : LineMark::marked;
      list_.select(static_cast<int>(found - rows_.begin()));
    }
    // Empties the field and returns to it, ready for the next number, whether or not this one was
    // found.
    nro_analisis_.clear();
    window.select("?LOC:NRO_ANALISIS");
  }

  // Marked lines of one product and price make one line.
  void preview() {
    // A list of its own, so grouping leaves the rows as they are. With nothing marked the preview
    // still opens, with no lines.
    SelectedLines grouped;
    for (const OfferedLine& row : rows_) {
      if (row.tag == LineMark::marked) add_to_preview(context.sql, grouped, row, row.id_producto_padre);
    }
    preview_items(context, grouped);
  }

  void facturar() {
    context.handover.id_cliente = id_cliente_;
    context.handover.evento = e_Items_Seleccionados;
    // Removes the unmarked rows from the list itself, which is why the empty case below has to
    // load them again before the window can go on.
    std::erase_if(rows_, [](const OfferedLine& row) { return row.tag != LineMark::marked; });
    if (rows_.empty()) {
      load();
      context.screen.message("Debe marcar algún Items.", "Error", Icon::information);
      return;
    }
    GqDetalle& queue = context.state<GqDetalle>();
    // The state is shared through the context; lines left from an earlier use would otherwise join
    // this invoice.
    queue.clear();
    for (const OfferedLine& row : rows_) queue.push_back(handed_over_without_packages(row));

    // The header follows the first marked row in the list's present order. front() is valid
    // because the empty case has returned above.
    const Cbtes first = context.sql.find_or_blank<Cbtes>(rows_.front().id_trans);
    context.record<Cbtes>() = invoice_header_from(first);
    // The form is called by name alone, so the queue, the record and the request must all be in
    // place before the call.
    context.request = InsertRecord;
    context.call(invoice_form);
    // The record that carried the header in is read back for the saved invoice's id. Zero tells a
    // form left without saving from a window left without reaching the form, where the value stays
    // empty.
    id_factura = context.response == RequestCompleted ? context.record<Cbtes>().id_trans : 0;
    complete();
  }

  // Must stay declared ahead of list_, which is initialised from it.
  std::vector<OfferedLine> rows_;
  ui::QueueList<OfferedLine> list_{
      rows_,
      {ui::mark_column<OfferedLine>(
           "Ok", [](const OfferedLine& row) { return row.tag == LineMark::marked ? Icon::tagged : Icon::untagged; }),
       {"Producto", &OfferedLine::id_producto, "s14"},
       {"Análisis", &OfferedLine::analisis, "s30", 10},
       LineColumn{"Cantidad", &OfferedLine::cantidad, "n-13.4"}.styled([](ui::Cell& cell, OfferedLine&) {
         cell.colour = {255, 0, 0};
       }),
       {"Descripción Producto", &OfferedLine::descripcion_producto, "s100", 30},
       LineColumn{"Cant.Saldo", &OfferedLine::cantidad_saldo, "n-13.4"}.styled([](ui::Cell& cell, OfferedLine&) {
         cell.colour = {0, 0, 255};
       }),
       LineColumn{"Cbte", &OfferedLine::id_tipo_cbte, "s5"}.group("Comprobante"),
       LineColumn{"Nro", &OfferedLine::cbte_nro, "n_8"}.group("Comprobante"),
       LineColumn{"Fecha", &OfferedLine::fecha, "d6"}.group("Comprobante"),
       {"Destinatario", &OfferedLine::destinatario, "s100", 20},
       {"Observacion", &OfferedLine::obervacion, "s100", 20},
       {"Precio", &OfferedLine::precio, "n-16.4"},
       {"Precio Grav", &OfferedLine::precio_grav, "n-16.5"},
       {"Imp Gravado", &OfferedLine::imp_gravado, "n-14.2"},
       {"Imp Final", &OfferedLine::imp_final, "n-14.2"},
       {"Porc Iva", &OfferedLine::porc_iva, "n-9.4"},
       {"Imp Iva", &OfferedLine::imp_iva, "n-14.2"}}};

  int id_cliente_ = 0;
  std::string razon_social_;
  int cantidad_items_ = 0;
  std::string nro_analisis_;
  bool validar_mov_analisis_ = false;
  bool sorted_by_analysis_ = false;
};

}  // namespace

std::optional<int> select_items_to_invoice(Context& context) {
  ItemSelection selection(context);
  selection.run();
  return selection.id_factura;
}

// The same window for callers that need no answer; the invoice's id is dropped.
void remitos_seleccionar_items(Context& context) { select_items_to_invoice(context); }

}  // namespace zelvor::sales
