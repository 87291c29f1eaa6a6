/*
 * Prints a quote: one loaded voucher feeds a priced sheet for each copy label, and the sheet
 * carries a notice while the voucher's state is pending approval.
 */
#include "suite/sales_reports/quote_prints.h"

#include "suite/data/context.h"
#include "suite/sales_reports/priced_sheet.h"

namespace zelvor::suite {

void presup_imprimir(Context& context, int id_trans) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  print_copies(context, voucher, [&](const std::string& copy) {
    SheetTitle title{.name = "PRESUPUESTO", .copy = copy};
    if (voucher.cbt.id_estado_cbte == Est_Cbte_Pend_Aprob) title.notice = "PENDIENTE DE APROBACIÓN";
    return priced_sheet(context, voucher, title);
  });
}

}  // namespace zelvor::suite
