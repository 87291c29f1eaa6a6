/*
 * Rewrites what was typed into a plain form and leaves the final verdict to Decimal, Date or Time.
 * For numbers the work is to tell the decimal sign from the thousands separators. Dates and times
 * are split at their separators or, when typed as bare digits, cut into pairs, and missing parts
 * are then filled in.
 */
#include "runtime/typed_input.h"

#include <algorithm>
#include <vector>

#include "runtime/digits.h"
#include "runtime/text.h"

namespace zelvor::typed_input {
namespace {

using Parts = std::vector<std::string>;

// The digits of "1.234.567", if its groups are those of thousands.
std::optional<std::string> ungrouped(std::string_view text, char separator) {
  const Parts groups = split(text, separator);
  if (groups.size() < 2 || !std::ranges::all_of(groups, all_digits)) return std::nullopt;
  // A leading zero rules out thousands, so "0.500" stays a decimal even where a whole number is
  // expected.
  if (groups[0].size() > 3 || groups[0].starts_with('0')) return std::nullopt;
  if (!std::all_of(groups.begin() + 1, groups.end(), [](const auto& group) { return group.size() == 3; })) {
    return std::nullopt;
  }
  return join(groups, "");
}

// The same number with a point for its decimal sign and no other separator.
std::optional<std::string> with_decimal_point(const std::string& text, bool expects_whole) {
  // The last separator decides. In "1.234,50" it is the comma, so the points before it must group
  // thousands, and the result is "1234.50".
  const std::size_t last = text.find_last_of(".,");
  if (last == std::string::npos) return text;
  const char separator = text[last];
  // A decimal sign cannot occur twice, so a repeated last separator has to be grouping:
  // "1.234.567" is 1234567, and "1.23.4" is refused.
  if (text.find(separator) != last) return ungrouped(text, separator);
  if (expects_whole && separator == '.') {
    if (auto whole = ungrouped(text, '.')) return whole;
  }

  std::optional<std::string> whole = text.substr(0, last);
  const char other = separator == '.' ? ',' : '.';
  if (whole->find(other) != std::string::npos) whole = ungrouped(*whole, other);
  if (!whole) return std::nullopt;
  return *whole + '.' + text.substr(last + 1);
}

Parts split_at_any(std::string_view typed, std::string_view separators) {
  std::string text(typed);
  std::ranges::replace_if(
      text, [&](char c) { return separators.find(c) != std::string_view::npos; }, ' ');
  Parts parts = split(text, ' ');
  // Neighbouring separators, as in "5 / 3", leave empty pieces, which would otherwise count as
  // parts of the date or time.
  std::erase(parts, "");
  return parts;
}

// Two digits for the day and for the month; the year takes what remains.
Parts cut_date(std::string digits, std::string_view order) {
  // Digits are cut in pairs, so an odd count is taken to lack the first zero: "50326" becomes
  // "050326". A single digit is left alone.
  if (digits.size() > 1 && digits.size() % 2 == 1) digits.insert(0, 1, '0');
  const std::size_t others = 2 * (order.size() - 1);
  Parts parts;
  for (const char part : order) {
    if (digits.empty()) break;
    // The year gets four digits only if enough remain: a leading one needs more than six in "ymd",
    // so "20261231" starts with 2026 and "261231" with 26. A year in last place needs more than
    // two.
    const std::size_t size = part == 'y' && digits.size() > (parts.empty() ? others + 2 : 2) ? 4 : 2;
    parts.push_back(digits.substr(0, size));
    digits.erase(0, size);
  }
  // Digits left over mean that the text is too long for the order; the empty result makes date()
  // refuse it.
  return digits.empty() ? parts : Parts();
}

// Two digits stand for one of the last 80 years or of the next 20.
int full_year(int two_digits, int this_year) {
  const int latest = this_year + 20;
  // With 2026 as this year the latest is 2046: 46 gives 2046, while 47 gives 2046 - 99 = 1947.
  return latest - (latest - two_digits) % 100;
}

}  // namespace

std::optional<Decimal> number(std::string_view typed, bool expects_whole) {
  std::string text = trim(typed);
  const auto take = [&](char sign) {
    if (!text.starts_with(sign)) return false;
    text = trim(text.substr(1));
    return true;
  };
  // The "$" may stand on either side of the sign, but only once: "$-5" and "-$5" both give -5,
  // while "$-$5" fails the character check below.
  const bool currency_first = take('$');
  const bool negative = take('-');
  if (!negative) take('+');
  if (!currency_first) take('$');
  if (text.find_first_not_of("0123456789.,") != std::string::npos) return std::nullopt;

  const auto plain = with_decimal_point(text, expects_whole);
  return plain ? Decimal::parse(negative ? '-' + *plain : *plain) : std::nullopt;
}

std::optional<Date> date(std::string_view typed, std::string_view layout) {
  // Tried before the layout, so a date in the form that Date::parse() takes is read the same under
  // every picture.
  if (const auto iso = Date::parse(typed)) return iso;

  const std::string_view order = layout.starts_with('d') ? "dmy" : layout.starts_with('m') ? "my" : "ymd";
  Parts parts = split_at_any(typed, "/-.");
  if (parts.size() == 1) parts = cut_date(parts[0], order);
  if (parts.empty() || parts.size() > order.size()) return std::nullopt;
  // Parts are assigned from the front, so a short date in year-first order would lack its day, not
  // its year.
  if (order.starts_with('y') && parts.size() < order.size()) return std::nullopt;

  const Date current = today();
  int year = current.year();
  int month = current.month();
  // Used when the layout has no day, as in "mm/yyyy". Under "dd/mm/yyyy" a lone "5" is the 5th of
  // the current month.
  int day = 1;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto part = parse_digits(parts[i]);
    if (!part) return std::nullopt;
    if (order[i] == 'd') day = *part;
    if (order[i] == 'm') month = *part;
    if (order[i] == 'y') year = parts[i].size() <= 2 ? full_year(*part, year) : *part;
  }
  return Date::exactly(year, month, day);
}

std::optional<Time> time(std::string_view typed) {
  Parts parts = split_at_any(typed, ":.");
  if (parts.size() == 1) {
    // "930" becomes "0930" and then 09:30; "9" becomes "09", and the step after this block adds
    // its minutes.
    const std::string digits = parts[0].size() % 2 == 1 ? '0' + parts[0] : parts[0];
    parts.clear();
    for (std::size_t at = 0; at < digits.size(); at += 2) parts.push_back(digits.substr(at, 2));
  }
  if (parts.size() == 1) parts.emplace_back("00");
  return Time::parse(join(parts, ":"));
}

}  // namespace zelvor::typed_input
