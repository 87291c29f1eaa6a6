/*
 * Checks text handling that must count characters rather than bytes: cutting and padding, changing
 * case, mending invalid UTF-8, refusing control characters, and converting to Windows-1252 and
 * Base64. Splitting, joining and replacing are checked at their edges, above all with empty input.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

namespace zelvor {
namespace {

TEST(Text, CutsByCharactersAndDropsTrailingBlanks) {
  EXPECT_EQ(Text<4>("Ñandú").str(), "Ñand");
  EXPECT_EQ(Text<5>("Ñandú").str(), "Ñandú");
  // The cut leaves "ab " and the blank is dropped afterwards.
  EXPECT_EQ(Text<3>("ab cd").str(), "ab");
  EXPECT_EQ(Text<9>(" año"), " año   ");
  // Padding never shortens: "largo" stays whole at width 2.
  EXPECT_EQ(pad_left("año", 5, '0') + pad_right("ñ", 2) + pad_left("largo", 2), "00añoñ largo");
}

TEST(Text, ChangesTheCaseOfSpanishLetters) {
  // The signs ÷ and × stand among the accented letters, 32 apart like a letter's two cases, so a
  // plain shift would turn one into the other.
  EXPECT_EQ(upper("pingüino ñú ÷ ß €1"), "PINGÜINO ÑÚ ÷ ß €1");
  EXPECT_EQ(lower("CAÑÓN × [Z]"), "cañón × [z]");
  EXPECT_TRUE(equal_ignoring_case("Año", "aÑO"));
  EXPECT_FALSE(equal_ignoring_case("Año", "Ano"));
}

TEST(Text, MendsBytesThatAreNotUtf8) {
  // Each byte that is not part of a valid sequence gives its own replacement mark, so a cut-off
  // euro sign gives two. Overlong forms, surrogates and a zero byte are mended too.
  const std::pair<std::string, const char*> cases[] = {
      {"ñ€😀", "ñ€😀"},     {"a\xF1o", "a�o"},       {{'a', '\0', 'b'}, "a�b"}, {"\xE2\x82", "��"},
      {"\xC0\xAF", "��"}, {"\xE0\x80\xAF", "���"}, {"\xED\xA0\x80", "���"},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(Text<9>(bytes).str(), expected);
}

TEST(Text, FindsWhatMayNotBeTyped) {
  const struct {
    std::string text;
    bool several_lines;
    char32_t refused;
  } cases[] = {
      {"PEDIDO-123 Ñandú ~", false, 0},
      {"a\tb", false, '\t'},
      {"a\nb", false, '\n'},
      {"a\tb\r\nc", true, 0},
      {"\x1F", true, 0x1F},
      {"\x7F", false, 0x7F},
      {"\u0085\u00A0", true, 0x85},
      {"\u009F", false, 0x9F},
      {"\u00A0\u2029\u202F\u2065\u206A", false, 0},
      {"\u202E321-ODIDEP", false, 0x202E},
      {"x\u202A", true, 0x202A},
      {"x\u2066", false, 0x2066},
      {"x\u2069y\x07", true, 0x2069},
  };
  for (const auto& it : cases) EXPECT_EQ(first_untypable(it.text, it.several_lines), it.refused) << it.text;
}

TEST(Text, ConvertsToWindows1252) { EXPECT_EQ(to_windows_1252("ñ €“Ÿ 漢?"), "\xF1 \x80\x93\x9F ??"); }

TEST(Text, EncodesBase64WithItsPadding) {
  // The length is given because the last text holds a zero byte, where a C string would end.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string_view("\xFF\xFE\x00ñ", 5), "//4Aw7E="},
  };
  for (const auto& [bytes, encoded] : cases) EXPECT_EQ(to_base64(bytes), encoded) << bytes;
}

TEST(Text, SplitsJoinsAndReplaces) {
  using Pieces = std::vector<std::string>;
  // Empty text has no pieces, while four separators always make five.
  EXPECT_EQ(split("", '|'), Pieces());
  EXPECT_EQ(split("|a||b|", '|'), (Pieces{"", "a", "", "b", ""}));
  EXPECT_EQ(join({"", "a", ""}, ", "), ", a, ");
  EXPECT_EQ(replace_all("O'Higgins'", "'", "''"), "O''Higgins''");
  // An empty search text matches nothing.
  EXPECT_EQ(replace_all("abc", "", "x"), "abc");
}

}  // namespace
}  // namespace zelvor
