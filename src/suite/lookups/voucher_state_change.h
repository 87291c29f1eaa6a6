#pragma once

#include <string_view>

namespace zelvor::suite {

class Context;

// CBTE:CAMBIARESTADO: the user picks the state that the voucher of that transaction is to take, which is stored at
// once. Answers whether it was. Voiding gives back what a voucher took, so a voided voucher keeps its state, and none
// becomes void here.
bool cbte_cambiarestado(Context& context, std::string_view id_trans);

}  // namespace zelvor::suite
