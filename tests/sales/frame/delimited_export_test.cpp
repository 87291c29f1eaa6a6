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

// Past 950 characters a line says that it was cut, and ends there; none passes 998.
TEST(DelimitedExport, ALongLineIsCutWhereItWouldPass950Characters) {
  const DelimitedExport::LineLimits limits{.truncate_after = 950, .longest = 998};
  const std::string a100(100, 'a');
  const std::string b(845, 'b');
  const struct {
    std::vector<std::pair<Value, DelimitedExport::Kind>> fields;
    std::string written;
  } cases[] = {
      // 102 + 1 + 847 = 950: the whole of it.
      {{{a100, text}, {b, text}}, '"' + a100 + "\";\"" + b + '"'},
      // One more and the second field is cut to the 950 - 102 characters left, the third is left out.
      {{{a100, text}, {b + "bbbbbb", text}, {"c", text}},
       '"' + a100 + "\";\"DATO TRUNCADO: ||" + std::string(848, 'b') + "||\""},
      // A number is cut as its digits, and quoted as a text.
      {{{std::string(940, 'a'), text}, {Decimal(12), number}},
       '"' + std::string(940, 'a') + "\";\"DATO TRUNCADO: ||" + std::string(8, ' ') + "||\""},
      // The first field is taken whole, and then the line is cut.
      {{{std::string(1200, 'a'), text}, {"x", text}}, '"' + std::string(997, 'a')},
  };
  for (const auto& it : cases) {
    std::vector<std::string> formatted;
    std::vector<DelimitedExport::Kind> kinds;
    for (const auto& [value, kind] : it.fields) {
      formatted.push_back(sales::formatted_value(value, kind));
      kinds.push_back(kind);
    }
    EXPECT_EQ(sales::delimited_line(formatted, kinds, limits), it.written) << it.written.size();
  }
}

}  // namespace
}  // namespace zelvor::testing
