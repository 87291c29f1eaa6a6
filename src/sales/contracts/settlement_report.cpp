/*
 * Prints the settlement's lines as a sideways table under the customer and the contract, taking
 * the figures as they come and working out only the totals.
 */
#include "sales/contracts/settlement_report.h"

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "suite/sales_reports/table_report.h"
#include "tables/clientes.h"
#include "tables/contratos.h"

namespace zelvor::sales {

void ctacte_liquidaciones_rpt(suite::Context& context, const std::vector<SettlementLine>& lines, int id_cliente) {
  suite::TableReport report(context, "LIQUIDACION DE CONTRATO",
                            {{"Fecha", 18, "d6B"},
                             {"Descripción"},
                             {"Cuota", 10, "n_4B"},
                             {"C.A.C", 20, "n-13.4B"},
                             {"Debe", 24, "n-15.2B", suite::ReportColumn::summed},
                             {"Haber", 24, "n-15.2B", suite::ReportColumn::summed},
                             {"Acumulado", 24, "n-15.2B"},
                             {"% Saldo", 18, "n-9.5B"},
                             {"% Cancel.", 18, "n-9.5B"},
                             {"Val.Casa", 24, "n-15.2"},
                             {"Cobranzas", 24, "n-15.2B"}},
                            suite::TableReport::sideways);
  const Clientes customer = context.sql.find_or_blank<Clientes>(id_cliente);
  report.filter(concat("Cliente: ", id_cliente, " - ", trim(customer.razon_social)));
  // Asked with the same condition and order as the settlement's input, so both settle on the same
  // contract. Without an active one the heading leaves it out.
  if (const std::optional<db::Row> contract = context.sql.row(
          "select id_contrato, fecha_desde from contratos where activo = 1 and id_cliente = ? order by id_contrato",
          id_cliente)) {
    report.filter(concat("Contrato: ", (*contract)[0].integer(),
                         "  C.A.C. inicial: ", Picture("d6").format((*contract)[1].date())));
  }
  Decimal debe;
  Decimal haber;
  for (const SettlementLine& l : lines) {
    // The cells follow the order of the columns above. Debe and Haber take the `_mc` amounts;
    // `debe` is the value of the house and goes under Val.Casa, `haber` under Cobranzas.
    report.row({l.fecha, l.descripcion, l.nro_cuota, l.cotizacion, l.debe_mc, l.haber_mc, l.acumulado_mc,
                l.porcacumulado, l.porccancelado, l.debe, l.haber});
    debe = debe + l.debe_mc;
    haber = haber + l.haber_mc;
  }
  if (!lines.empty()) {
    // Seven values for the last seven columns, from Debe on. Debit less credit is the balance that
    // the last line in date order reaches.
    report.total("TOTALES:", {Money(debe), Money(haber), Money(debe - haber), Value(), Value(), Value(), Value()});
  }
  context.screen.print({report.finish()});
}

}  // namespace zelvor::sales
