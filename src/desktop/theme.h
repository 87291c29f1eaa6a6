#pragma once

#include <QColor>
#include <QFont>

// The colours, type and measures that every window shares.
namespace zelvor::desktop::theme {

inline constexpr QColor window{0xF1, 0xF3, 0xF6};
inline constexpr QColor panel{0xFA, 0xFB, 0xFC};
inline constexpr QColor field{0xFF, 0xFF, 0xFF};
inline constexpr QColor required_field{0xE6, 0xF7, 0xE3};
inline constexpr QColor fixed_field{0xE9, 0xED, 0xF2};
// Laid over every other row, whatever the colour of the list.
inline constexpr QColor stripe{0x2B, 0x4C, 0x80, 10};
inline constexpr QColor border{0xC3, 0xCA, 0xD4};
inline constexpr QColor rule{0xE1, 0xE5, 0xEB};
inline constexpr QColor text{0x1E, 0x26, 0x30};
inline constexpr QColor quiet_text{0x55, 0x60, 0x6E};
inline constexpr QColor disabled_text{0x8C, 0x95, 0xA1};
inline constexpr QColor accent{0x2B, 0x6C, 0xB0};
inline constexpr QColor heading{0x1F, 0x4A, 0x7A};
inline constexpr QColor pale_accent{0xD5, 0xE4, 0xF6};
inline constexpr QColor note{0xFF, 0xF9, 0xC4};

inline constexpr int icon_size = 16;

// Style, palette, type and Qt's own texts in Spanish. Once, after the QApplication is made.
void apply();

QFont bold_font();
QFont emphasized_font();
// Of an entry, and of whatever stands in line with one.
int field_height();
// The room for that many digits, or as many letters of ordinary text.
int characters_width(int characters, const QFont& font = {});

}  // namespace zelvor::desktop::theme
