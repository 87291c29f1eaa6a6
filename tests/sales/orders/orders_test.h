#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "runtime/concat.h"
#include "sales/orders/exports.h"
#include "sales/voucher_dialogs/exports.h"
#include "support/invoicing/invoicing_test.h"
#include "tables/cbtes.h"

namespace zelvor::testing {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

inline constexpr const char* orders = "?BROWSE:1";

// The calls that the orders' windows make of procedures that they do not own, as those received them.
struct Called {
  std::string name;
  int id_trans = 0;
  suite::Request request = suite::NoRequest;
};
std::vector<Called>& calls();

class OrdersTest : public InvoicingTest {
 protected:
  OrdersTest();

  // An order of Ferretería del Sur in that state, of 100 plus VAT unless it says, as the next transaction.
  int add_order(int state, Cbtes cbt = {});
  // A delivery note that took all of the order's line.
  void serve(int order);
  // An invoice that the customer still owes, due that day.
  void owe(int id_cliente, int amount, Date due);
  int state_of(int id_trans) { return db.sql.find<Cbtes>(id_trans)->id_estado_cbte; }
  // Clicks the row of that order.
  void highlight(const char* list, int id_trans);
  // "1 3": the transactions in the list.
  std::string listed(const char* list = orders) { return join(user.column(list, "Trans"), " "); }
};

}  // namespace zelvor::testing
