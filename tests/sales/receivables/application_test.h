#pragma once

#include "accounts_test.h"
#include "suite/sales_services/receipt.h"
#include "suite/sales_services/save_receipt.h"

namespace zelvor::testing {

// Customer 2's account, to which credits are applied.
class ApplicationTest : public AccountsTest {
 protected:
  // A receipt in cash that collects nothing: all of it is on account.
  int pay_on_account(const Decimal& amount, std::string_view currency = "PES", const Decimal& rate = 1) {
    suite::Receipt receipt{.cbt = {.id_tipo_cbte = "REC",
                                   .id_sucursal = 1,
                                   .fecha_d = today(),
                                   .id_cliente = 2,
                                   .id_moneda = std::string(currency),
                                   .cotizacion = rate},
                           .id_periodo_caja = 1};
    receipt.values = {{.id_tipo_val = "EFE",
                       .id_estado_valor = 1,
                       .importe = amount,
                       .id_moneda = std::string(currency),
                       .cotizacion = rate,
                       .importe_mn = amount * rate,
                       .id_alias_cta_cont = 1101}};
    return suite::save_receipt(context(), receipt);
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
