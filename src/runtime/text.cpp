/*
 * Treats UTF-8 as a view that shrinks from the front: take_character() decodes and checks one
 * character, and case mapping, cutting, checking and code-page conversion are loops around it.
 * to_utf8() is the way back, used when mapped characters are put together again. Input that does
 * not decode never raises an error; it goes on as U+FFFD. TextBase's constructor builds on these
 * functions to set up what it promises about its characters.
 */
#include "runtime/text.h"

#include <algorithm>
#include <cstdint>
#include <ostream>

namespace zelvor {
namespace {

constexpr char32_t replacement_character = 0xFFFD;

// Continuation bytes have 10 as their top two bits, which is 0x80 to 0xBF.
bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Takes one character off a text that is not empty. A byte that starts none is taken alone, as U+FFFD.
char32_t take_character(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // 0xC0 and 0xC1 could only begin an overlong form of ASCII, and a lead above 0xF4 would pass
  // U+10FFFF. A stray continuation byte also ends here, as it is below 0xC2.
  if (lead < 0xC2 || lead > 0xF4) return replacement_character;

  const std::size_t more = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three further bytes. For
  // E2 82 AC that gives 2, then 0x82, then 0x20AC, the euro sign.
  char32_t character = lead & (0x3F >> more);
  for (std::size_t i = 0; i < more; ++i) {
    // Only the lead has been taken off at this point, so the next call starts at the byte after it
    // and a valid character behind a broken one is not lost.
    if (i >= text.size() || !continues_character(text[i])) return replacement_character;
    character = character << 6 | (text[i] & 0x3F);
  }
  const bool overlong = (more == 2 && character < 0x800) || (more == 3 && character < 0x10000);
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  if (overlong || surrogate || character > 0x10FFFF) return replacement_character;
  text.remove_prefix(more);
  return character;
}

std::string map_characters(std::string_view text, char32_t (*map)(char32_t)) {
  std::string mapped;
  mapped.reserve(text.size());
  while (!text.empty()) {
    const char32_t character = map(take_character(text));
    if (character < 0x80) {
      mapped += static_cast<char>(character);
    } else {
      mapped += to_utf8(character);
    }
  }
  return mapped;
}

constexpr char32_t case_distance = U'a' - U'A';

// The multiplication sign lies among the accented capitals but has no small letter. Leaving it out
// also keeps upper() from turning the division sign, 0x20 further on, into it.
bool is_capital(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'À' && c <= U'Þ' && c != U'×'); }

// Without min() the unsigned subtraction would wrap for a text wider than the width. So padding
// adds nothing to such a text and never cuts it.
std::size_t room_left(std::string_view text, std::size_t width) { return width - std::min(width, length(text)); }

}  // namespace

// Each character of valid UTF-8 has exactly one byte that is not a continuation, so counting those
// needs no decoding.
std::size_t length(std::string_view text) { return text.size() - std::ranges::count_if(text, continues_character); }

std::string left(std::string_view text, std::size_t characters) {
  // A text never has more characters than bytes, so one this short fits whole. Beyond that,
  // characters are taken off until the limit, and the bytes consumed are the cut: two characters
  // of "añb" are three bytes.
  if (text.size() <= characters) return std::string(text);
  std::string_view rest = text;
  for (; characters > 0 && !rest.empty(); --characters) take_character(rest);
  return std::string(text.substr(0, text.size() - rest.size()));
}

std::string pad_left(std::string_view text, std::size_t width, char fill) {
  return std::string(room_left(text, width), fill).append(text);
}

std::string pad_right(std::string_view text, std::size_t width) {
  return std::string(text).append(room_left(text, width), ' ');
}

std::string upper(std::string_view text) {
  // For a character below 0x20 the subtraction wraps to a huge unsigned number, which is no
  // capital, so the character stays as it is.
  return map_characters(text,
                        [](char32_t c) -> char32_t { return is_capital(c - case_distance) ? c - case_distance : c; });
}

std::string lower(std::string_view text) {
  return map_characters(text, [](char32_t c) -> char32_t { return is_capital(c) ? c + case_distance : c; });
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  // Both cases of a letter mapped here take the same number of bytes, so for valid UTF-8 a
  // difference in size settles the answer before any mapping.
  return a.size() == b.size() && (a == b || upper(a) == upper(b));
}

std::string trim(std::string_view text) {
  constexpr std::string_view spaces = " \t\r\n";
  const std::size_t first = text.find_first_not_of(spaces);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(spaces) + 1 - first));
}

// With nothing but blanks the search gives npos, and npos + 1 wraps to 0, which leaves an empty
// text.
std::string clip(std::string_view text) { return std::string(text.substr(0, text.find_last_not_of(' ') + 1)); }

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  // The condition includes the end of the text so that a closing separator yields a last, empty
  // piece: "a;" splits into "a" and "". After the final piece start is one past the size and the
  // loop stops.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string whole;
  for (const std::string& piece : pieces) {
    // Compares addresses, not contents, so that a later piece equal to the first still gets its
    // separator.
    if (&piece != &pieces.front()) whole += separator;
    whole += piece;
  }
  return whole;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  // An empty search text would be found at 0 again and again without the view ever shrinking.
  if (from.empty()) return std::string(text);
  std::string replaced;
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from)) {
    replaced.append(text.substr(0, at)).append(to);
    // Moving past the match keeps inserted text from being searched: replacing "aa" by "a" in
    // "aaa" gives "aa".
    text.remove_prefix(at + from.size());
  }
  return replaced.append(text);
}

std::string valid_utf8(std::string_view bytes) {
  if (std::ranges::all_of(bytes, [](unsigned char c) { return c != 0 && c < 0x80; })) return std::string(bytes);
  return map_characters(bytes, [](char32_t c) { return c == 0 ? replacement_character : c; });
}

std::string to_utf8(char32_t character) {
  if (character < 0x80) return std::string(1, static_cast<char>(character));
  const int more = character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
  // The low byte of the shifted 0xFF80 is the lead's marker: 0xC0, 0xE0 or 0xF0 for one, two or
  // three further bytes. U+20AC thus starts with 0xE0 | 2 and goes on with 0x82 and 0xAC.
  std::string bytes(1, static_cast<char>(0xFF80 >> more | character >> (6 * more)));
  for (int i = more - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
  return bytes;
}

char32_t first_untypable(std::string_view text, bool several_lines) {
  while (!text.empty()) {
    const char32_t c = take_character(text);
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool layout = several_lines && (c == '\n' || c == '\r' || c == '\t');
    const bool direction = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    if ((control && !layout) || direction) return c;
  }
  return 0;
}

std::string to_windows_1252(std::string_view text) {
  // The codes from 0x80 on, where the code page departs from Latin-1; '?' holds the place of those it leaves unused.
  constexpr std::u32string_view extras =
      U"€?‚ƒ„…†‡ˆ‰Š‹Œ?Ž?"
      U"?‘’“”•–—˜™š›œ?žŸ";
  std::string bytes;
  while (!text.empty()) {
    const char32_t character = take_character(text);
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
      bytes += static_cast<char>(character);
    } else {
      const std::size_t at = extras.find(character);
      // The position gives the code, as the table starts at 0x80: the euro sign at 0 becomes 0x80.
      // Its '?' entries are never matched, since ASCII is dealt with above.
      bytes += at == std::u32string_view::npos ? '?' : static_cast<char>(0x80 + at);
    }
  }
  return bytes;
}

std::string to_base64(std::string_view bytes) {
  constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  encoded.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::size_t taken = std::min<std::size_t>(bytes.size() - at, 3);
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      group = group << 8 | (i < taken ? static_cast<unsigned char>(bytes[at + i]) : 0U);
    }
    // Bytes missing from the last group count as zero bits, and n bytes fill n + 1 digits: the
    // single byte "M" becomes "TQ==".
    for (std::size_t i = 0; i < 4; ++i) encoded += i <= taken ? digits[group >> (18 - 6 * i) & 0x3F] : '=';
  }
  return encoded;
}

TextBase::TextBase(std::string_view text, std::size_t capacity) : characters_(valid_utf8(text)) {
  // The order matters. Repair comes first so that the cut counts whole characters, and blanks go
  // last because the cut can expose one: "ab cd" at capacity 3 becomes "ab " and then "ab".
  if (characters_.size() > capacity) characters_ = left(characters_, capacity);
  characters_.erase(characters_.find_last_not_of(' ') + 1);
}

std::ostream& operator<<(std::ostream& out, const TextBase& text) { return out << text.str(); }

}  // namespace zelvor
