/*
 * Prints each kind of voucher and list. A scene names a voucher type and a print function;
 * of_type() finds the fullest voucher of that type when the scene opens and passes its id on. Some
 * of the print functions first rewrite that voucher in the database, to show a case that the
 * stored data may not have, and then call the real report with the same id.
 */
#include "gallery/scene.h"
#include "suite/sales_reports/customer_form_print.h"
#include "suite/sales_reports/delivery_note_print.h"
#include "suite/sales_reports/invoice_prints.h"
#include "suite/sales_reports/invoicing_lists.h"
#include "suite/sales_reports/receipt_print.h"
#include "suite/sales_reports/slips.h"
#include "suite/sales_reports/transfer_print.h"
#include "suite/tax_agency/tax_agency_client.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::gallery {
namespace {

using namespace suite;

// The latest voucher of a type among those with the most perceptions and lines.
int fullest(Context& context, const std::string& type) {
  // Perceptions weigh first, then lines, and the highest id breaks a tie: of two vouchers with 2
  // perceptions, the one with 5 lines goes before the one with 3. The query needs at least one
  // voucher of the type.
  return context.sql.value<int>(
      "select c.id_trans from cbtes c where c.id_tipo_cbte = ? order by"
      " (select count(*) from cbtes_reten r where r.id_trans = c.id_trans) desc,"
      " (select count(*) from cbtes_items l where l.id_trans = c.id_trans) desc, c.id_trans desc",
      type);
}

// The copy capture is needed because type is a parameter and would be gone by the time the scene
// opens.
Opening of_type(std::string type, void (*print)(Context&, int)) {
  return [=](Context& context) { print(context, fullest(context, type)); };
}

void invoice(Context& context, int id_trans) { facturas_imprimir(context, id_trans, Printing::reprint); }

void electronic_invoice(Context& context, int id_trans) {
  // The type and the pending state have to be stored before the client is run, as it is given only
  // a command made from the id. The print comes last, so that it follows the authorisation
  // attempt.
  context.sql.execute("update cbtes set id_tipo_cbte = 'FEA', id_estado_cbte = ? where id_trans = ?",
                      Est_Cbte_Pend_Autoriz, id_trans);
  run_tax_agency_client(tax_agency_command(context, id_trans));
  facturas_generaciontipo(context, id_trans);
}

// Every product, with long texts, a discount and instalments.
void long_invoice(Context& context, int id_trans) {
  db::Sql& sql = context.sql;
  Cbtes cbt = sql.find<Cbtes>(id_trans).value();
  CbtesItems line = sql.find<CbtesItems>(id_trans, 1).value();
  sql.remove_where<CbtesItems>(col(&CbtesItems::id_trans) == id_trans);
  Decimal net;
  line.item = 0;
  for (const Productos& product : sql.select<Productos>()) {
    // The increment happens first, so item and quantity grow together: the first product is item 1
    // with 125 units, the third item 3 with 375.
    line.cantidad = 125 * ++line.item;
    line.id_producto = product.id_producto;
    line.descripcion_producto = product.descripcion_detallada;
    // Only items 4, 8, 12 and so on have a remark, which mixes lines of different height on the
    // page.
    line.observacion =
        line.item % 4 == 0 ? "Se entrega en obra, en pallets cerrados que se devuelven al transporte." : "";
    line.precio = line.precio_grav = product.precio_gravado;
    line.porc_iva = cbt.porc_iva;
    line.imp_gravado = line.cantidad * line.precio;
    net += line.imp_gravado;
    sql.insert(line);
  }
  cbt.destinatario = "Cooperativa de Trabajo y Provisión de Materiales para la Construcción del Oeste Limitada";
  cbt.observacion = "Precios sujetos a la lista vigente.\r\nLos reclamos se atienden dentro de las 48 horas.";
  cbt.porc_bonificacion = 10;
  // The totals are worked out again from the new lines. With a net of 1000 and a rate of 21, the
  // discount is 100, the taxed amount 900, the tax 189 and the total 1089 plus perceptions.
  cbt.imp_bonificacion = net / 10;
  cbt.imp_gravado = net - cbt.imp_bonificacion;
  cbt.imp_iva = cbt.imp_gravado * cbt.porc_iva / 100;
  // Cleared because the total below does not add them; old amounts left here would make the parts
  // disagree with it.
  cbt.imp_gravado2 = cbt.imp_iva2 = cbt.imp_exento = 0;
  cbt.imp_total = cbt.imp_gravado + cbt.imp_iva + cbt.imp_percep;
  sql.update(cbt);
  // The old instalments add up to the old total, so they are removed before the new ones are
  // written.
  sql.remove_where<ClientesCtacte>(col(&ClientesCtacte::id_trans) == id_trans);
  // The first falls due a month after the voucher and takes the total less 1000, the second a
  // month later and takes the 1000, so together they give the total.
  for (const int number : {1, 2}) {
    sql.insert(ClientesCtacte{.id_trans = id_trans,
                              .nro_cuota = number,
                              .fecha_vence_d = cbt.fecha_d.plus_months(number),
                              .importe = number == 1 ? cbt.imp_total - 1000 : 1000});
  }
  invoice(context, id_trans);
}

// Turns an invoice into a coupon for 2500. Its lines are deleted because they belong to the sale
// and not to that amount.
void coupon(Context& context, int id_trans) {
  context.sql.execute("delete from cbtes_items where id_trans = ?", id_trans);
  context.sql.execute(
      "update cbtes set id_tipo_cbte = 'CUPO', imp_total = 2500, cbte_nro_externo = 'C-000482' where id_trans = ?",
      id_trans);
  cupon_descuento_rpt(context, id_trans);
}

void warranty_form(Context& context, int id_trans) {
  DeliveredLine delivered{.voucher = context.sql.find<Cbtes>(id_trans).value(),
                          .line = context.sql.find<CbtesItems>(id_trans, 1).value(),
                          .warranty = GarantiasExtensiones{}};
  delivered.line.serie = "S-20481";
  cliente_form_rpt(context, {.descripcion = "Certificado de garantía"}, delivered);
}

// Moves the newest type A invoice to number 1, out of its place in the sequence, so that the
// numbering check has something to list.
void duplicate_numbers(Context& context) {
  context.sql.execute(
      "update cbtes set comprobante_nro = 1 where id_trans = (select max(id_trans) from cbtes"
      " where id_tipo_cbte = 'FAA')");
  control_numeracion_rpt(context);
}

// Starts the period in 2020 so that it reaches back over older vouchers. It is defined above the
// table, which copies it while being built.
const std::vector<Step> any_period{type("?LOC:FECHA_DESDE", "01/01/2020\t"), press("?OK")};

// Scenes without steps only need their opening; the last two reports ask for input first, so they
// press ?OK.
const Scenes scenes{
    {"print-invoice-a", of_type("FAA", invoice)},
    {"print-invoice-b", of_type("FAB", invoice)},
    {"print-invoice-export", of_type("FAE", invoice)},
    {"print-invoice-electronic", of_type("FAA", electronic_invoice)},
    {"print-invoice-long", of_type("FAA", long_invoice)},
    {"print-credit-note", of_type("NCA", invoice)},
    {"print-credit-invoice", of_type("FAA", fac_cred_imprimir)},
    {"print-pro-forma", of_type("FAA", facturapro_rpt)},
    {"print-quote-style",
     of_type("FAB", [](Context& context, int id) { presup_rpt(context, id, 1, "Válido por 10 días", 2); })},
    {"print-delivery-note", of_type("REM", remitos_imprimir)},
    {"print-transfer", of_type("TRS", transferencias_dep_rpt)},
    {"print-receipt", of_type("REC", recibo_imprimir)},
    {"print-coupon", of_type("FAB", coupon)},
    {"print-exchange-ticket", of_type("FAB", ticketcambio_rpt)},
    {"print-credential", of_type("FAB", [](Context& context, int id) { credencial_rpt(context, id, 1); })},
    {"print-credential-vertical",
     of_type("FAB", [](Context& context, int id) { credencial_vertical_rpt(context, id, 1); })},
    {"print-customer-form", of_type("REM", warranty_form)},
    {"print-invoicing-detail", zelvor_detalle_rpt, {press("?OK")}},
    {"print-duplicate-numbers", duplicate_numbers, any_period},
};

}  // namespace
}  // namespace zelvor::gallery
