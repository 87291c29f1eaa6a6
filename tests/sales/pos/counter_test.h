#pragma once

#include "support/invoicing/invoicing_test.h"
#include "tables/productos.h"

namespace zelvor::testing {

// A cashier at the point of sale, on register 1 and its open period, selling on "Factura B" to the final consumer.
// Buttons 1 and 2 of page 1 sell TOR-10 and MOT-05, and button 30 (page 2, 5th) sells MAN-01.
class CounterTest : public InvoicingTest {
 protected:
  CounterTest();

  // The sale loop, up to its first sale.
  void open_loop();
  // One sale, up to its first question.
  void open_sale(suite::Request request = suite::InsertRecord, int id_trans = 0,
                 suite::CallingEvent event = suite::e_Ninguno);
  // A sale to that customer, picked as the sale opens, on account (condition 2), back on the tab of the scans.
  void open_on_account(std::string_view customer);
  // "Ver Opciones Avanzadas" as a stored sale left it: a new sale only follows it.
  void show_advanced_options();
  // F8 and the cash that it proposes.
  void pay_in_cash();
  // A product at 21 %, and an option of the products whose formulas hold it.
  void add_product(std::string_view code, std::string_view description, int price, bool is_option = false);
  void add_component(std::string_view parent, std::string_view formula, std::string_view component,
                     const Decimal& quantity);
  // Numbered automatically from 1 in branch 1, without an entry.
  void add_type(std::string_view code, std::string_view description, int sign);
  // The shown amount of a field, as "1.234,50".
  std::string total() { return user.shown("?CBT:IMP_TOTAL"); }
};

}  // namespace zelvor::testing
