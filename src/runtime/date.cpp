/*
 * Keeps a date as a count of days and a time as a count of hundredths, with 0 in both meaning
 * empty, so comparing and adding are integer work. Calendar fields are worked out from the count
 * on request, and results that leave the supported range throw ArithmeticError. now(), set_clock()
 * and pass_time() share one stopped clock behind a mutex; while it is set, it stands in for the
 * system's.
 */
#include "runtime/date.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <ostream>
#include <thread>

#include "runtime/digits.h"
#include "runtime/errors.h"
#include "runtime/text.h"

namespace zelvor {
namespace {

namespace chrono = std::chrono;

constexpr int first_year = 1801;
constexpr int last_year = 9999;
// A Sunday, so that a day number modulo 7 is its weekday.
constexpr chrono::sys_days day_zero = chrono::year(1800) / 12 / 28;

constexpr std::int64_t number_of(chrono::sys_days day) { return (day - day_zero).count(); }

chrono::year_month_day calendar_day(int number) { return day_zero + chrono::days(number); }

[[noreturn]] void throw_out_of_range() { throw ArithmeticError("La fecha está fuera del rango admitido."); }

// Takes 64 bits so that callers can add first and check afterwards without overflow. 1 January
// 1801 is number 4, a Thursday, so 1 to 3 are refused as well as 0.
int checked_day_number(std::int64_t number) {
  constexpr std::int64_t first = number_of(chrono::year(first_year) / 1 / 1);
  constexpr std::int64_t last = number_of(chrono::year(last_year) / 12 / 31);
  if (number < first || number > last) throw_out_of_range();
  return static_cast<int>(number);
}

constexpr int per_second = 100;
constexpr int per_minute = 60 * per_second;
constexpr int per_hour = 60 * per_minute;
constexpr int per_day = 24 * per_hour;

std::mutex clock_mutex;
std::optional<Timestamp> stopped_clock;

}  // namespace

Date::Date(int year, int month, int day) {
  // Months are counted from year 0 to let them carry: (2026, 13, 1) gives 24324, which is 2027
  // with remainder 0, January.
  const std::int64_t months = std::int64_t{year} * 12 + month - 1;
  // One year past the last is let through because last_of_month() asks for (9999, 13, 0), which
  // comes back to 31 December 9999. The day number is checked after that.
  if (months < 0 || months / 12 > last_year + 1) throw_out_of_range();
  const auto first = chrono::year(static_cast<int>(months / 12)) / static_cast<int>(months % 12 + 1) / 1;
  number_ = checked_day_number(number_of(first) + day - 1);
}

Date Date::from_number(int day_number) {
  Date date;
  // 0 skips the check, which would refuse it.
  if (day_number != 0) date.number_ = checked_day_number(day_number);
  return date;
}

std::optional<Date> Date::exactly(int year, int month, int day) {
  // Tested before chrono sees the values, as its month and day are not made to hold numbers above
  // 255. ok() then refuses days such as 30 February.
  if (year < first_year || year > last_year || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  if (!(chrono::year(year) / month / day).ok()) return std::nullopt;
  return Date(year, month, day);
}

std::optional<Date> Date::parse(std::string_view iso) {
  const std::string text = trim(iso);
  const auto parts = split(text.substr(0, text.find_first_of(" T")), '-');
  if (parts.size() != 3) return std::nullopt;
  // A part that is not a number becomes 0, which exactly() refuses.
  return exactly(parse_digits(parts[0]).value_or(0), parse_digits(parts[1]).value_or(0),
                 parse_digits(parts[2]).value_or(0));
}

int Date::year() const { return empty() ? 0 : static_cast<int>(calendar_day(number_).year()); }
int Date::month() const { return empty() ? 0 : static_cast<int>(unsigned{calendar_day(number_).month()}); }
int Date::day() const { return empty() ? 0 : static_cast<int>(unsigned{calendar_day(number_).day()}); }
// The empty date gives 0 too, the same as a Sunday; callers that care must ask empty() first.
int Date::weekday() const { return number_ % 7; }

Date Date::first_of_month() const { return empty() ? Date() : Date(year(), month(), 1); }
Date Date::last_of_month() const { return empty() ? Date() : Date(year(), month() + 1, 0); }

Date Date::plus_months(int months) const {
  if (empty()) return {};
  // Goes through the first of the target month, so a long day cannot spill over: 31 January 2026
  // plus 1 finds 28 February. Splitting off whole years keeps the month sum from overflowing, and
  // a negative remainder is carried by the constructor.
  const Date last = Date(year() + months / 12, month() + months % 12, 1).last_of_month();
  return {last.year(), last.month(), std::min(day(), last.day())};
}

std::string Date::to_string() const { return empty() ? "" : fmt::format("{:04}-{:02}-{:02}", year(), month(), day()); }

Date operator+(Date date, int days) {
  return date.empty() ? date : Date::from_number(checked_day_number(std::int64_t{date.number()} + days));
}

Date operator-(Date date, int days) {
  return date.empty() ? date : Date::from_number(checked_day_number(std::int64_t{date.number()} - days));
}

// An empty date counts as day 0 here and raises no error.
int operator-(Date later, Date earlier) { return later.number() - earlier.number(); }

std::ostream& operator<<(std::ostream& out, Date date) { return out << date.to_string(); }

// The extra 1 keeps midnight apart from no time: 13:05 is 4,710,001. Only the total is checked, so
// 90 minutes become 01:30.
Time::Time(int hour, int minute, int second, int hundredths)
    : Time(from_number(hour * per_hour + minute * per_minute + second * per_second + hundredths + 1)) {}

Time Time::from_number(int number) {
  if (number < 0 || number > per_day) throw ArithmeticError("La hora está fuera del rango admitido.");
  Time time;
  time.number_ = number;
  return time;
}

std::optional<Time> Time::parse(std::string_view text) {
  const auto parts = split(trim(text), ':');
  if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
  const auto hour = parse_digits(parts[0]);
  const auto minute = parse_digits(parts[1]);
  const auto second = parts.size() == 3 ? parse_digits(parts[2]) : 0;
  if (!hour || !minute || !second || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return Time(*hour, *minute, *second);
}

// Each of these takes off that 1 before dividing.
int Time::hour() const { return empty() ? 0 : (number_ - 1) / per_hour; }
int Time::minute() const { return empty() ? 0 : (number_ - 1) % per_hour / per_minute; }
int Time::second() const { return empty() ? 0 : (number_ - 1) % per_minute / per_second; }
int Time::hundredths() const { return empty() ? 0 : (number_ - 1) % per_second; }

std::string Time::to_string() const {
  return empty() ? "" : fmt::format("{:02}:{:02}:{:02}", hour(), minute(), second());
}

std::ostream& operator<<(std::ostream& out, Time time) { return out << time.to_string(); }

Timestamp now() {
  const std::scoped_lock lock(clock_mutex);
  // Date and time come from a single reading, so they cannot fall on different sides of midnight.
  if (stopped_clock) return *stopped_clock;

  std::timespec moment{};
  std::timespec_get(&moment, TIME_UTC);
  std::tm local{};
  localtime_r(&moment.tv_sec, &local);
  // A leap second may be reported as 60; at the end of the day that would pass the last valid time
  // and throw.
  return {Date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
          Time(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(moment.tv_nsec / 10'000'000))};
}

void set_clock(std::optional<Timestamp> moment) {
  const std::scoped_lock lock(clock_mutex);
  stopped_clock = moment;
}

void pass_time(std::chrono::milliseconds length) {
  std::unique_lock lock(clock_mutex);
  if (!stopped_clock) {
    // Released before sleeping, or other threads could not read the clock meanwhile.
    lock.unlock();
    std::this_thread::sleep_for(length);
    return;
  }
  // Counted from midnight, with no time taken as midnight. 23:59:59.50 plus 1000 ms is 8,639,950 +
  // 100 = 8,640,050: one day and 50 hundredths, stored as 51. Less than 10 ms is dropped.
  const std::int64_t hundredths = std::max(stopped_clock->time.number() - 1, 0) + length.count() / 10;
  // The date goes first: if it leaves the range and throws, the time is still unchanged.
  stopped_clock->date = stopped_clock->date + static_cast<int>(hundredths / per_day);
  stopped_clock->time = Time::from_number(static_cast<int>(hundredths % per_day) + 1);
}

}  // namespace zelvor
