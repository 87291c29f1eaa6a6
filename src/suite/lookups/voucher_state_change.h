#pragma once

#include <string_view>

namespace zelvor::suite {

class Context;

// CBTE:CAMBIARESTADO: the user picks the state that the voucher of that transaction is to take, which is stored at
// once. Answers whether it was. A voided voucher has given back what it took, so it keeps its state.
bool cbte_cambiarestado(Context& context, std::string_view id_trans);

}  // namespace zelvor::suite
