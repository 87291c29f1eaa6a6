#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "runtime/concat.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_description.h"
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
    Cbtes cbt{.id_trans = new_transaction_id(context()),
              .id_tipo_cbte = type,
              .id_sucursal = 1,
              .comprobante_nro = take_number(context(), type),
              .id_estado_cbte = Est_Cbte_Pendiente,
              .fecha_d = today() - 5,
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
                                   .fecha_vence_d = today() + 30 * number,
                                   .descripcion = cbtes_descrip(context(), cbt),
                                   .importe = importe,
                                   .saldo = importe,
                                   .id_moneda = currency,
                                   .id_estado_cbte = Est_Cbte_Pendiente});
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
