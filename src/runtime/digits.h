#pragma once

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace zelvor {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

inline bool all_digits(std::string_view text) { return !text.empty() && std::ranges::all_of(text, is_digit); }

// The number that a text of nothing but digits stands for, if it fits an int.
inline std::optional<int> parse_digits(std::string_view text) {
  int number = 0;
  if (!all_digits(text) || std::from_chars(text.begin(), text.end(), number).ec != std::errc()) return std::nullopt;
  return number;
}

}  // namespace zelvor
