#pragma once

namespace zelvor::suite {

class Context;

// Prints a delivery note or a billing order, which it first numbers if its type is numbered by printing. It changes
// no state. An invoice is printed as a pro-forma note and left as it is.
void remitos_imprimir(Context& context, int id_trans);

}  // namespace zelvor::suite
