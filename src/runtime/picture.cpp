/*
 * Parses picture codes such as "n-14.2" or "d6" and uses them to show values and to read what the
 * user types. The constructor turns a code into a kind, a width and either a layout or number
 * flags, which the other methods then only read. show() and format() go from value to text and
 * read() goes back; read_into() also checks the result against the variable's type before storing
 * it. Typed text that does not fit ends in refuse(), whereas an unknown code throws
 * std::invalid_argument.
 */
#include "runtime/picture.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "runtime/concat.h"
#include "runtime/digits.h"
#include "runtime/errors.h"
#include "runtime/typed_input.h"

namespace zelvor {
namespace {

// The letters of a layout are the marks that fill() overwrites, and its size becomes the picture's
// width. Codes must match whole, hence both "t1" and "t01".
constexpr std::pair<std::string_view, std::string_view> moment_layouts[] = {
    {"d5", "dd/mm/yy"},     {"d05", "dd/mm/yy"}, {"d6", "dd/mm/yyyy"}, {"d06", "dd/mm/yyyy"},
    {"d10-", "yyyy-mm-dd"}, {"d11", "yymmdd"},   {"d12", "yyyymmdd"},  {"d14", "mm/yyyy"},
    {"t1", "hh:mm"},        {"t01", "hh:mm"},    {"t4", "hh:mm:ss"},   {"t04", "hh:mm:ss"},
};

// As it never returns, callers may use an optional right after it, and the cases of read() do not
// run into each other.
[[noreturn]] void refuse(const std::string& text) { throw Error(text, "Dato no válido"); }

// Writes the digits over the places that `mark` holds, from the right. Places left over get zeros; digits left over
// are answered.
std::string_view fill(std::string& layout, char mark, std::string_view digits) {
  // With "dd/mm/yy", mark 'y' and digits "2024" write 24 and answer "20"; mark 'd' and "5" write
  // 05. The answer points into the caller's digits.
  for (auto place = layout.rbegin(); place != layout.rend(); ++place) {
    if (*place != mark) continue;
    *place = digits.empty() ? '0' : digits.back();
    if (!digits.empty()) digits.remove_suffix(1);
  }
  return digits;
}

std::string show_parts(std::string layout, std::initializer_list<std::pair<char, int>> parts) {
  // Digits left over are dropped here, which is how a year loses its century under "yy".
  for (const auto& [mark, number] : parts) fill(layout, mark, std::to_string(number));
  return layout;
}

std::string show_date(const std::string& layout, Date date) {
  return date.empty() ? "" : show_parts(layout, {{'d', date.day()}, {'m', date.month()}, {'y', date.year()}});
}

std::string show_time(const std::string& layout, Time time) {
  return time.empty() ? "" : show_parts(layout, {{'h', time.hour()}, {'m', time.minute()}, {'s', time.second()}});
}

std::string digits_in(std::string text) {
  std::erase_if(text, [](char c) { return !is_digit(c); });
  return text;
}

std::string show_pattern(std::string layout, const Value& value) {
  const std::string digits = digits_in(value.text());
  if (value.empty() || digits.empty()) return {};
  // Digits without a place go in front, so that none is lost: "12345" in "##-##" gives "123-45",
  // and "7" gives "00-07".
  const std::string extra(fill(layout, '#', digits));
  return extra + layout;
}

std::string read_pattern(const std::string& layout, const std::string& typed) {
  std::string digits = digits_in(typed);
  // The layout's own signs and spaces may be typed but are not kept: "12-34" for "##-##" reads as
  // "1234". Fewer digits than places are accepted.
  const auto belongs = [&](char c) { return is_digit(c) || c == ' ' || (c != '#' && layout.find(c) != layout.npos); };
  if (!std::ranges::all_of(typed, belongs) || std::ssize(digits) > std::ranges::count(layout, '#')) {
    refuse(concat("«", typed, "» no tiene el formato ", layout, "."));
  }
  return digits;
}

}  // namespace

Picture::Picture(std::string_view picture) {
  std::string text = lower(picture.substr(picture.starts_with('@') ? 1 : 0));
  if (text.empty()) return;
  // The final 'b' must go before the rest is parsed, since the number after 's' or 'n' may hold
  // nothing but digits.
  blank_when_zero_ = text.size() > 1 && text.ends_with('b');
  if (blank_when_zero_) text.pop_back();

  const std::string rest = text.substr(1);
  bool understood = false;
  if (text[0] == 's') {
    kind_ = Kind::text;
    width_ = parse_digits(rest).value_or(0);
    understood = width_ > 0;
  } else if (text[0] == 'n') {
    understood = parse_number(rest);
  } else if (text[0] == 'p' && rest.ends_with('p')) {
    kind_ = Kind::pattern;
    layout_ = rest.substr(0, rest.size() - 1);
    width_ = static_cast<int>(length(layout_));
    understood = layout_.find('#') != std::string::npos;
  } else {
    understood = parse_moment(text);
  }
  if (!understood) throw std::invalid_argument(concat("Unknown picture: ", picture));
}

bool Picture::parse_number(std::string_view rest) {
  // A zero counts as a flag only before the width: "n06" pads to 6, while "n10" has width 10 and
  // no flags.
  const std::string_view flags = rest.substr(0, rest.find_first_not_of("$-_0"));
  const auto has = [&](char flag) { return flags.find(flag) != std::string_view::npos; };
  kind_ = Kind::number;
  currency_ = has('$');
  negative_ = has('-');
  zero_padded_ = has('0');
  grouped_ = !has('_') && !zero_padded_;

  rest.remove_prefix(flags.size());
  const std::size_t point = rest.find_first_of(".`");
  // A missing or overflowing number becomes 0 for the width or -1 for the places, both of which
  // the return below rejects.
  width_ = parse_digits(rest.substr(0, point)).value_or(0);
  if (point != std::string_view::npos) places_ = parse_digits(rest.substr(point + 1)).value_or(-1);
  return width_ > 0 && places_ >= 0;
}

bool Picture::parse_moment(std::string_view code) {
  const auto* known = std::ranges::find(moment_layouts, code, [](const auto& entry) { return entry.first; });
  if (known == std::end(moment_layouts)) return false;
  kind_ = code.starts_with('d') ? Kind::date : Kind::time;
  layout_ = known->second;
  width_ = static_cast<int>(layout_.size());
  return true;
}

// The picture for a variable that has none of its own, also used by read_into() when a text
// picture meets another type.
Picture Picture::of(const VariableType& type) {
  if (type.kind == ValueKind::integer) return "n_9";
  if (type.kind == ValueKind::date || type.kind == ValueKind::timestamp) return "d6";
  if (type.kind == ValueKind::time) return "t1";

  Picture picture;
  if (type.kind == ValueKind::text) {
    picture.kind_ = Kind::text;
    picture.width_ = type.size;
  } else if (type.kind == ValueKind::decimal && type.size == 0) {
    // A decimal without a declared size has no fixed places, so two are the least shown and more
    // appear as the number needs them.
    picture = "n-17.2";
    picture.more_places_ = true;
  } else if (type.kind == ValueKind::decimal) {
    const int whole = std::max(type.size - type.places, 1);
    // Room for the sign, the whole digits, their grouping dots, and the comma with its places.
    // Size 10 with 2 places gives 1 + 8 + 2 + 3 = 14, enough for -99.999.999,99.
    const int width = 1 + whole + (whole - 1) / 3 + (type.places > 0 ? 1 + type.places : 0);
    picture = Picture(concat("n-", width, ".", type.places));
  }
  return picture;
}

Picture Picture::showing_stored_places() const {
  Picture picture = *this;
  picture.more_places_ = true;
  return picture;
}

std::string Picture::show_number(const Decimal& number, bool decorated) const {
  // Further places, where shown, are those that the number needs: 3,334 of a quantity stored as 3,3340.
  int places = places_;
  // Adds places until rounding changes nothing: 3.334 starts at 2 and stops at 3.
  if (more_places_) {
    while (number != number.rounded(places)) ++places;
  }
  const Decimal shown = number.rounded(places);
  // Tested after rounding, so 0.001 under two places is blank too.
  if (blank_when_zero_ && shown.is_zero()) return {};

  std::string text = shown.abs().to_string(places);
  const std::size_t point = std::min(text.find('.'), text.size());
  if (places > 0) text[point] = ',';
  if (decorated && grouped_) {
    // Goes from right to left so that the positions still to come do not shift: 1234567 gets a dot
    // at 4, then at 1, giving 1.234.567.
    for (std::size_t at = point; at > 3; at -= 3) text.insert(at - 3, 1, '.');
  }

  const std::string prefix = std::string(shown.sign() < 0 ? "-" : "") + (decorated && currency_ ? "$" : "");
  // The zeros go between prefix and digits, and the prefix uses up width: -5 in width 4 becomes
  // -005.
  if (zero_padded_) text = pad_left(text, std::max(width_ - static_cast<int>(prefix.size()), 0), '0');
  return prefix + text;
}

std::string Picture::show(const Value& value) const {
  switch (kind_) {
    case Kind::text:
      return blank_when_zero_ && value.empty() ? "" : clip(value.text());
    case Kind::number:
      return show_number(value.decimal(), true);
    case Kind::date:
      return show_date(layout_, value.date());
    case Kind::time:
      return show_time(layout_, value.time());
    case Kind::pattern:
      return show_pattern(layout_, value);
    case Kind::none:
      break;
  }
  return value.text();
}

std::string Picture::format(const Value& value) const {
  return is_number() ? pad_left(show(value), width_) : pad_right(show(value), width_);
}

// Leaves out the currency sign and the grouping dots, but keeps the decimal comma and any zero
// padding.
std::string Picture::show_for_editing(const Value& value) const {
  return is_number() ? show_number(value.decimal(), false) : show(value);
}

Value Picture::read_number(const std::string& typed) const {
  // Blank input reads as zero. The second argument tells the parser whether the picture has no
  // decimal places.
  const auto number = typed.empty() ? Decimal() : typed_input::number(typed, places_ == 0);
  if (!number) refuse(concat("«", typed, "» no es un número válido."));
  if (number->sign() < 0 && !negative_) refuse("Este campo no admite valores negativos.");
  return *number;
}

Value Picture::read(std::string_view typed) const {
  const std::string text = trim(typed);
  switch (kind_) {
    case Kind::number:
      return read_number(text);
    case Kind::date:
      // Blank input gives an empty date, not an error. The message writes the year as "a", for
      // "año".
      if (const auto date = text.empty() ? Date() : typed_input::date(text, layout_)) return *date;
      refuse(concat("«", text, "» no es una fecha válida (", replace_all(layout_, "y", "a"), ")."));
    case Kind::time:
      if (const auto time = text.empty() ? Time() : typed_input::time(text)) return *time;
      refuse(concat("«", text, "» no es una hora válida (", layout_, ")."));
    case Kind::pattern:
      return read_pattern(layout_, text);
    case Kind::none:
    case Kind::text:
      break;
  }
  // Text is taken from `typed` and not from the trimmed copy.
  return clip(typed);
}

void Picture::check_number_fits(const Decimal& number, const VariableType& type) const {
  const bool integer = type.kind == ValueKind::integer;
  int places = more_places_ ? number.places() : places_;
  // The stricter of picture and type wins: with 2 places in the picture and 1 in the type, 3,25 is
  // refused. A decimal of size 0 sets no limit of its own.
  if (integer || (type.kind == ValueKind::decimal && type.size > 0)) places = std::min(places, type.places);
  if (number != number.rounded(places)) {
    if (places == 0) refuse("Este campo no admite decimales.");
    refuse(concat("Este campo admite hasta ", places, places == 1 ? " decimal." : " decimales."));
  }
  // The sign does not count as a digit.
  if (integer && std::ssize(number.abs().to_string()) > width_) {
    refuse(concat("Este campo admite hasta ", width_, width_ == 1 ? " dígito." : " dígitos."));
  }
}

// Each check comes before set(), so refused input leaves the variable as it was.
void Picture::read_into(const Variable& variable, std::string_view typed) const {
  const VariableType& type = variable.type();
  if (empty() && type.kind != ValueKind::text) {
    of(type).read_into(variable, typed);
    return;
  }

  // Input of nothing but spaces stores an empty value, without going through read().
  const Value value = trim(typed).empty() ? Value() : read(typed);
  if (is_number()) {
    check_number_fits(value.decimal(), type);
  } else if (kind_ == Kind::text && type.kind != ValueKind::text) {
    // Storing would turn a text that is no number or date into 0 without a word.
    of(type).read_into(variable, typed);
    return;
  }
  // Measures the value as it will be stored, so for a pattern the separators do not count.
  if (type.kind == ValueKind::text && type.size > 0 && std::cmp_greater(length(value.text()), type.size)) {
    refuse(concat("Este campo admite hasta ", type.size, type.size == 1 ? " carácter." : " caracteres."));
  }
  variable.set(value);
}

void check_typed_characters(std::string_view typed, bool several_lines) {
  const char32_t refused = first_untypable(typed, several_lines);
  if (refused == 0) return;
  const std::string code = fmt::format("U+{:04X}", static_cast<std::uint32_t>(refused));
  // The control characters of Unicode all lie below U+00A0; the split only chooses the message, as
  // both kinds are refused.
  const bool control = refused < 0xA0;
  if (!control) {
    refuse(concat("Este campo no admite el carácter ", code,
                  ", que cambia el sentido del texto y lo haría leer distinto de como se guarda."));
  }
  refuse(concat("Este campo no admite caracteres de control (", code, ")."));
}

}  // namespace zelvor
