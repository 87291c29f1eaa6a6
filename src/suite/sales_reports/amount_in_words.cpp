/*
 * Spells an amount in Spanish words, with the cents as a fraction of 100. The amount becomes a
 * whole number of cents, and words spells the part above them by calling itself on ever smaller
 * pieces. It takes the largest scale that fits first, so 1221 gives "mil" and then the words for
 * 221.
 */
#include "suite/sales_reports/amount_in_words.h"

#include <array>
#include <cstdint>

#include "runtime/picture.h"

namespace zelvor::suite {
namespace {

// Indexed by the number itself: 0 to 29 are single words, and from 30 on they are composed.
constexpr std::array units{"cero",         "uno",         "dos",        "tres",        "cuatro",     "cinco",
                           "seis",         "siete",       "ocho",       "nueve",       "diez",       "once",
                           "doce",         "trece",       "catorce",    "quince",      "dieciséis",  "diecisiete",
                           "dieciocho",    "diecinueve",  "veinte",     "veintiuno",   "veintidós",  "veintitrés",
                           "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
constexpr std::array tens{"treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
constexpr std::array hundreds{"ciento",      "doscientos",  "trescientos", "cuatrocientos", "quinientos",
                              "seiscientos", "setecientos", "ochocientos", "novecientos"};

struct Scale {
  std::int64_t size;
  const char* one;
  const char* several;
};
// Must stay in falling order, because words stops at the first scale that is not larger than the
// number.
constexpr std::array scales{Scale{1'000'000'000'000, "un billón", " billones"},
                            Scale{1'000'000, "un millón", " millones"}, Scale{1'000, "mil", " mil"}};

// Before a noun, "uno" is "un" and "veintiuno" is "veintiún".
std::string before_noun(std::string number) {
  // So 21000 reads "veintiún mil" and 31000 "treinta y un mil".
  if (!number.ends_with("uno")) return number;
  const bool stressed = number.ends_with("veintiuno");
  number.resize(number.size() - 3);
  return number + (stressed ? "ún" : "un");
}

std::string words(std::int64_t number) {
  // A rest of 0 adds nothing, so "cero" appears only when the whole number is 0.
  const auto then = [](std::int64_t rest, const std::string& link) { return rest == 0 ? "" : link + words(rest); };
  for (const auto& [size, one, several] : scales) {
    if (number < size) continue;
    const std::int64_t count = number / size;
    return (count == 1 ? one : before_noun(words(count)) + several) + then(number % size, " ");
  }
  // Exactly 100 has its own word; 101 is "ciento uno".
  if (number == 100) return "cien";
  if (number > 100) return hundreds.at(number / 100 - 1) + then(number % 100, " ");
  // 45 takes tens[1], "cuarenta", then " y cinco".
  if (number >= 30) return tens.at(number / 10 - 3) + then(number % 10, " y ");
  return units.at(number);
}

}  // namespace

std::string amount_in_words(const Decimal& amount) {
  const std::int64_t cents = amount.abs().to_scaled(2);
  return (amount.sign() < 0 ? "menos " : "") + words(cents / 100) + " con " + show(cents % 100, "n02") + "/100";
}

}  // namespace zelvor::suite
