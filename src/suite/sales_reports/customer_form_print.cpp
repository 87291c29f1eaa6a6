/*
 * Prints a form for the customer to sign. start_form builds the part common to both kinds:
 * letterhead, framed title, customer data, signatures and footer. The form for a delivery then
 * adds a section about the line before printing, while the other prints the common part as it is.
 */
#include "suite/sales_reports/customer_form_print.h"

#include <utility>

#include "suite/data/context.h"
#include "suite/sales_reports/voucher_sheet.h"

namespace zelvor::suite {
namespace {

// Adds a titled section as one band. Fields with a blank value take no room, so callers can list
// every field without testing it.
void add_fields(ui::Report& report, const std::string& title, const std::vector<SheetField>& fields) {
  ui::Band& band = report.rows.emplace_back(section(title));
  Pen(band, 0, band.height, sheet_width).rule();
  // Built after the rule is drawn, because it starts from the height the band has by then.
  Pen pen(band, 1, band.height + 1, sheet_width - 2);
  for (const SheetField& field : fields) pen.field(field.label, field.value, 40);
}

ui::Report start_form(const Letterhead& issuer, const TabFormulariosTipos& form, const Clientes& cli) {
  constexpr int date_width = 40;
  ui::Report report{.title = form.descripcion.empty() ? "Formulario" : form.descripcion.str()};
  Pen(report.page_header, sheet_width - date_width, 1, date_width)
      .text("Fecha: " + show(today(), "d6"), {.align = ui::Align::right});
  // The issuer's lines stop where the date's column begins, so the two cannot overlap.
  Pen(report.page_header, 1, 0, sheet_width - date_width)
      .text(issuer.name, {.points = 12, .bold = true})
      .text(join_filled({issuer.address, issuer.town}, " - "))
      .text(issuer.contact);
  // Starts below whatever the issuer's lines took. The box leaves the pen at its top, so the title
  // is drawn inside: 2 mm down, 7 for the 14-point line and 4 more end 2 mm below the 11 mm frame.
  Pen(report.page_header, 0, report.page_header.height + 4, sheet_width)
      .box(11)
      .skip(2)
      .text(upper(report.title), {14, true, ui::Align::center})
      .skip(4);

  add_fields(report, "Cliente",
             {{"Nombre:", cli.razon_social},
              {"Código:", show(cli.id_cliente, "n_9B")},
              {"CUIT:", show_tax_id(cli.cuit)},
              {"Documento:", show(cli.nro_documento, "n_18B")},
              {"Domicilio:", cli.direccion},
              {"Localidad:", show_town(cli.cp, cli.localidad_descrip, cli.provincia_descrip)},
              {"Teléfono:", cli.telefono}});
  report.totals = signatures({"Firma del cliente", "Aclaración y documento", "Por la empresa"});
  report.totals_at_page_foot = true;
  report.page_footer = page_footer(sheet_width, issuer.caveat, "Página {page} de {pages}");
  return report;
}

}  // namespace

void cliente_form_rpt(Context& context, const TabFormulariosTipos& form, const DeliveredLine& delivered) {
  // Letterhead, customer and voucher name come from the voucher as loaded again; the line, product
  // and warranty come from the caller, since they may differ from what is stored.
  const PrintedVoucher voucher = load_voucher(context, delivered.voucher.id_trans);
  const CbtesItems& line = delivered.line;
  ui::Report report = start_form(voucher.letterhead, form, voucher.customer);
  add_fields(report, "Entrega",
             {{"Comprobante:", voucher.name()},
              {"Fecha:", show(delivered.voucher.fecha_d, "d6")},
              {"Producto:", join_filled({line.id_producto, line.descripcion_producto}, " - ")},
              {"Cantidad:", show_number(line.cantidad, 0)},
              {"Corresponde a:", delivered.product.descripcion_detallada},
              {"Número de serie:", line.serie},
              {"Lote:", line.lote},
              {"Garantía extendida:", delivered.warranty ? "Sí" : ""}});
  print_or_tell(context, std::move(report));
}

void cliente_form_rpt(Context& context, const TabFormulariosTipos& form, const Clientes& customer) {
  print_or_tell(context, start_form(load_letterhead(context), form, customer));
}

}  // namespace zelvor::suite
