/*
 * Two windows list delivered voucher lines, one with filter tabs and one tied to a single
 * customer, over a shared base that marks, searches and prints them. In both, load() copies the
 * check boxes into the search, runs delivered_lines() and hands the result to set_rows(), which
 * replaces the rows. Marks and changed quantities live in the rows themselves, so a new load
 * discards them. complete_lines() and generate_recovery() later act on the marked rows, taking
 * each row's cantidad off the line it came from.
 */
#include "sales/delivery_notes/delivered_items.h"

#include <algorithm>

#include "sales/delivery_notes/analysis_movements.h"
#include "sales/delivery_notes/note_class.h"
#include "sales/delivery_notes/note_invoicing.h"
#include "sales/frame/delimited_export.h"
#include "sales/frame/procedure_window.h"
#include "sales/voucher_dialogs/open_items.h"
#include "suite/data/transitions.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/people.h"
#include "suite/lookups/products.h"
#include "suite/lookups/prompts.h"
#include "suite/lookups/vouchers.h"
#include "suite/sales_reports/table_report.h"
#include "tables/clientes.h"
#include "tables/prod_familias.h"
#include "tables/vendedores.h"
#include "ui/mark_column.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

using LineColumn = ui::ListColumn<DeliveredLine>;

constexpr ui::Colour red{255, 0, 0};
constexpr ui::Colour blue{0, 0, 255};

// A tag that is neither passed nor marked shows as untagged.
Icon mark_of(const DeliveredLine& line) {
  if (line.tag == LineMark::passed) return Icon::accept;
  return line.tag == LineMark::marked ? Icon::tagged : Icon::untagged;
}

// The colour is captured by value because the styling function outlives this call.
LineColumn coloured(LineColumn column, ui::Colour colour) {
  return column.styled([colour](ui::Cell& cell, DeliveredLine&) { cell.colour = colour; });
}

// What both queries do with their lines: mark them, find them by analysis number, and print them.
class DeliveredItemsWindow : public ProcedureWindow {
 protected:
  DeliveredItemsWindow(Context& ctx, std::string procedure, std::string title, std::vector<LineColumn> columns)
      : ProcedureWindow(ctx, std::move(procedure), std::move(title), {.keyboard_navigation = true}),
        list_(rows_, std::move(columns)) {
    list_.sortable = true;
    remember("Loc:MostrarTodo", mostrar_todo_);
  }

  // The button's name and text differ between the two queries.
  ui::Control search_row(std::string button, std::string label) {
    return Row{
        Entry{"?LOC:NRO_ANALISIS", "Ingrese Nro.Análisis:", nro_analisis_}.width(20),
        Button{std::move(button), std::move(label), [this] { search(); }}.key(ui::keys::f(10)).icon(Icon::search),
        Button{"?CONSULTA", "Consulta Mvtos. Nro.Análisis",
               [this] {
                 // The row is looked up when the button is pressed, not when the layout is built,
                 // so it is the one selected at that moment.
                 if (const DeliveredLine* row = list_.selected()) prod_busqueda_analisis(context, trim(row->analisis));
               }}
            .enabled_when([this] { return list_.has_selection(); }),
        Stretch{}};
  }

  // Both windows bring their rows in through here. Fresh rows come ordered by product, so the flag
  // must drop, or the next search would skip its sort.
  void set_rows(DeliveredLines rows) {
    rows_ = std::move(rows);
    sorted_by_analysis_ = false;
    cantidad_items_ = static_cast<int>(rows_.size());
    list_.go_to_last();
  }

  // A line of another voucher, or one already done, is not to be marked.
  bool may_mark(const DeliveredLine& row) const { return row.delivered && row.tag != LineMark::passed; }

  // This only informs: the callers set the mark whatever it shows. Marking 5 where 3 are open
  // brings the origin line to 0 on completion, since lower_origin() stops there.
  void warn_if_beyond(const DeliveredLine& row) {
    warn_if_beyond_open(context, row.cantidad, row.cantidad_saldo, Icon::information);
  }

  // Puts back a quantity changed while marking. A line of 5 marked for 2 returns to 5, so the next
  // marking offers 5 again.
  void unmark(DeliveredLine& row) {
    row.cantidad = row.cantidad_saldo;
    row.tag = LineMark::unmarked;
  }

  // Works as a toggle on the selected row: a marked one is cleared, and an unmarked one is marked
  // if may_mark() allows it.
  void mark_item() {
    DeliveredLine* row = list_.selected();
    if (row != nullptr && may_mark(*row)) {
      if (row->tag == LineMark::marked) {
        unmark(*row);
      } else {
        // A quantity of exactly 1 is marked without asking; any other, fractions included, goes
        // through the quantity dialog.
        if (row->cantidad != 1) {
          const std::optional<Decimal> quantity =
              seleccion_items_cantidad_cambiar(context, row->cantidad, row->id_producto);
          // With no quantity given, the row stays unmarked and the selection does not move, so the
          // user is still on the same line.
          if (!quantity) return;
          row->cantidad = *quantity;
        }
        warn_if_beyond(*row);
        row->tag = LineMark::marked;
      }
    }
    // Also reached when the row could not be marked, so pressing the button repeatedly walks down
    // the list.
    list_.move_by(1);
  }

  // Marks by typed or scanned number, without the quantity dialog of mark_item(): the row's
  // current quantity is taken whole. It acts on the first row with that number, so entering the
  // same number twice marks that row and then clears it.
  void search() {
    // Sorted once per load, which brings equal numbers together. The sort is stable, so rows with
    // the same number keep the order they had. The lookup below is linear and does not itself
    // depend on the order.
    if (!sorted_by_analysis_) {
      std::ranges::stable_sort(rows_, {}, &DeliveredLine::analisis);
      sorted_by_analysis_ = true;
    }
    // line_of() stores the numbers trimmed and in upper case, and the comparison is exact, so the
    // input needs the same treatment: " ab12 " finds "AB12".
    const std::string sought = upper(trim(nro_analisis_));
    const auto found = std::ranges::find(rows_, sought, &DeliveredLine::analisis);
    if (found == rows_.end()) {
      context.screen.message("REGISTRO NO ENCONTRADO");
    } else {
      if (found->tag == LineMark::marked) {
        unmark(*found);
      } else if (may_mark(*found)) {
        warn_if_beyond(*found);
        found->tag = LineMark::marked;
      }
      // The row is selected even when it could not be marked, which lets the user see why. The
      // distance from the start of rows_ is its index in the list.
      list_.select(static_cast<int>(found - rows_.begin()));
    }
    // Done after a hit and after a miss, so that the next number can be entered at once.
    nro_analisis_.clear();
    window.select("?LOC:NRO_ANALISIS");
  }

  // Answers whether it was printed.
  bool print(Date hasta) {
    // The answer is the position of the button, counted from 1, so whatever is not "&Si" cancels.
    if (context.screen.ask("Está seguro que desea imprimir el Reporte", "Confirmación Reporte ", Icon::question,
                           {"&Si", "&No"}) != 1) {
      return false;
    }
    ItemReport report(context, "REPORTE DE ITEMS REMITIDOS", hasta);
    // Prints all loaded rows, marked or not, with cantidad_saldo. A quantity changed while marking
    // therefore does not show in the report, whereas exported() writes cantidad.
    for (const DeliveredLine& row : rows_) report.row(row, row.cantidad_saldo.value(), row.obervacion);
    context.screen.print({report.report().finish()});
    return true;
  }

  // Must stay declared before list_, which is built over it. set_rows() assigns into this same
  // vector, so the list goes on reading the right one.
  DeliveredLines rows_;
  ui::QueueList<DeliveredLine> list_;
  bool mostrar_todo_ = false;
  std::string nro_analisis_;
  int cantidad_items_ = 0;
  bool sorted_by_analysis_ = false;
};

// The headings are matched by position with the values of exported(); a column added or moved here
// has to change there too.
DelimitedExport delivered_items_export(Context& context) {
  using enum DelimitedExport::Kind;
  return {context,
          "Items_remitidos.csv",
          {{"Nro.Lente", text},
           {"Cantidad", number},
           {"Codigo", text},
           {"Producto", text},
           {"Fecha", date},
           {"Cbte", text},
           {"Numero", number},
           {"Cod.Cliente", text},
           {"Razon Social", text},
           {"Observaciones", text}},
          DelimitedExport::LineLimits{.truncate_after = 950, .longest = 998}};
}

// Follows the ten headings of delivered_items_export() in order. "Cod.Cliente" receives cod_ant,
// which line_of() fills from id_cliente_externo and not from id_cliente.
std::vector<Values> exported(const DeliveredLines& rows) {
  std::vector<Values> lines;
  for (const DeliveredLine& row : rows) {
    lines.push_back({row.analisis, row.cantidad.value(), row.id_producto, row.descripcion_producto, row.fecha,
                     row.id_tipo_cbte, row.cbte_nro, row.cod_ant, row.destinatario, row.obervacion});
  }
  return lines;
}

// Adds to the base the filter tabs, the mark column, completion, recovery and the CSV file. Its
// list stays empty until the filter is applied, as init() loads nothing.
class DeliveredItems : public DeliveredItemsWindow {
 public:
  explicit DeliveredItems(Context& ctx)
      : DeliveredItemsWindow(
            ctx, "Consulta:Items:Remitidos", "Consulta de Items Remitidos",
            side_by_side<DeliveredLine>({{ui::mark_column<DeliveredLine>("Ok", mark_of),
                                          {"Producto", &DeliveredLine::id_producto, "s14"},
                                          {"Análisis", &DeliveredLine::analisis, "s20", 10},
                                          coloured({"Cantidad", &DeliveredLine::cantidad, "n-13.4"}, red),
                                          {"Descripción Producto", &DeliveredLine::descripcion_producto, "s100", 30},
                                          {"Fecha", &DeliveredLine::fecha, "d6"},
                                          coloured({"C.Pendiente", &DeliveredLine::cantidad_saldo, "n-13.4"}, blue)},
                                         voucher_columns<DeliveredLine>(),
                                         {{"Imp Final", &DeliveredLine::imp_final, "n-17.2"}}})) {
    remember("Loc:ValidarMovAnalisis", validar_mov_analisis_);
    // The range ends today unless the user changes it; its start keeps the default of the search.
    search_.hasta = today();
  }

 private:
  ui::Layout layout() override {
    return Column{Row{Button{"?GENERAR", "Aplicar Filtro", [this] { load(); }}.icon(Icon::filter),
                      Check{"?LOC:MOSTRARTODO", "Mostrar solo Items Remitos Pendientes", mostrar_todo_},
                      Check{"?LOC:EXPORTAR", "Generar Archivo Items_remitidos.csv", exportar_},
                      Check{"?LOC:VALIDARMOVANALISIS",
                            "No mostrar registros con movimientos posteriores al remito con el mismo N° de Análisis",
                            validar_mov_analisis_},
                      Stretch{}},
                  filters(), list_.control("?DETALLE").width(150).lines(14),
                  search_row("?BUSCARANALISIS", "[F10] - Buscar "),
                  Row{Button{"?SELECCIONAR", "Marcar Item", [this] { mark_item(); }}.icon(Icon::accept),
                      Button{"?COMPLETAR", "Completar Producto", [this] { complete(); }},
                      Button{"?RECUPERO", "Recupero Productos", [this] { recover(); }},
                      Button{"?REPORTE", "Reporte", [this] { print_and_export(); }}.icon(Icon::print),
                      Display{"?LOC:CANTIDAD_ITEMS", "Cantidad de Items:", cantidad_items_, "n_8"}, Stretch{},
                      close_button("?CLOSE", "&Salir").icon(Icon::close)}};
  }

  // The tabs must stand in the order of DeliveredSearch::By, because load() casts the tab's index
  // to it: the second tab is 1, customer. They all write into the same search_, so a value left in
  // one tab can still count in another: a seller entered in the fifth narrows all but the customer
  // tab, and a customer entered in the second also narrows the search by type.
  Sheet filters() {
    return Sheet{
        "?CURRENTTAB",
        filter_tabs_.by_family("&1) Por Producto", search_.desde, search_.hasta, search_.flia_prod),
        filter_tabs_.by_customer("&2) Por Cliente", search_.id_cliente),
        filter_tabs_.by_type("&3) Por Tipo Remito", search_.id_tipo_cbte),
        Tab{"&4) Por Observación",
            Row{Entry{"?LOC:OBSERVA", "Ingrese Observación:", search_.observa}.width(20), Stretch{}}},
        Tab{"5) Por Vendedor", Row{lookup(Entry{"?LOC:ID_VENDEDOR", "Cod. Vendedor:", search_.id_vendedor}.upper_case(),
                                          "?CALLLOOKUP:4", from(seller_, vendedores_elegir),
                                          Display{"?VEN:DESCRIPCION", "", seller_.descripcion}.width(40)),
                                   Stretch{}}}};
  }

  // The file is started on opening, written by print_and_export() and offered on closing.
  bool init() override {
    file_.start();
    return true;
  }

  void kill() override {
    if (exportar_) file_.offer_to_open();
  }

  // The check boxes are bound to fields of the window, not to the search, so ticking one changes
  // nothing until this runs.
  void load() {
    search_.by = static_cast<DeliveredSearch::By>(window["?CURRENTTAB"].current_tab());
    search_.only_pending = mostrar_todo_;
    search_.hides_moved_on = validar_mov_analisis_;
    set_rows(delivered_lines(context.sql, search_));
  }

  void complete() {
    if (context.screen.ask("Esta seguro que desea completar los remitos ", "Confirmación de Operación", Icon::question,
                           {"&Si", "&No"}, 2) != 1) {
      return;
    }
    // Throws when the database fails, so the message and the reload are reached only after the
    // commit.
    complete_lines(context.sql, rows_);
    context.screen.message("Los remitos han sido completados.", "Proceso finalizado", Icon::information);
    // Reads the lowered quantities back. With the pending filter on, lines that reached 0 drop out
    // of the list.
    load();
  }

  void recover() {
    if (context.screen.ask("Esta seguro que desea generar el comprobante especificado", "Confirmación de Operación",
                           Icon::question, {"&Si", "&No"}, 2) != 1) {
      return;
    }
    // Refuses by throwing when nothing is marked. There is no reload afterwards: the rows taken
    // stay in the list as passed, and may_mark() turns them down until the next load.
    generate_recovery(context, rows_);
    context.screen.message("Comprobante generado con exito", "Proceso finalizado", Icon::information);
  }

  void print_and_export() {
    // print() has to come first in the condition: the file is written only once the user has
    // confirmed the report, and then only with the box ticked.
    if (print(search_.hasta) && exportar_) file_.write(exported(rows_));
    context.screen.message("Reporte finalizado con éxito", "Fin Proceso", Icon::finished);
  }

  DeliveredSearch search_;
  bool exportar_ = false;
  bool validar_mov_analisis_ = false;
  ItemFilterTabs filter_tabs_{*this, of_note_class()};
  Vendedores seller_;
  DelimitedExport file_ = delivered_items_export(context);
};

// A customer's lines, which open at once when what is pending of them is little.
class CustomersDeliveredItems : public DeliveredItemsWindow {
 public:
  // The id is used as given. One that is not found leaves customer_ blank, so the window opens
  // without a name.
  CustomersDeliveredItems(Context& ctx, int id_cliente)
      : DeliveredItemsWindow(
            ctx, "Consulta:Items:Remitidos:por_cliente", "Consulta de Items Remitidos por Cliente",
            side_by_side<DeliveredLine>({{{"Producto", &DeliveredLine::id_producto, "s14"},
                                          {"Descripción Producto", &DeliveredLine::descripcion_producto, "s100", 30},
                                          {"Análisis", &DeliveredLine::analisis, "s20", 10},
                                          coloured({"Cantidad", &DeliveredLine::cantidad, "n-13.4"}, red),
                                          coloured({"Importe", &DeliveredLine::imp_final, "n-17.2"}, blue),
                                          coloured({"C.Pendiente", &DeliveredLine::cantidad_saldo, "n-13.4"}, blue),
                                          {"Fecha", &DeliveredLine::fecha, "d6"}},
                                         voucher_columns<DeliveredLine>()})),
        customer_(ctx.sql.find_or_blank<Clientes>(id_cliente)) {
    // This window has no tabs and no box for moved-on lines, so these settings are fixed here;
    // load() only refreshes only_pending.
    search_.by = DeliveredSearch::customer;
    search_.id_cliente = id_cliente;
    search_.hasta = today();
    search_.hides_moved_on = true;
    search_.analysis_contains = false;
  }

 private:
  ui::Layout layout() override {
    return Column{Row{Display{"?LOC:ID_CLIENTE", "Código de Cliente:", search_.id_cliente, "n_8"},
                      Display{"?CLI:RAZON_SOCIAL", "", customer_.razon_social}.width(40), Stretch{},
                      Check{"?LOC:MOSTRARTODO", "Mostrar solo Items Remitos Pendientes", mostrar_todo_},
                      Button{"?GENERAR", "Aplicar Filtro", [this] { load(); }}.icon(Icon::filter)},
                  list_.control("?DETALLE").width(150).lines(16), search_row("?BUTTON9", "Buscar F10"),
                  Row{Display{"?LOC:CANTIDAD_ITEMS", "Cantidad de Items:", cantidad_items_, "n_8"},
                      Display{"?LOC:IMPORTE_TOTAL", "Importe Total:", importe_total_, "n-17.2"}, Stretch{},
                      Button{"?REPORTE", "Reporte", [this] { report(); }}.icon(Icon::print),
                      Button{"?REPORTE:2", "Facturación de Remitos",
                             [this] { remito_facturar_cliente(context, search_.id_cliente); }},
                      close_button("?CLOSE", "&Salir").icon(Icon::close)}};
  }

  // Below 50 units pending, the list is there at once.
  bool init() override {
    // Kept in a local because its address is passed below. The customer's placeholder comes first
    // in the text, so its value leads the list, ahead of those of this condition.
    const db::Condition open = suite::in_open_state("c.id_estado_cbte");
    const Decimal pending =
        context.sql
            .run(
                "select sum(i.cantidad_saldo) from cbtes c join cbtes_items i on i.id_trans = c.id_trans "
                "join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte where c.id_cliente = ? and i.cantidad_saldo > 0 "
                "and " +
                    open.sql + " and t.compromete_remitos in (1, -1)",
                suite::with_filters({search_.id_cliente}, {&open}))
            .rows.at(0)
            .at(0)
            .as<Decimal>();
    // A sum of 49.5 loads at once, while 50 waits for the button. The sum has no grouping, so the
    // query gives one row even for a customer without lines. It counts open notes alone, whereas
    // load() follows the check box and leaves out moved-on lines, so the list need not add up to
    // this figure.
    if (pending < 50) load();
    return true;
  }

  void load() {
    search_.only_pending = mostrar_todo_;
    set_rows(delivered_lines(context.sql, search_));
    // Reset first, as the filter can be applied many times. The total covers all rows shown,
    // marked or not.
    importe_total_ = 0;
    for (const DeliveredLine& row : rows_) importe_total_ = importe_total_ + row.imp_final;
  }

  void report() {
    // The closing message depends on the user having confirmed the print.
    if (print(search_.hasta)) context.screen.message("Reporte finalizado con éxito", "Fin Proceso", Icon::finished);
  }

  DeliveredSearch search_;
  Clientes customer_;
  Fixed<13, 2> importe_total_;
};

}  // namespace

void consulta_items_remitidos(Context& context) { DeliveredItems(context).run(); }

void consulta_items_remitidos_por_cliente(Context& context, int id_cliente) {
  CustomersDeliveredItems(context, id_cliente).run();
}

}  // namespace zelvor::sales
