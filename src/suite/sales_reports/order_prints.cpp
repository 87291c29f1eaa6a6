/*
 * Prints an order in its several forms. The order itself and the pro-forma both load the voucher
 * and build on priced_sheet; the order adds sections for delivery, terms per line and components,
 * and goes out in copies, while the pro-forma is kept as a PDF. The list of lots is a table
 * instead, made by following each line of the order to the vouchers it was applied to. The label
 * print-out just tells the user that its module is not installed.
 */
#include "suite/sales_reports/order_prints.h"

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/not_installed.h"
#include "suite/data/voucher_description.h"
#include "suite/sales_reports/priced_sheet.h"
#include "suite/sales_reports/table_report.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_items_comp.h"
#include "tables/productos.h"

namespace zelvor::suite {
namespace {

// The type decides between billing order and order, and the state decides the notice. The three
// approval states share one notice, suspended has its own, and any other state prints without one.
SheetTitle order_title(const PrintedVoucher& voucher, const std::string& copy) {
  const bool billing_order = voucher.type.compromete_orden_facturacion != 0;
  const int state = voucher.cbt.id_estado_cbte;
  SheetTitle title{.name = billing_order ? "ORDEN DE FACTURACIÓN" : "NOTA DE PEDIDO", .copy = copy};
  if (state == Est_Cbte_Pend_Aprob || state == Est_Cbte_Aprob_Paso1 || state == Est_Cbte_Aprob_Paso2) {
    title.notice = "PENDIENTE DE APROBACIÓN";
  } else if (state == Est_Cbte_Suspendido) {
    title.notice = "SUSPENDIDO";
  }
  return title;
}

// When and where it is to be delivered, and who follows it up.
std::string delivery(const Cbtes& cbt) {
  // An empty value gives an empty text, label included, so that join_filled leaves the whole line
  // out.
  const auto labelled = [](std::string_view label, const std::string& value) {
    return value.empty() ? std::string() : concat(label, value);
  };
  return join_filled({labelled("Fecha estimada de entrega: ", show(cbt.fecha_estimada_d, "d6B")),
                      labelled("Lugar de entrega: ", trim(cbt.dir_entrega.str())),
                      labelled("Responsable: ", trim(cbt.persona_recibe.str()))},
                     "\n");
}

// What each line is to be made or done by, and when. A line starts on the order's date unless it was given another.
void add_follow_up(ui::Report& report, const PrintedVoucher& voucher) {
  std::vector<std::string> lines;
  for (const CbtesItems& line : voucher.lines) {
    // A start equal to the order's date says nothing new, so it does not by itself bring the line
    // into the section. For an order of 1 March, a line starting that day with no end date is
    // skipped; with an end of 10 March it is listed, and then shows both dates.
    const bool own_start = !line.fecha_qa_d.empty() && line.fecha_qa_d != voucher.cbt.fecha_d;
    if (!own_start && line.fecha_venc_d.empty()) continue;
    lines.push_back(join_filled(
        {trim(line.id_producto.str()), line.fecha_qa_d.empty() ? "" : "desde " + show(line.fecha_qa_d, "d6"),
         line.fecha_venc_d.empty() ? "" : "hasta " + show(line.fecha_venc_d, "d6")},
        " "));
  }
  add_section(report, "Plazos por item", join(lines, "\n"));
}

// The components that a line is put together from.
void add_composition(Context& context, ui::Report& report, const PrintedVoucher& voucher) {
  std::vector<std::string> lines;
  for (const CbtesItems& line : voucher.lines) {
    // The item number is unique only within its voucher, so the components are matched by
    // transaction and item together.
    const auto parts = context.sql.select<CbtesItemsComp>(col(&CbtesItemsComp::id_trans) == line.id_trans &&
                                                          col(&CbtesItemsComp::item) == line.item);
    for (const CbtesItemsComp& part : parts) {
      const Productos product = context.sql.find_or_blank<Productos>(part.id_producto);
      // Gives one text per component, headed by the code of the line it belongs to, as in "ABC:
      // 2.00 Tornillo".
      lines.push_back(join_filled({trim(line.id_producto.str()) + ":", show_number(part.cantidad),
                                   trim(product.descripcion_resumida.str()), trim(part.cantidad_alfa.str())},
                                  " "));
    }
  }
  add_section(report, "Composición", join(lines, "\n"));
}

}  // namespace

void pedido_imprimir(Context& context, int id_trans) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  // The voucher is loaded once, and the callback builds a fresh report for each copy because the
  // copy's name is part of the title.
  print_copies(context, voucher, [&](const std::string& copy) {
    ui::Report report = priced_sheet(context, voucher, order_title(voucher, copy));
    add_section(report, "Entrega", delivery(voucher.cbt));
    add_follow_up(report, voucher);
    add_composition(context, report, voucher);
    return report;
  });
}

void facturas_prof_imprimir_pdf(Context& context, int id_trans) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  // The title is given directly and not by order_title, so a pending or suspended order carries no
  // notice here.
  keep_pdf(context, voucher, priced_sheet(context, voucher, {.name = "FACTURA PRO-FORMA", .copy = "ORIGINAL"}),
           "proforma");
}

void pedido_lotes_rpt(Context& context, const Cbtes& cbt) {
  TableReport list(context, "LOTES DEL PEDIDO",
                   {{"Código", 26},
                    {"Descripción"},
                    {"Pedido", 20, "n-13.2"},
                    {"Comprobante", 34},
                    {"Lote", 26},
                    {"Vencimiento", 18, "d6B"},
                    {"Entregado", 20, "n-13.2"}});
  list.filter(cbtes_descrip(context, cbt) + " - " + trim(cbt.destinatario.str()));
  for (const CbtesItems& line : context.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == cbt.id_trans)) {
    // An application with quantity zero delivered nothing. A line whose applications are all zero
    // is therefore listed like one without any.
    const auto links =
        context.sql.select<CbtesAplica>(col(&CbtesAplica::id_trans) == cbt.id_trans &&
                                        col(&CbtesAplica::item) == line.item && col(&CbtesAplica::cantidad) != 0);
    if (links.empty()) {
      // A line with nothing applied still gets its row, with the delivered cells blank. The date
      // is shown as an expiry only beside a lot, because add_follow_up reads the same field as the
      // day by which a line is due.
      list.row({line.id_producto, line.descripcion_producto, line.cantidad, "", line.lote,
                line.lote.empty() ? Value{} : Value(line.fecha_venc_d), Value{}});
      continue;
    }
    for (const CbtesAplica& link : links) {
      const CbtesItems delivered = context.sql.find_or_blank<CbtesItems>(link.id_trans_d, link.item_d);
      // The lot and the voucher are looked up separately. If the voucher is not found its cell
      // stays empty, but the row and the delivered quantity remain.
      const std::optional<Cbtes> destination = context.sql.find<Cbtes>(link.id_trans_d);
      // The addresses are compared, so the loop must go on taking link by reference. The order's
      // own cells are filled in the first row alone: a line of 10 applied as 6 and 4 gives two
      // rows, and the 10 appears once.
      const bool first = &link == &links.front();
      list.row({first ? Value(line.id_producto) : Value(""), first ? Value(line.descripcion_producto) : Value(""),
                first ? Value(line.cantidad) : Value{},
                destination ? cbtes_descrip(context, *destination) : std::string(), delivered.lote,
                delivered.lote.empty() ? Value{} : Value(delivered.fecha_venc_d), link.cantidad});
    }
  }
  // Each line adds at least one row, so an empty list means an order without lines.
  if (list.empty()) {
    context.screen.message("El pedido no tiene items.", "Atención", ui::Icon::information);
    return;
  }
  context.screen.print({list.finish(), ui::PrintJob::Target::preview});
}

void etiq_pedido_imprimir(Context& context, int /*id_trans*/) {
  not_installed(context, "Producción", "Etiquetas de pedidos");
}

}  // namespace zelvor::suite
