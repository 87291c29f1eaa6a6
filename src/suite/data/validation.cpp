/*
 * Checks typed e-mail addresses, card or CBU numbers and line quantities before they are accepted.
 * Each public check answers nullopt when it has no objection; otherwise the address check gives
 * back the offending address, and the other two a message for the user. Only the card check reads
 * the database, to see whether the card's number is to be checked at all.
 */
#include "suite/data/validation.h"

#include <algorithm>

#include "runtime/digits.h"
#include "suite/data/context.h"
#include "tables/valores_tarjetas_cred.h"

namespace zelvor::suite {
namespace {

// Words joined by single dots. Bytes beyond ASCII are letters: there are addresses with an "ñ".
bool is_dotted_name(std::string_view name, std::string_view signs) {
  // The parameter is unsigned so that bytes from 0x80 up compare as such and isalnum never gets a
  // negative value.
  const auto allowed = [&](unsigned char c) {
    return c >= 0x80 || std::isalnum(c) || c == '.' || signs.find(static_cast<char>(c)) != std::string_view::npos;
  };
  return !name.empty() && std::ranges::all_of(name, allowed) && !name.starts_with('.') && !name.ends_with('.') &&
         name.find("..") == std::string_view::npos;
}

bool is_address(std::string_view address) {
  // The split is at the first @; a second one falls in the domain, whose only extra sign is the
  // hyphen, and is refused there.
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos) return false;
  const std::string_view domain = address.substr(at + 1);
  return is_dotted_name(address.substr(0, at), "!#$%&'*+-/=?^_`{|}~") && is_dotted_name(domain, "-") &&
         domain.find('.') != std::string_view::npos;
}

bool passes_luhn(std::string_view digits) {
  int sum = 0;
  for (std::size_t from_right = 0; from_right < digits.size(); ++from_right) {
    const int digit = digits[digits.size() - 1 - from_right] - '0';
    // Every second digit from the right is doubled and its two figures are added: 7 gives 14,
    // which counts as 1 + 4 = 5.
    const int weighted = from_right % 2 == 0 ? digit : digit * 2;
    sum += weighted / 10 + weighted % 10;
  }
  return sum % 10 == 0;
}

// Each of a CBU's two blocks ends in a check digit.
bool is_cbu_block(std::string_view digits) {
  // The check digit has weight 1. There are 14 weights, enough for the longer block; a longer
  // input would read past them.
  constexpr int weights_from_right[] = {1, 3, 1, 7, 9, 3, 1, 7, 9, 3, 1, 7, 9, 3};
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[digits.size() - 1 - i] - '0') * weights_from_right[i];
  return sum % 10 == 0;
}

}  // namespace

std::optional<std::string> emails_validar(std::string_view addresses) {
  // What other programs of the suite store for no address.
  if (trim(addresses) == "NULL") return std::nullopt;
  for (const std::string& piece : split(replace_all(addresses, ",", ";"), ';')) {
    const std::string address = trim(piece);
    // Empty pieces are skipped, so a trailing separator or a blank field passes.
    if (!address.empty() && !is_address(address)) return address;
  }
  return std::nullopt;
}

std::optional<std::string> tarjeta_validar(Context& context, std::string_view id_tarjeta, std::string_view number) {
  constexpr std::size_t cbu_length = 22;
  constexpr std::size_t cbu_bank_block = 8;
  constexpr std::size_t shortest_card = 13;
  constexpr std::size_t longest_card = 19;

  const std::string digits = replace_all(replace_all(number, " ", ""), "-", "");
  if (trim(id_tarjeta).empty() || digits.empty()) return std::nullopt;
  if (!context.sql.find_or_blank<ValoresTarjetasCred>(trim(id_tarjeta)).tipo_cupon.empty()) return std::nullopt;

  // This must come before the sums below, which take each character as a digit by subtracting '0'.
  if (!all_digits(digits)) return "El número sólo admite dígitos.";
  // A CBU's 22 digits exceed the longest card, so it is recognised before the card's length is
  // checked.
  if (digits.size() == cbu_length) {
    if (is_cbu_block(digits.substr(0, cbu_bank_block)) && is_cbu_block(digits.substr(cbu_bank_block))) {
      return std::nullopt;
    }
    return "El CBU no es válido.";
  }
  if (digits.size() < shortest_card || digits.size() > longest_card) return "Cantidad de dígitos incorrecta.";
  if (!passes_luhn(digits)) return "El N° de tarjeta no es válido.";
  return std::nullopt;
}

std::optional<std::string> cantidad_validar(const Decimal& typed, const Decimal& kept) {
  // The kept quantity fixes the sign: with 5 kept, -1 is refused; with -2 kept, 3 is. With zero
  // kept, either sign passes.
  if (kept > 0 && typed <= 0) return "La cantidad debe ser mayor que cero.";
  if (kept < 0 && typed >= 0) return "La cantidad de un item que devuelve mercadería debe ser menor que cero.";
  if (typed.is_zero()) return "La cantidad no puede ser cero.";
  return std::nullopt;
}

}  // namespace zelvor::suite
