/*
 * Gives the delivery note tests a shared fixture that registers the delivery note windows and puts
 * vouchers and links straight into the tables, without the forms' checks or side effects. Tests
 * build their starting point with add and link, drive the windows, and read the outcome back
 * through the small readers below.
 */
#pragma once

#include <gmock/gmock.h>

#include "runtime/picture.h"
#include "sales/delivery_notes/exports.h"
#include "support/invoicing/invoicing_test.h"
#include "tables/cbtes.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_items.h"

namespace zelvor::testing {

using ::testing::HasSubstr;

inline constexpr const char* notes = "?BROWSE:1";

class NotesTest : public InvoicingTest {
 protected:
  NotesTest() { sales::export_delivery_notes(catalogue); }

  // Stores a voucher as the next transaction, which is also its number unless it has one, with one line of TOR-10 of
  // that quantity and open quantity.
  int add(std::string_view type, Cbtes cbt = {}, int cantidad = 10, int saldo = 10) {
    const int id = cbt.id_trans = db.sql.value<int>("select max(id_trans) from transacciones") + 1;
    cbt.id_tipo_cbte = type;
    cbt.id_sucursal = 1;
    // Zero and empty fields are taken as not given, so a test that needs such a value has to write
    // it with an update afterwards.
    if (cbt.comprobante_nro == 0) cbt.comprobante_nro = id;
    if (cbt.id_estado_cbte == 0) cbt.id_estado_cbte = suite::Est_Cbte_Pendiente;
    if (cbt.id_cliente == 0) cbt.id_cliente = 2;
    if (cbt.destinatario.empty()) cbt.destinatario = "Ferretería del Sur";
    if (cbt.fecha_d.empty()) cbt.fecha_d = today();
    cbt.id_moneda = "PES";
    db.execute("insert into transacciones (id_trans, id_usuario) values (?, 1)", id);
    db.sql.insert(cbt);
    db.sql.insert(CbtesItems{.id_trans = id,
                             .item = 1,
                             .id_producto = "TOR-10",
                             .id_estado_cbte = cbt.id_estado_cbte,
                             .cantidad = cantidad,
                             .cantidad_saldo = saldo});
    return id;
  }

  void link(int from, int to, int quantity) {
    db.sql.insert(CbtesAplica{.id_trans = from, .item = 1, .id_trans_d = to, .item_d = 1, .cantidad = quantity});
  }

  // "10/4": quantity and open quantity of the voucher's line.
  std::string line_of(int id_trans) {
    // The line has to exist, since the result is used unchecked.
    const auto line = db.sql.find<CbtesItems>(id_trans, 1);
    return show(line->cantidad, "n_13") + "/" + show(line->cantidad_saldo, "n_13");
  }
  int state_of(int id_trans) { return db.sql.find<Cbtes>(id_trans)->id_estado_cbte; }
  std::string listed() { return join(user.column(notes, "Transacción"), " "); }
  static std::string typed(Date date) { return show(date, "d6"); }
};

}  // namespace zelvor::testing
