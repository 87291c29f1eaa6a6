/*
 * Checks the pictures that format values for the screen and read back what people type. Formatting
 * uses a point for thousands and a comma for decimals, while reading accepts either where the
 * grouping makes the meaning plain. Reading into a variable is all or nothing: text that is
 * refused, or a value that does not fit, leaves the variable as it was.
 */
#include "runtime/picture.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"

namespace zelvor {
namespace {

// Stops the clock on 5 March 2026, because a typed date without its month or year takes them from
// today: "0704" is 7 April 2026 and "7" is 7 March 2026. The destructor lets the clock run again,
// so that later tests do not see the stopped day.
class Pictures : public ::testing::Test {
 protected:
  Pictures() { set_clock(Timestamp{day, Time(9, 30)}); }
  ~Pictures() override { set_clock(std::nullopt); }

  const Date day{2026, 3, 5};
};

TEST_F(Pictures, ShowAndPad) {
  // The picture's width pads but does not cut: 12345 under n04 shows all five digits, and 950,2500
  // takes eight places under a width of seven. The sign and the B flag look at the rounded value,
  // so -0.004 to two places shows no minus and 0.001 shows as blanks.
  const std::tuple<const char*, Value, const char*> cases[] = {
      {"@S5", "año", "año  "},
      {"n9", 1234567, "1.234.567"},
      {"n-12.2", -123456.785_d, " -123.456,79"},
      {"n-7.2", -0.004_d, "   0,00"},
      {"n-7.4", 950.25_d, "950,2500"},
      {"n$-13.2", 1234.5_d, "    $1.234,50"},
      {"N-12`4", 1234, "  1.234,0000"},
      {"n_8.2", 1234.5_d, " 1234,50"},
      {"n04", 12, "0012"},
      {"n04", 12345, "12345"},
      {"n-5.2B", 0.001_d, "     "},
      {"d6", day, "05/03/2026"},
      {"d6B", Date(), "          "},
      {"d06", day.number(), "05/03/2026"},
      {"d5", day, "05/03/26"},
      {"d14", day, "03/2026"},
      {"D10-", day, "2026-03-05"},
      {"d11", day, "260305"},
      {"d12", day, "20260305"},
      {"t1", Time::midnight(), "00:00"},
      {"t4", Time(13, 5, 9), "13:05:09"},
      {"P##-########-#P", "30712345678", "30-71234567-8"},
      {"P##-########-#P", "30-71234567-8", "30-71234567-8"},
      {"P##-#P", 1234, "123-4"},
      {"P##-#P", "", "    "},
  };
  for (const auto& [picture, value, expected] : cases) {
    EXPECT_EQ(Picture(picture).format(value), expected) << picture;
    EXPECT_EQ(show(value, picture), trim(expected)) << picture;
  }
  // Text for editing leaves out the currency sign, the grouping and the padding.
  EXPECT_EQ(Picture("n$-13.2").show_for_editing(-1234.5_d), "-1234,50");
}

TEST_F(Pictures, ReadWhatPeopleType) {
  // A single separator is the hard case: "1.234" is 1234 under n9, which has no decimals, but
  // 1.234 under n9.4. A group cannot begin with a lone 0, so "0.234" stays a fraction even under
  // n9.
  const std::tuple<const char*, const char*, Value> cases[] = {
      {"n9.2", "1234,5", 1234.5_d},
      {"n9.2", "1234.5", 1234.5_d},
      {"n9.2", "1.234,50", 1234.5_d},
      {"n9.2", "1,234.50", 1234.5_d},
      {"n9.4", "1.234", 1.234_d},
      {"n9", "1.234", 1234},
      {"n9", "0.234", 0.234_d},
      {"n14.2", "1.234.567", 1234567},
      {"n$-13.2", " -$1.234,50", -1234.5_d},
      {"n-9.2", "-,5", -0.5_d},
      {"n9.2", " ", 0},
      {"d6", "7/4/2025", Date(2025, 4, 7)},
      {"d6", "07042025", Date(2025, 4, 7)},
      {"d6", "070425", Date(2025, 4, 7)},
      {"d6", "7-4-85", Date(1985, 4, 7)},
      {"d6", "0704", Date(2026, 4, 7)},
      {"d6", "7", Date(2026, 3, 7)},
      {"d6", "", Date()},
      {"d14", "11/2025", Date(2025, 11, 1)},
      {"d14", "1125", Date(2025, 11, 1)},
      {"D10-", "2025-04-07 00:00:00", Date(2025, 4, 7)},
      {"d11", "250407", Date(2025, 4, 7)},
      {"d12", "20250407", Date(2025, 4, 7)},
      {"t1", "9", Time(9, 0)},
      {"t1", "930", Time(9, 30)},
      {"t4", "9:30:15", Time(9, 30, 15)},
      {"P##-########-#P", "30-71234567-8", "30712345678"},
  };
  for (const auto& [picture, typed, expected] : cases) EXPECT_EQ(Picture(picture).read(typed), expected) << typed;
}

TEST_F(Pictures, RefuseWhatIsNotOfTheirKind) {
  // Groups must have three digits, so "1.23,5" is refused, as are dates that do not exist, such as
  // 29 February 2026.
  const std::pair<const char*, const char*> cases[] = {
      {"n9.2", "12a"},    {"n9.2", "-1"},       {"n-9.2", "--1"}, {"n-9.2", "-"},     {"n9.2", "1.23,5"},
      {"n9.2", "1.2.3"},  {"n9.2", "1,2.3,4"},  {"d6", "31/4"},   {"d6", "29/02/26"}, {"d6", "1/1/202"},
      {"d6", "1/2/3/4"},  {"d6", "0101202600"}, {"d6", "hoy"},    {"t1", "24"},       {"t1", "9:75"},
      {"P##-#P", "1234"}, {"P##-#P", "1x"},
  };
  for (const auto& [picture, typed] : cases) EXPECT_THROW(Picture(picture).read(typed), Error) << typed;
}

TEST_F(Pictures, LeaveTheVariableAloneWhenTheValueDoesNotFit) {
  int count = 7;
  Percent percent = 7;
  Text<3> code = "7";
  // All three variables start as 7, so one comparison of their text serves each case. "3000000000"
  // is more than an int holds, 1000 is more than a Percent holds, and "años" has four characters
  // for a Text<3>.
  const std::tuple<Picture, Variable, const char*> cases[] = {
      {"n4", count, "12345"},     {"n14", count, "3000000000"}, {"n6.2", count, "1,5"}, {"n6.2", percent, "1000"},
      {"n9.2", percent, "1.234"}, {"s20", code, "años"},        {"s5", count, "doce"},  {{}, count, "doce"},
  };
  for (const auto& [picture, variable, typed] : cases) {
    EXPECT_THROW(picture.read_into(variable, typed), Error) << typed;
    EXPECT_EQ(variable.get().text(), "7") << typed;
  }

  Picture("n4").read_into(count, "9.999");
  EXPECT_EQ(count, 9999);
  Picture("s3").read_into(code, "año  ");
  EXPECT_EQ(code, "año");
  // An empty entry under a number picture empties a text variable rather than storing "0".
  Picture("n3").read_into(code, "");
  EXPECT_EQ(code, "");
}

TEST_F(Pictures, TheDefaultOneShowsTheWholeValue) {
  const Picture of_money = Picture::of(variable_type<Money>);
  // The lowest amount fills the width exactly, with its sign, grouping and decimals.
  EXPECT_EQ(of_money.show(-9999999999999999.99_d).size(), of_money.width());
  EXPECT_EQ(Picture::of(variable_type<Decimal>).show(1.5_d), "1,50");
  EXPECT_EQ(Picture::of(variable_type<Decimal>).show(1.2345_d), "1,2345");
}

TEST_F(Pictures, OneShowingStoredPlacesShowsAndTakesWhatItsVariableHolds) {
  // Here the picture's two places are a minimum: 3.334 shows whole and 1.5 still shows as 1,50.
  const Picture quantity = Picture("n-16.2").showing_stored_places();
  EXPECT_EQ(quantity.show(3.334_d), "3,334");
  EXPECT_EQ(quantity.show(1.5_d), "1,50");
  EXPECT_EQ(Picture("n-16.2").show(3.334_d), "3,33");
  Fixed<13, 4> stored;
  quantity.read_into(stored, "0,125");
  EXPECT_EQ(stored.value(), 0.125_d);
}

TEST_F(Pictures, AMisspeltOneIsAProgrammingError) {
  for (const char* picture : {"x5", "s", "n", "n9.", "n9x", "d7", "P##", "b"}) {
    // A wrong picture raises std::invalid_argument, where wrong typing raises Error.
    EXPECT_THROW(Picture{picture}, std::invalid_argument) << picture;
  }
}

}  // namespace
}  // namespace zelvor
