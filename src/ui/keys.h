#pragma once

namespace zelvor::ui {

// A character, or one of the keys below. Letters pressed with Ctrl or Alt are upper case; a typed character carries
// no Shift.
struct Key {
  char32_t code = 0;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;

  constexpr bool is_character() const { return code >= U' ' && code < first_special && !ctrl && !alt; }
  bool operator==(const Key&) const = default;

  // The first code beyond Unicode.
  static constexpr char32_t first_special = 0x110000;
};

namespace keys {

inline constexpr Key enter{U'\r'};
inline constexpr Key tab{U'\t'};
inline constexpr Key backspace{U'\b'};
inline constexpr Key escape{0x1B};
inline constexpr Key space{U' '};
inline constexpr Key up{Key::first_special};
inline constexpr Key down{Key::first_special + 1};
inline constexpr Key left{Key::first_special + 2};
inline constexpr Key right{Key::first_special + 3};
inline constexpr Key page_up{Key::first_special + 4};
inline constexpr Key page_down{Key::first_special + 5};
inline constexpr Key home{Key::first_special + 6};
inline constexpr Key end{Key::first_special + 7};
inline constexpr Key insert{Key::first_special + 8};
inline constexpr Key del{Key::first_special + 9};
inline constexpr Key keypad_plus{Key::first_special + 10};
inline constexpr Key keypad_minus{Key::first_special + 11};
inline constexpr Key menu{Key::first_special + 12};

constexpr Key f(int number) { return {Key::first_special + 0x100 + static_cast<char32_t>(number)}; }
constexpr Key ctrl(Key key) { return {key.code, true, key.shift, key.alt}; }
constexpr Key ctrl(char32_t character) { return ctrl(Key{character}); }
constexpr Key shift(Key key) { return {key.code, key.ctrl, true, key.alt}; }
constexpr Key alt(char32_t character) { return {character, false, false, true}; }

}  // namespace keys
}  // namespace zelvor::ui
