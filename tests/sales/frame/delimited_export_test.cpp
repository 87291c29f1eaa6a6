#include <gtest/gtest.h>

#include "sales/frame/delimited_export.h"

namespace zelvor::testing {
namespace {

using sales::DelimitedExport;
using enum DelimitedExport::Kind;

TEST(DelimitedExport, NoFieldReachesASpreadsheetAsAFormula) {
  const struct {
    Value value;
    DelimitedExport::Kind kind;
    std::string written;
  } cases[] = {
      {"=cmd|' /C calc'!A0", text, "\"'=cmd|' /C calc'!A0\""},
      {"+54 11 4444", text, "\"'+54 11 4444\""},
      {"-5", text, "\"'-5\""},
      {"@SUM(A1)", text, "\"'@SUM(A1)\""},
      {"\t=1", text, "\"'\t=1\""},
      {"\r=1", text, "\"|=1\""},
      {"Ferretería = 1", text, "\"Ferretería = 1\""},
      {" =1", text, "\" =1\""},
      {"", text, "\"\""},
      // A number keeps its sign; what is no number is text all the same.
      {Decimal(-5), number, "             -5,0000"},
      {"=1+1", number, "'=1+1"},
      {"NOR", number, "NOR"},
  };
  for (const auto& it : cases) EXPECT_EQ(sales::delimited_field(it.value, it.kind), it.written) << it.value.text();
}

}  // namespace
}  // namespace zelvor::testing
