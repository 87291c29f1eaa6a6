#pragma once

#include <string>

#include "suite/treasury/payment_values.h"

namespace zelvor::suite {

// VALOR:DESCRIP: a cheque by number and bank, a card by name and last digits, or else the name of the value's kind.
std::string valor_descrip(db::Sql& sql, const PaymentValue& value);

// CAJAS:DESCRIP: the name of the period's register; blank when there is no such period.
std::string cajas_descrip(db::Sql& sql, int id_periodo_caja);

}  // namespace zelvor::suite
