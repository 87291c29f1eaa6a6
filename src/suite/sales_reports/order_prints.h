#pragma once

#include "tables/cbtes.h"

// The print-outs of an order.
namespace zelvor::suite {

class Context;

// PEDIDO:IMPRIMIR: an order or a billing order, in as many copies as its type asks for. It changes nothing.
void pedido_imprimir(Context& context, int id_trans);
// FACTURAS:PROF:IMPRIMIR:PDF: the order as a pro-forma invoice, kept as a PDF in the folder "comprobantes".
void facturas_prof_imprimir_pdf(Context& context, int id_trans);
// PEDIDO_LOTES:RPT: previews each line of the order with the lots that went out against it.
void pedido_lotes_rpt(Context& context, const Cbtes& cbt);
// ETIQ_PEDIDO_IMPRIMIR: an order's labels, which belong to a module that is not installed.
void etiq_pedido_imprimir(Context& context, int id_trans);

}  // namespace zelvor::suite
