#pragma once

#include "sales/frame/delimited_export.h"
#include "sales/invoice_admin/invoicing_list.h"

namespace zelvor::sales {

// "DETALLE DE FACTURACION": the rows and the totals as they stand.
ui::Report invoicing_report(suite::Context& context, const InvoicedRows& rows, const InvoicingTotals& totals,
                            Date desde, Date hasta);

// "Facturas.csv", and its lines for those rows.
DelimitedExport invoicing_export(suite::Context& context);
std::vector<Values> exported(const InvoicedRows& rows);

}  // namespace zelvor::sales
