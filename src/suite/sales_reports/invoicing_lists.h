#pragma once

// Lists over the invoices, credit notes and debit notes of a period, which each asks for and then previews.
namespace zelvor::suite {

class Context;

// Every voucher in force by type, in national currency, with totals.
void zelvor_detalle_rpt(Context& context);
// The vouchers that share their type, branch and number with another.
void control_numeracion_rpt(Context& context);

}  // namespace zelvor::suite
