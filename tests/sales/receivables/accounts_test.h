#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "sales/receivables/exports.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_description.h"
#include "suite/sales_services/receipt.h"
#include "suite/sales_services/save_receipt.h"
#include "support/audit/audit.h"
#include "support/program/program_test.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/clientes_ctacte.h"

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

  // An invoice on account, due in these instalments, dated `days_ago`.
  int add_invoice(const std::vector<Decimal>& instalments, std::string_view type = "FAA", int days_ago = 5,
                  std::string_view currency = "PES", int state = suite::Est_Cbte_Pendiente) {
    const int sign = type == "NCA" ? -1 : 1;
    Cbtes cbt{.id_trans = suite::new_transaction_id(context()),
              .id_tipo_cbte = type,
              .id_sucursal = 1,
              .comprobante_nro = suite::take_number(context(), type),
              .id_estado_cbte = state,
              .fecha_d = today() - days_ago,
              .fecha_venc_d = today() + 30 - days_ago,
              .id_cliente = 2,
              .id_vendedor = "V1",
              .id_cond_pago = 2,
              .id_moneda = currency,
              .cotizacion = currency == "PES" ? 1 : 900};
    for (int number = 1; const Decimal& importe : instalments) {
      db.sql.insert(ClientesCtacte{.id_trans = cbt.id_trans,
                                   .nro_cuota = number,
                                   .id_cliente = 2,
                                   .fecha_d = cbt.fecha_d,
                                   .fecha_vence_d = today() + 30 * number - days_ago,
                                   .descripcion = suite::cbtes_descrip(context(), cbt),
                                   .importe = importe * sign,
                                   .saldo = importe * sign,
                                   .id_moneda = currency,
                                   .id_estado_cbte = state});
      cbt.imp_total += importe;
      ++number;
    }
    cbt.imp_exento = cbt.saldo = cbt.imp_total;
    db.sql.insert(cbt);
    db.sql.insert(CbtesItems{.id_trans = cbt.id_trans,
                             .item = 1,
                             .id_producto = "TOR-10",
                             .cantidad = 2,
                             .imp_gravado = cbt.imp_total,
                             .flag_qa = "A"});
    return cbt.id_trans;
  }

  // A receipt in cash of customer 2 that collects these amounts of the open debts, in their order.
  int collect(const std::vector<Decimal>& amounts) {
    suite::Receipt receipt{.cbt = {.id_tipo_cbte = "REC",
                                   .id_sucursal = 1,
                                   .fecha_d = today(),
                                   .id_cliente = 2,
                                   .id_moneda = "PES",
                                   .cotizacion = 1},
                           .debts = suite::open_debts(db.sql, 2, "MAY"),
                           .id_periodo_caja = 1};
    Decimal total = 0;
    for (std::size_t i = 0; i < amounts.size(); ++i) {
      receipt.debts.at(i).collected = amounts[i];
      total += amounts[i];
    }
    receipt.values = {{.id_tipo_val = "EFE",
                       .id_estado_valor = 1,
                       .importe = total,
                       .id_moneda = "PES",
                       .cotizacion = 1,
                       .importe_mn = total,
                       .id_alias_cta_cont = 1101}};
    return suite::save_receipt(context(), receipt);
  }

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
