/*
 * Checks the value that can hold nothing, text, a number or a date and time, and how it converts
 * and compares. A conversion without meaning gives the empty or zero result instead of throwing.
 */
#include "runtime/value.h"

#include <gtest/gtest.h>

#include "runtime/concat.h"

namespace zelvor {
namespace {

const Date day(2026, 3, 10);

TEST(Value, WhatHasNoMeaningReadsAsEmpty) {
  for (const Value& value : {Value(), Value("doce"), Value("")}) {
    EXPECT_EQ(value.decimal(), 0);
    EXPECT_EQ(value.timestamp(), Timestamp());
    EXPECT_EQ(value.time(), Time());
  }
  EXPECT_EQ(Value(-5).date(), Date());
  // A number too large for a time of day also reads as the empty time.
  EXPECT_EQ(Value(99999999999_d).time(), Time());
}

TEST(Value, ConvertsBetweenKinds) {
  EXPECT_EQ(Value(" -12.9 ").integer(), -12);
  EXPECT_EQ(Value(day.number()).date(), day);
  EXPECT_EQ(Value(std::to_string(day.number())).date(), day);
  EXPECT_EQ(Value(day).integer(), day.number());
  EXPECT_EQ(Value("2026-03-10 13:05:59.0000").timestamp(), (Timestamp{day, Time(13, 5, 59)}));
  // A timestamp at midnight is written as its date alone.
  EXPECT_EQ(concat(3, "|", Money(1.5_d), "|", Value(), "|", Timestamp{day, Time::midnight()}, "|",
                   Timestamp{day, Time(8, 0)}),
            "3|1.5||2026-03-10|2026-03-10 08:00:00");
}

TEST(Value, Compares) {
  const std::pair<Value, Value> equal[] = {
      {{}, {}}, {2, 2.00_d}, {"a  ", "a"}, {day, Timestamp{day, Time::midnight()}}, {day, "2026-03-10"}};
  for (const auto& [a, b] : equal) EXPECT_EQ(a, b);

  // Two texts compare letter by letter, so "10" comes before "9", while numbers compare by value.
  // Nothing comes before everything else, even -1 and empty text.
  const std::pair<Value, Value> ascending[] = {{{}, -1},    {{}, ""},      {9, 10.5_d},
                                               {"10", "9"}, {Date(), day}, {day, Timestamp{day, Time(0, 1)}}};
  // Both directions are asked, so that an order that contradicts itself fails.
  for (const auto& [a, b] : ascending) EXPECT_TRUE(a.compare(b) < 0 && b.compare(a) > 0) << a << " and " << b;
}

}  // namespace
}  // namespace zelvor
