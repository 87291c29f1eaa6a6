#pragma once

#include <chrono>
#include <compare>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace zelvor {

// A calendar day of the years 1801 to 9999, or no day at all. The empty date sorts before every other.
class Date {
 public:
  constexpr Date() = default;
  // A month or a day out of range carries over: (2026, 1, 32) is 1 February, (2026, 3, 0) the last of February.
  Date(int year, int month, int day);

  // Day numbers count up by one a day; 0 is the empty date. They are what presets and settings store.
  static Date from_number(int day_number);
  // That very day, if the calendar has it: nothing carries over.
  static std::optional<Date> exactly(int year, int month, int day);
  // "2026-12-31", with or without a time after it.
  static std::optional<Date> parse(std::string_view iso);

  bool empty() const { return number_ == 0; }
  int number() const { return number_; }
  // All 0 for the empty date.
  int year() const;
  int month() const;
  int day() const;
  // 0 is Sunday.
  int weekday() const;

  Date first_of_month() const;
  Date last_of_month() const;
  // The same day of another month, or that month's last day when it is shorter.
  Date plus_months(int months) const;
  // "2026-12-31"; empty for the empty date.
  std::string to_string() const;

  auto operator<=>(const Date&) const = default;

 private:
  int number_ = 0;
};

// The empty date stays empty; leaving the range of years throws ArithmeticError.
Date operator+(Date date, int days);
Date operator-(Date date, int days);
int operator-(Date later, Date earlier);
std::ostream& operator<<(std::ostream& out, Date date);

// A time of day in hundredths of a second, or no time, which sorts before midnight.
class Time {
 public:
  constexpr Time() = default;
  Time(int hour, int minute, int second = 0, int hundredths = 0);

  // 0 is no time and 1 is midnight.
  static Time from_number(int number);
  static Time midnight() { return from_number(1); }
  // "13:05" or "13:05:59".
  static std::optional<Time> parse(std::string_view text);

  bool empty() const { return number_ == 0; }
  int number() const { return number_; }
  int hour() const;
  int minute() const;
  int second() const;
  int hundredths() const;
  // "13:05:59"; empty for no time.
  std::string to_string() const;

  auto operator<=>(const Time&) const = default;

 private:
  int number_ = 0;
};

std::ostream& operator<<(std::ostream& out, Time time);

// What a date-and-time column holds. With an empty date it is NULL; no time is stored as midnight.
struct Timestamp {
  Date date;
  Time time;

  auto operator<=>(const Timestamp&) const = default;
};

// The workstation's clock, in local time.
Timestamp now();
inline Date today() { return now().date; }
// Stops the clock of the whole process at that moment; nullopt lets it run again.
void set_clock(std::optional<Timestamp> moment);
// Waits that long on the workstation's clock. A stopped clock is moved on by as much instead, so that no test sleeps.
void pass_time(std::chrono::milliseconds length);

}  // namespace zelvor
