/*
 * Prints a list of received cheques sideways as a table, one row per cheque, closing with their
 * count and sum. The total is built up while the rows are added, so list and total cover the same
 * cheques. An empty list only brings up a message.
 */
#include "suite/sales_reports/cheques_report.h"

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "suite/data/context.h"
#include "suite/sales_reports/printed_voucher.h"
#include "suite/sales_reports/table_report.h"

namespace zelvor::suite {
namespace {

constexpr const char* tax_id = "P##-########-#P";

}  // namespace

void cheques_rpt(Context& context, const std::vector<ChequeInPortfolio>& cheques, Date desde, Date hasta) {
  if (cheques.empty()) {
    context.screen.message("No hay cheques en la lista.", "Atención", ui::Icon::information);
    return;
  }
  TableReport list(context, "CHEQUES EN CARTERA",
                   {{"Nro", 20, "n_10"},
                    {"Banco"},
                    {"Acreditación", 20, "d6"},
                    {"Estado", 28},
                    {"Ingreso", 18, "d6"},
                    {"Origen", 40},
                    {"Egreso", 18, "d6"},
                    {"Destino", 40},
                    {"Cuit Emisor", 26},
                    {"Importe", 26, "n-15.2"}},
                   TableReport::sideways);
  // One date is enough to print the line, and it then shows both.
  if (!desde.empty() || !hasta.empty()) {
    list.filter(concat("Acreditación desde ", show(desde, "d6"), " hasta ", show(hasta, "d6")));
  }
  Money total;
  for (const ChequeInPortfolio& cheque : cheques) {
    total = total + cheque.importe;
    // The tax number is formatted here because its column has no picture.
    list.row({cheque.nro, cheque.banco, cheque.fecha_acred, cheque.estado, cheque.ingreso, cheque.origen, cheque.egreso,
              cheque.destino, show(cheque.cuit, tax_id), cheque.importe});
  }
  // The single value falls under the last column, the amount, so that column must stay last.
  list.total(concat("TOTAL (", cheques.size(), cheques.size() == 1 ? " cheque):" : " cheques):"), {total});
  print_or_tell(context, list.finish());
}

}  // namespace zelvor::suite
