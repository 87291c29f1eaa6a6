#pragma once

// The small print-outs that are handed over with an invoice.
namespace zelvor::suite {

class Context;

// `id_trans` is the coupon's own voucher.
void cupon_descuento_rpt(Context& context, int id_trans);
// The goods of a voucher without their prices, to go with a present.
void ticketcambio_rpt(Context& context, int id_trans);
// The credential that one line sold, the size of a bank card.
void credencial_rpt(Context& context, int id_trans, int item);
void credencial_vertical_rpt(Context& context, int id_trans, int item);

}  // namespace zelvor::suite
