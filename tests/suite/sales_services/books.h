#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "runtime/concat.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_description.h"
#include "support/accounts/accounts.h"
#include "support/audit/audit.h"
#include "support/program/program_test.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::suite {

using ::testing::HasSubstr;
using testing::Rows;

// A company with invoices to work on. Whatever a test does with them, the books must pass the audit.
class Books : public testing::ProgramTest {
 protected:
  ~Books() override { EXPECT_THAT(testing::audit_books(db.sql), ::testing::IsEmpty()); }

  // Two screws sold to customer 2 on account, due in these instalments.
  int add_invoice(const std::vector<Decimal>& instalments, std::string_view currency = "PES",
                  std::string_view type = "FAA") {
    return testing::add_invoice(context(), instalments, {.type = std::string(type), .currency = std::string(currency)});
  }

  // Balance and state of a voucher, and then of each of its account rows.
  Rows balances(int id_trans) {
    Rows rows = db.rows("select saldo, id_estado_cbte from cbtes where id_trans = ?", id_trans);
    for (auto& row :
         db.rows("select saldo, id_estado_cbte from clientes_ctacte where id_trans = ? order by nro_cuota", id_trans)) {
      rows.push_back(std::move(row));
    }
    return rows;
  }
};

}  // namespace zelvor::suite
