#pragma once

namespace zelvor::suite {

class Context;

// Prints a receipt: what it settles, and the values and withholdings received. It is marked as a reprint while the
// handed-over `motivoanulacion` is "REIMPRESION".
void recibo_imprimir(Context& context, int id_trans);

// RECIBOS:IMPRIMIRRETENCIONES: what the customer withheld from a receipt, certificate by certificate.
void recibos_imprimirretenciones(Context& context, int id_trans);

}  // namespace zelvor::suite
