#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor {

// All of these count characters of UTF-8, not bytes.
std::size_t length(std::string_view text);
std::string left(std::string_view text, std::size_t characters);
std::string pad_left(std::string_view text, std::size_t width, char fill = ' ');
std::string pad_right(std::string_view text, std::size_t width);
// ASCII and the accented letters of Latin-1.
std::string upper(std::string_view text);
std::string lower(std::string_view text);
bool equal_ignoring_case(std::string_view a, std::string_view b);
std::string trim(std::string_view text);
// Without trailing blanks.
std::string clip(std::string_view text);
// An empty text has no pieces.
std::vector<std::string> split(std::string_view text, char separator);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);
// Bytes that are not UTF-8, and NUL, become U+FFFD.
std::string valid_utf8(std::string_view bytes);
std::string to_utf8(char32_t character);
// The first character that may not be typed into a field, or 0 when there is none: a control character, or a mark
// that overrides or isolates the direction of the text, which shows it otherwise than it is stored. A text of
// several lines may hold line breaks and tabs.
char32_t first_untypable(std::string_view text, bool several_lines);
// For files that other programs read; a character that the code page lacks becomes '?'.
std::string to_windows_1252(std::string_view text);
// Bytes as base64, with the padding.
std::string to_base64(std::string_view bytes);

// What every Text<n> can do. The characters are valid UTF-8 and never end in a blank.
class TextBase {
 public:
  const std::string& str() const { return characters_; }
  operator const std::string&() const { return characters_; }
  operator std::string_view() const { return characters_; }
  bool empty() const { return characters_.empty(); }
  void clear() { characters_.clear(); }

  friend bool operator==(const TextBase& a, const TextBase& b) { return a.characters_ == b.characters_; }
  friend auto operator<=>(const TextBase& a, const TextBase& b) { return a.characters_ <=> b.characters_; }
  friend bool operator==(const TextBase& a, std::string_view b) { return a.characters_ == clip(b); }
  friend std::string operator+(const TextBase& a, const TextBase& b) { return a.characters_ + b.characters_; }
  friend std::string operator+(const TextBase& a, std::string_view b) { return a.characters_ + std::string(b); }
  friend std::string operator+(std::string_view a, const TextBase& b) { return std::string(a) + b.characters_; }

 protected:
  TextBase() = default;
  TextBase(std::string_view text, std::size_t capacity);
  TextBase(const TextBase&) = default;
  TextBase(TextBase&&) = default;
  TextBase& operator=(const TextBase&) = default;
  TextBase& operator=(TextBase&&) = default;

 private:
  std::string characters_;
};

std::ostream& operator<<(std::ostream& out, const TextBase& text);

// A stored text of at most N characters. A longer one is cut silently; trailing blanks are dropped.
template <std::size_t N>
class Text : public TextBase {
 public:
  static constexpr std::size_t capacity = N;

  Text() = default;
  Text(const std::convertible_to<std::string_view> auto& text) : TextBase(text, N) {}

  Text& operator+=(std::string_view more) { return *this = *this + more; }
};

}  // namespace zelvor
