#pragma once

namespace zelvor::suite {

class Context;

// CBTE:APLICACIONES: shows the vouchers that this one draws on, and those that draw on it or settle it.
void cbte_aplicaciones(Context& context, int id_trans);

}  // namespace zelvor::suite
