#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/date.h"
#include "runtime/decimal.h"

// The ways in which people type numbers, dates and times. Each answers nullopt for what it cannot make sense of.
namespace zelvor::typed_input {

// A single separator is the decimal sign, except that "1.234" is in thousands where a whole number is expected.
std::optional<Decimal> number(std::string_view typed, bool expects_whole);
// `layout` gives the order of the parts: "dd/mm/yyyy", "mm/yyyy", "yymmdd". What is left out is taken from today.
std::optional<Date> date(std::string_view typed, std::string_view layout);
// "9", "930", "9:30", "9.30", "09:30:15".
std::optional<Time> time(std::string_view typed);

}  // namespace zelvor::typed_input
