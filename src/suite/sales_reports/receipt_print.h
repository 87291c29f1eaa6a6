#pragma once

namespace zelvor::suite {

class Context;

// Prints a receipt: what it settles, and the values and withholdings received. It is marked as a reprint while the
// handed-over `motivoanulacion` is "REIMPRESION".
void recibo_imprimir(Context& context, int id_trans);

}  // namespace zelvor::suite
