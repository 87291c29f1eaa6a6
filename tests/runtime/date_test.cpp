/*
 * Checks date arithmetic, day numbers, parsing, times of day and the clock that can be stopped.
 * The day numbers are literals, so a change of epoch fails here. The clock is shared by the whole
 * program, which is why the last test sets it running again.
 */
#include "runtime/date.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"

namespace zelvor {
namespace {

TEST(Date, FollowsTheCalendar) {
  // A day or month outside its range rolls over: month -1 of 2026 is November 2025, because month
  // 0 is December. plus_months instead holds the day to the month's last, and the empty date stays
  // empty under both.
  const std::pair<Date, const char*> cases[] = {
      {Date(2026, 1, 32), "2026-02-01"},
      {Date(2024, 3, 0), "2024-02-29"},
      {Date(2100, 2, 29), "2100-03-01"},
      {Date(2026, 14, 1), "2027-02-01"},
      {Date(2026, -1, 1), "2025-11-01"},
      {Date(2026, 12, 31) + 1, "2027-01-01"},
      {Date(2026, 1, 31).plus_months(1), "2026-02-28"},
      {Date(2026, 3, 31).plus_months(-25), "2024-02-29"},
      {Date(9999, 12, 5).last_of_month(), "9999-12-31"},
      {Date() + 30, ""},
      {Date().plus_months(1), ""},
  };
  for (const auto& [date, expected] : cases) EXPECT_EQ(date.to_string(), expected);
  EXPECT_EQ(Date(2026, 12, 26).weekday(), 6);
  EXPECT_EQ(Date(2025, 1, 1) - Date(2024, 1, 1), 366);
}

TEST(Date, StoredDayNumbersDoNotChange) {
  EXPECT_EQ(Date(1801, 1, 1).number(), 4);
  EXPECT_EQ(Date::from_number(72687), Date(2000, 1, 1));
  EXPECT_LT(Date(), Date(1801, 1, 1));
}

TEST(Date, LeavingTheRangeThrows) {
  EXPECT_THROW(Date(9999, 12, 31) + 1, ArithmeticError);
  // The first valid day is number 4, so taking 4 away leaves the range.
  EXPECT_THROW(Date(1801, 1, 1) - 4, ArithmeticError);
  // Cut to 16 bits, this year would be 2026 again and pass unnoticed.
  EXPECT_THROW(Date(2026 + 65536, 1, 1), ArithmeticError);
}

TEST(Date, ParsesOnlyDaysThatExist) {
  EXPECT_EQ(Date::parse("2024-02-29 13:05:00.0000"), Date(2024, 2, 29));
  // In eight bits, day 257 would be day 1.
  for (const char* text : {"", "2026-02-29", "2026-13-01", "2026-01-257", "1800-12-31", "31/12/2026", "2026-12"}) {
    EXPECT_EQ(Date::parse(text), std::nullopt) << text;
  }
}

TEST(Time, MidnightIsNotTheEmptyTime) {
  EXPECT_EQ(Time(0, 0).number(), 1);
  EXPECT_EQ(Time::parse("00:00"), Time::midnight());
  EXPECT_EQ(Time().to_string(), "");
  EXPECT_EQ(Time(23, 59, 59, 99).to_string(), "23:59:59");
  for (const char* text : {"", "24:00", "12:60", "12", "12:-1"}) EXPECT_EQ(Time::parse(text), std::nullopt) << text;
}

TEST(Clock, StopsAndRunsAgain) {
  const Timestamp moment{Date(1999, 3, 10), Time(9, 30)};
  set_clock(moment);
  EXPECT_EQ(now(), moment);
  set_clock(std::nullopt);
  EXPECT_GT(today(), moment.date);
}

}  // namespace
}  // namespace zelvor
