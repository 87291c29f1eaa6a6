/*
 * Puts vouchers straight into the database for the tests of invoice administration, without going
 * through the entry windows, and reads back their states and quantities. add() writes the
 * transaction, its voucher and any debt on the customer's account. add_sale_from_order() builds on
 * it to link a voucher to the order it was taken from. Numbers follow from the transactions
 * already stored, so the order in which a test adds its vouchers decides their ids.
 */
#pragma once

#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/invoice_admin/exports.h"
#include "support/invoicing/invoicing_test.h"
#include "tables/cbtes.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::testing {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;

inline constexpr const char* invoices = "?BROWSE:1";

class AdminTest : public InvoicingTest {
 protected:
  AdminTest() { sales::export_invoice_admin(catalogue); }

  // Stores a sale on account as the next transaction, which is also its number unless it has one. Without amounts it
  // is of 100 plus VAT.
  int add(std::string_view type, Cbtes cbt = {}, int by_user = 1) {
    // With no transactions stored the first one is 1. The id is also set in the voucher, whatever
    // the caller put there.
    const int id = cbt.id_trans = db.sql.value<int>("select max(id_trans) from transacciones") + 1;
    cbt.id_tipo_cbte = type;
    cbt.id_sucursal = 1;
    cbt.id_cond_pago = 2;
    // Zero or empty stands for "not given" here and below, so a test cannot ask for a zero number
    // or state.
    if (cbt.comprobante_nro == 0) cbt.comprobante_nro = id;
    if (cbt.id_estado_cbte == 0) cbt.id_estado_cbte = suite::Est_Cbte_Pendiente;
    if (cbt.id_cliente == 0) cbt.id_cliente = 2;
    if (cbt.id_iva.empty()) cbt.id_iva = "1";
    if (cbt.id_moneda.empty()) cbt.id_moneda = "PES";
    if (cbt.fecha_d.empty()) cbt.fecha_d = today();
    // Exempt amounts count as given, so a voucher with only those gets no VAT added. Without
    // either, the total is 100 + 21 = 121.
    if (cbt.imp_gravado.is_zero() && cbt.imp_exento.is_zero()) {
      cbt.imp_gravado = 100;
      cbt.imp_iva = 21;
    }
    // The balance equals the total: nothing has been paid yet.
    cbt.saldo = cbt.imp_total = cbt.imp_gravado + cbt.imp_exento + cbt.imp_iva + cbt.imp_percep;
    db.execute("insert into transacciones (id_trans, id_usuario) values (?, ?)", id, by_user);
    db.sql.insert(cbt);

    // The type's factor decides the debt: for a total of 121, a factor of 1 gives 121 and -1 gives
    // -121. With 0, or with a type that is not in the table, no row is written on the account.
    const Decimal debt = cbt.imp_total * db.sql.find_or_blank<CbtesTipos>(type).compromete_factura;
    if (!debt.is_zero()) {
      db.execute(
          "insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, importe, saldo, id_estado_cbte)"
          " values (?, 1, ?, ?, ?, 1)",
          id, cbt.id_cliente, debt, debt);
    }
    return id;
  }

  // Transaction 1 is an order of 10, and 2 a voucher that took 4 of them.
  void add_sale_from_order(std::string_view type, int state = suite::Est_Cbte_Pendiente) {
    // Must be the first transaction of the test, as the rows below name 1 and 2 outright.
    add("PED", {.id_estado_cbte = suite::Est_Cbte_Parcial});
    add(type, {.id_estado_cbte = state});
    // 10 ordered less the 4 taken leaves 6 open.
    db.sql.insert(CbtesItems{.id_trans = 1, .item = 1, .id_producto = "TOR-10", .cantidad = 10, .cantidad_saldo = 6});
    db.sql.insert(CbtesItems{.id_trans = 2, .item = 1, .id_producto = "TOR-10", .cantidad = 4, .cantidad_saldo = 4});
    // Ties the 4 units to the order's line, which is what lets a void give them back.
    db.sql.insert(CbtesAplica{.id_trans = 1, .item = 1, .id_trans_d = 2, .item_d = 1, .cantidad = 4});
  }

  // Only for use after add_sale_from_order(), since the line is read without checking that it
  // exists.
  Decimal open_on_order() { return db.sql.find<CbtesItems>(1, 1)->cantidad_saldo; }
  int state_of(int id_trans) { return db.sql.find<Cbtes>(id_trans)->id_estado_cbte; }
  // "1 3": the transactions in the list.
  std::string listed() { return join(user.column(invoices, "Trans"), " "); }
  static std::string typed(Date date) { return show(date, "d6"); }
};

}  // namespace zelvor::testing
