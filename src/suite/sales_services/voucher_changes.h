#pragma once

// Small dialogs on a stored voucher. Each answers false when it was cancelled or refused.
namespace zelvor::suite {

class Context;

// CBTE:CAMBIARNRO: refuses a number that another voucher of the same type, branch and group has.
bool cbte_cambiarnro(Context& context, int id_trans);

// CBTE:CAMBIARCOBRADOR: the seller and the collector.
bool cbte_cambiarcobrador(Context& context, int id_trans);

}  // namespace zelvor::suite
