#pragma once

#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

struct AfterSaleOptions {
  bool is_new = true;
  // "Imprimir Cbte." was ticked.
  bool imprimir = false;
};

// What follows the commit of a sale: the type's procedure, the print-out, the receipt that collects a credit sale,
// the financing credits of its values and the movement of its components. Each step that fails says that the sale
// is stored and what did not happen; none undoes the sale or repeats it.
void finish_saved_sale(suite::Context& context, Voucher& sale, const AfterSaleOptions& options);

// Moves out of the stock, by a voucher of the company's stock type, the components of the lines that were priced
// through their parts, and links it to the sale. All or nothing; answers its id, or 0 when there is nothing to move.
int move_components(suite::Context& context, const Voucher& sale);

}  // namespace zelvor::sales
