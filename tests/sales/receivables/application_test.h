#pragma once

#include "accounts_test.h"

namespace zelvor::testing {

// Customer 2's account, to which credits are applied.
class ApplicationTest : public AccountsTest {
 protected:
  int pay_on_account(const Decimal& amount, std::string_view currency = "PES", const Decimal& rate = 1) {
    return testing::pay_on_account(context(), amount, std::string(currency), rate);
  }

  // Type, total, and the account row's amount, balance and state, of each voucher written after `after`.
  Rows written_after(int after) {
    return db.rows(
        "select c.id_tipo_cbte, c.comprobante_nro, c.imp_total, a.importe, a.saldo, a.id_estado_cbte"
        " from cbtes c join clientes_ctacte a on a.id_trans = c.id_trans where c.id_trans > ? order by c.id_trans",
        after);
  }

  int last_id() { return std::stoi(db.rows("select coalesce(max(id_trans), 0) from transacciones").at(0).at(0)); }
};

}  // namespace zelvor::testing
