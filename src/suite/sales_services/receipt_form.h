#pragma once

#include <optional>

// RECIBOS:FICHA
namespace zelvor::suite {

class Context;

// A new receipt, which collects open instalments of that customer; with customer 0 the user chooses one. Answers its
// transaction id, or nothing exactly when nothing was saved. The instalments of `id_trans_to_collect`, if given, start
// out marked.
std::optional<int> recibos_ficha(Context& context, int id_cliente = 0, int id_trans_to_collect = 0);

// Shows a stored receipt, or any other voucher that is not of the invoice class.
void recibos_ficha_view(Context& context, int id_trans);

}  // namespace zelvor::suite
