#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/decimal.h"

// Checks of what is typed on a voucher. Each answers what is wrong, or nothing; blanks pass.
namespace zelvor::suite {

class Context;

// Addresses joined by ";" or ",". Answers the first that is none.
std::optional<std::string> emails_validar(std::string_view addresses);

// A card number or a CBU, by its check digits; coupons and financing plans take any text. Answers the message to show.
std::optional<std::string> tarjeta_validar(Context& context, std::string_view id_tarjeta, std::string_view number);

// A quantity typed for a line. It is never zero, and where `kept` is not zero it has the sign of `kept`: a line that
// takes goods takes more than zero, one that gives them back (an advance deducted) less than zero.
std::optional<std::string> cantidad_validar(const Decimal& typed, const Decimal& kept = 0);

}  // namespace zelvor::suite
