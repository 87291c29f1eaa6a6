#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/condition.h"

#include "runtime/decimal.h"

namespace zelvor::suite {

class Context;

// The business units of a filter: a parenthesised list of quoted ids, "('01','02')", or a single id. Never SQL.
std::vector<std::string> unit_ids(std::string_view text);
// A condition on the column of a voucher type's unit; none for an empty filter.
db::Condition unit_filter(std::string_view column, std::string_view units);

// CLIENTE:VALIDARUSUARIO: 0 when the user may work with the customer's account. A customer that is not on file, or
// is inactive, is refused, and the user is told why.
int cliente_validarusuario(Context& context, int id_cliente);

// CLIENTE:SALDOCHEQ: the customer's third-party cheques in the portfolio, in that currency, of the units of a filter
// (blank, one id or a parenthesised list).
Money cliente_saldocheq(Context& context, int id_cliente, std::string_view currency, std::string_view units);

// CLIENTES:TRAERREF: "(1,2,3)": the customer and those that refer to it.
std::string clientes_traerref(Context& context, int id_cliente);

}  // namespace zelvor::suite
