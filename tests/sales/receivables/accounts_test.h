#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "sales/receivables/exports.h"
#include "support/accounts/accounts.h"
#include "support/audit/audit.h"
#include "support/program/program_test.h"

namespace zelvor::testing {

// Customer 2's account, with invoices and receipts made as the program makes them. The books must pass the audit
// however a test ends.
class AccountsTest : public ProgramTest {
 protected:
  AccountsTest() { sales::export_receivables(catalogue); }
  ~AccountsTest() override {
    if (audited) {
      EXPECT_THAT(audit_books(db.sql), ::testing::IsEmpty());
    }
  }

  int add_invoice(const std::vector<Decimal>& instalments, std::string_view type = "FAA", int days_ago = 5,
                  std::string_view currency = "PES", int state = suite::Est_Cbte_Pendiente) {
    return testing::add_invoice(
        context(), instalments,
        {.type = std::string(type), .currency = std::string(currency), .days_ago = days_ago, .state = state});
  }
  int collect(const std::vector<Decimal>& amounts) { return testing::collect(context(), amounts); }

  // Balance and state of a voucher, and then of each of its account rows.
  Rows balances(int id_trans) {
    Rows rows = db.rows("select saldo, id_estado_cbte from cbtes where id_trans = ?", id_trans);
    for (auto& row :
         db.rows("select importe, saldo, id_estado_cbte from clientes_ctacte where id_trans = ? order by nro_cuota",
                 id_trans)) {
      rows.push_back(std::move(row));
    }
    return rows;
  }

  bool audited = true;
};

}  // namespace zelvor::testing
