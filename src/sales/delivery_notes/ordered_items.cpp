/*
 * Shows the pending order lines in a window where they can be filtered, marked, voided and
 * printed. The filters write into one search object, load() reads the rows by it, and the list,
 * the marks and the report all work on those same rows. Changing a filter therefore shows nothing
 * until the rows are loaded again, and the report prints what was last loaded. Voiding hands the
 * rows over to be stored and then reads them afresh.
 */
#include "sales/delivery_notes/ordered_items.h"

#include "sales/frame/procedure_window.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/people.h"
#include "suite/lookups/products.h"
#include "suite/lookups/vouchers.h"
#include "suite/sales_reports/table_report.h"
#include "tables/clientes.h"
#include "tables/clientes_suc.h"
#include "tables/prod_familias.h"
#include "tables/proveedores.h"
#include "ui/mark_column.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

using LineColumn = ui::ListColumn<OrderedLine>;

// A passed line has its own icon, ahead of the other two; mark_item leaves such a line as it is.
Icon mark_of(const OrderedLine& line) {
  if (line.tag == LineMark::passed) return Icon::accept;
  return line.tag == LineMark::marked ? Icon::tagged : Icon::untagged;
}

class OrderedItems : public ProcedureWindow {
 public:
  explicit OrderedItems(Context& ctx)
      : ProcedureWindow(ctx, "Consulta:Items:Pedidos", "Consulta de Items Pedidos Pendientes",
                        {.keyboard_navigation = true}) {
    remember("Loc:Solo_con_Stock", solo_con_stock_);
    search_.hasta = today();
    list_.sortable = true;
  }

 private:
  ui::Layout layout() override {
    return Column{Row{Button{"?GENERAR", "Aplicar Filtro", [this] { load(); }}.icon(Icon::filter),
                      Check{"?LOC:INCLUIRPECIO", "Incluir Precio", incluir_precio_},
                      Check{"?LOC:SOLO_CON_STOCK", "Procesar Solo Láminas sin Stock", solo_con_stock_}, Stretch{}},
                  filters(), list_.control("?DETALLE").width(150).lines(14),
                  Row{Button{"?BUTTON8", "Marcar Item", [this] { mark_item(); }}.icon(Icon::accept),
                      Button{"?BUTTON7", "Anular Items Pedidos", [this] { void_marked(); }}.icon(Icon::remove),
                      Button{"?REPORTE", "Reporte", [this] { print(); }}.icon(Icon::print), Stretch{},
                      close_button("?CLOSE", "&Salir").icon(Icon::close)}};
  }

  // The customer tab and the customer-branch tab are bound to the same customer code, so a code
  // entered in one is also the one used in the other.
  Sheet filters() {
    return Sheet{
        "?CURRENTTAB",
        filter_tabs_.by_family("&1) Por Producto", search_.desde, search_.hasta, search_.flia_prod),
        filter_tabs_.by_customer("&2) Por Cliente", search_.id_cliente),
        filter_tabs_.by_type("&3) Por Tipo Cbte", search_.id_tipo_cbte),
        Tab{"&4) Por Sucursal Cliente",
            Row{lookup(Entry{"?LOC:ID_CLIENTE:2", "Cod.Cliente:", search_.id_cliente}, "?CALLLOOKUP:4",
                       from(customer_, clientes_elegir)),
                Entry{"?LOC:SUCURSAL_CLIENTE", "Sucursal :", search_.sucursal_cliente, "n_5"},
                Button{"?CALLLOOKUP:5", "", [this] { pick_branch(); }}.icon(Icon::search),
                Display{"?CLIS:DESCRIPCION", "", branch_.descripcion}.width(30), Stretch{}}},
        Tab{"&5) Por Proveedor", Row{lookup(Entry{"?LOC:ID_PROVEEDOR", "Cod. Proveedor:", search_.id_proveedor},
                                            "?ELEGIRPROVEED", from(supplier_, proveedores_elegir),
                                            Display{"?PROVE:RAZON_SOCIAL", "", supplier_.razon_social}.width(40)),
                                     Stretch{}}}};
  }

  void pick_branch() {
    // The choice is limited to the branches of the customer in the search, so the customer has to
    // be entered first. A cancelled choice keeps the branch number as it was.
    if (clientes_suc_elegir(context, branch_, search_.id_cliente)) search_.sucursal_cliente = branch_.nro;
  }

  void load() {
    // The tab's position is cast straight to the enum, so the tabs in filters() have to stand in
    // the order of OrderedSearch::By; moving one would apply another's filter.
    search_.by = static_cast<OrderedSearch::By>(window["?CURRENTTAB"].current_tab());
    rows_ = ordered_lines(context.sql, search_);
    if (solo_con_stock_) {
      // With the check on, only products whose projected stock is below zero stay: one at -5 is
      // kept, one at 0 or at 20 is dropped. The stock is asked for once per row, after the query.
      std::erase_if(rows_, [this](const OrderedLine& row) { return projected_stock(context, row.id_producto) >= 0; });
    }
    list_.go_to_last();
  }

  void mark_item() {
    // With no row selected, or on a passed one, nothing is toggled, but the cursor still moves on,
    // so that repeated presses walk down the list.
    if (OrderedLine* row = list_.selected(); row != nullptr && row->tag != LineMark::passed) {
      row->tag = row->tag == LineMark::marked ? LineMark::unmarked : LineMark::marked;
    }
    list_.move_by(1);
  }

  void void_marked() {
    if (context.screen.ask("Esta seguro que desea anular los items especificados", "Confirmación de Operación",
                           Icon::question, {"&Si", "&No"}, 2) == 1) {
      // The whole list goes in, not just the marked rows; each row carries its mark in its tag.
      void_ordered_lines(context.sql, rows_);
      context.screen.message("Anulacio realizada con exito", "Proceso finalizado", Icon::information);
    }
    // The rows are read again whichever answer was given, which replaces the ones on screen.
    load();
  }

  void print() {
    if (context.screen.ask("Está seguro que desea imprimir el Reporte", "Confirmación Reporte ", Icon::question,
                           {"&Si", "&No"}) != 1) {
      return;
    }
    ItemReport report(context, "REPORTE DE ITEMS PEDIDOS PENDIENTES", search_.hasta, "Nro.Lote");
    Decimal cantidad;
    Money importe;
    for (const OrderedLine& row : rows_) {
      // The last column holds the price when prices are included, left blank where it is zero, and
      // the line's remark otherwise.
      const Value last = incluir_precio_ ? (row.precio.is_zero() ? Value("") : Value(show(row.precio, "n-14.3")))
                                         : Value(row.obervacion);
      report.row(row, row.cantidad.value(), last);
      cantidad += row.cantidad;
      const std::optional<CbtesItems> line = context.sql.find<CbtesItems>(row.id_trans, row.reng);
      // The amount uses the net price stored on the order line, read again for each row, and not
      // the price shown in the list: 3 units at 150 add 450. A row whose order line is no longer
      // found adds to the quantity but not to the amount.
      if (line) importe = importe + row.cantidad * line->precio_grav;
    }
    // The total quantity is cut to whole units only after adding up, so 1.50 and 1.75 print as 3;
    // the rows themselves keep their decimals.
    report.report().total("Cantidad Total : " + show(Fixed<13, 0>(cantidad.truncated()), "n_13") +
                          "   Importe Total: " + show(importe, "n-17.2"));
    context.screen.print({report.report().finish()});
    context.screen.message("Reporte finalizado con éxito", "Fin Proceso", Icon::finished);
  }

  OrderedSearch search_;
  bool incluir_precio_ = false;
  bool solo_con_stock_ = false;
  // Limits the voucher types offered by the filter to those that commit an order, in either sign.
  ItemFilterTabs filter_tabs_{*this, col(&CbtesTipos::compromete_pedido).in({1, -1})};
  Clientes customer_;
  ClientesSuc branch_;
  Proveedores supplier_;
  // Declared ahead of list_, which is built over it: members are initialised in the order of their
  // declaration, so the two must not be swapped.
  std::vector<OrderedLine> rows_;
  ui::QueueList<OrderedLine> list_{
      rows_, side_by_side<OrderedLine>({{ui::mark_column<OrderedLine>("Ok", mark_of),
                                         {"Producto", &OrderedLine::id_producto, "s14"},
                                         {"Análisis", &OrderedLine::analisis, "s20", 10},
                                         {"Cantidad", &OrderedLine::cantidad, "n-13.2"},
                                         {"Descripción Producto", &OrderedLine::descripcion_producto, "s100", 30},
                                         {"Fecha", &OrderedLine::fecha, "d6"}},
                                        voucher_columns<OrderedLine>(),
                                        {{"Precio", &OrderedLine::precio, "n-14.3"}}})};
};

}  // namespace

void consulta_items_pedidos(Context& context) { OrderedItems(context).run(); }

}  // namespace zelvor::sales
