/*
 * Checks the moratorium helpers as plain functions, with no database or form: the JSON arguments,
 * the parsing of id lists, and the total that is then split into the printed instalment line.
 */
#include "sales/contracts/moratorium.h"

#include <gtest/gtest.h>

namespace zelvor::testing {
namespace {

TEST(MoratoriumArguments, AreFlatJsonWithTheCardOnlyWhenGiven) {
  EXPECT_EQ(sales::figures_json({.id_cliente = 1520, .id_tipo_con = 7}), R"({"Id_Cliente":"1520","Id_Tipo_Con":"7"})");
  // Numbers travel as quoted strings, and card fields left unset are still sent, as empty strings.
  EXPECT_EQ(
      sales::generation_json({.id_cliente = 1520, .id_tipo_con = 7}),
      R"({"FlagUsarTrans":"1","ModoDebug":"0","Id_Tipo_Con":"7","Id_Cliente":"1520","Id_Tarjeta":"","Tar_Nro":""})");
  // A quote typed into the card cannot end the value.
  EXPECT_EQ(
      sales::generation_json({.id_cliente = 1, .id_tipo_con = 2, .id_tarjeta = "VI\"SA", .tar_nro = "4509"}),
      R"({"FlagUsarTrans":"1","ModoDebug":"0","Id_Tipo_Con":"2","Id_Cliente":"1","Id_Tarjeta":"VI\"SA","Tar_Nro":"4509"})");
}

TEST(MoratoriumLists, TakeOnlyWholeNumbers) {
  EXPECT_EQ(sales::id_list("1, 4,7"), (std::vector<int>{1, 4, 7}));
  // A piece between commas counts whole or not at all: "2) or 1=1" is dropped, not read as 2,
  // while blanks around 3 and 9 are ignored.
  EXPECT_EQ(sales::id_list(" 3 ,,x, 2) or 1=1, 9"), (std::vector<int>{3, 9}));
  EXPECT_TRUE(sales::id_list("").empty());
}

TEST(MoratoriumTotal, AddsTheExpensesAndTakesOffTheDiscount) {
  struct Case {
    Decimal deuda;
    Decimal gastos;
    int bonif;
    std::string total;
    int cuotas;
    std::string line;
  };
  // The amount is right-aligned in 20 places.
  const Case cases[] = {
      {3500, 203.50_d, 0, "3703.50", 3, "3 Cuotas de " + std::string(11, ' ') + "$1.234,50"},
      {60000, 2500, 10, "56250.00", 6, "6 Cuotas de " + std::string(11, ' ') + "$9.375,00"},
      {1000, 0, 100, "0.00", 1, "1 Cuota de " + std::string(15, ' ') + "$0,00"},
      // A type without instalments has one.
      {100.01_d, 0, 0, "100.01", 0, "1 Cuota de " + std::string(13, ' ') + "$100,01"},
  };
  for (const Case& c : cases) {
    // The discount applies to debt and expenses together: (60000 + 2500) less 10 % is 56250.00,
    // and six instalments of it are 9375.00.
    const Money total = sales::moratorium_total(c.deuda, c.gastos, c.bonif);
    EXPECT_EQ(total.to_string(), c.total);
    EXPECT_EQ(sales::instalments_line(c.cuotas, total), c.line);
  }
}

}  // namespace
}  // namespace zelvor::testing
