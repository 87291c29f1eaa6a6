#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "sales/voucher_rules/voucher.h"
#include "support/program/program_test.h"

namespace zelvor::testing {

using sales::Voucher;
using sales::VoucherLine;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

inline const Date sale_day(2026, 3, 10);

// The customers of the base company.
enum Customer { ferreteria = 2, corralon_with_iibb = 3, exporter = 5 };

// One unit at that net amount and VAT rate.
VoucherLine line_of(const Decimal& net, const Decimal& porc_iva, std::string_view product = "TOR-10");

// An invoice in pesos at the rates 21, 10.5 and 27, of a type with lines.
Voucher invoice_of(std::vector<VoucherLine> lines);

inline auto fails_with(const std::string& text) { return ::testing::ThrowsMessage<Error>(HasSubstr(text)); }

struct Item {
  std::string product;
  Decimal quantity;
  int id_trans_origen = 0;
  int item_origen = 0;
};

// Builds vouchers as a form would, on the base company. The books are audited when the test ends.
class VoucherTest : public ProgramTest {
 protected:
  void TearDown() override;

  // On account, at the products' own prices, with its totals and perceptions.
  Voucher draft(std::string_view type, const std::vector<Item>& items = {{"TOR-10", 1}}, int customer = ferreteria);
  Voucher saved(Voucher voucher);
  Voucher loaded(int id_trans);
  // An order of these items, and its id.
  int order_of(const std::vector<Item>& items);

  void set_quantity(Voucher& voucher, std::size_t line, const Decimal& quantity);
  void split_in_instalments(Voucher& voucher, int count);
  void pay_cash(Voucher& voucher, std::string_view kind = "EFE");
  // What a receipt leaves in an instalment and its voucher.
  void collect(int id_trans, int nro_cuota, const Decimal& amount);

  // Makes each statement of the action fail in turn, and checks that nothing is stored until none does. Answers the
  // texts of the failures, without the database's own words.
  std::vector<std::string> fail_each_statement(const std::function<void()>& action);

  int counter_of(std::string_view type);
  Rows open_quantities(int id_trans);
};

}  // namespace zelvor::testing
