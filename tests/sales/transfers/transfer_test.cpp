/*
 * Seeds the vouchers that the transfer tests work on and wraps the screen steps they share. The
 * constructor registers the transfer and voucher dialog screens in the catalogue, then writes a
 * TRS voucher and the TRA transfer that follows it, with the same lines in both. add_transfer
 * writes further pairs of that shape, and select_items takes a test from a browse to the items of
 * one transfer.
 */
#include "transfer_test.h"

#include "sales/transfers/exports.h"
#include "sales/voucher_dialogs/exports.h"

namespace zelvor::testing {

TransferTest::TransferTest() {
  sales::export_transfers(catalogue);
  sales::export_voucher_dialogs(catalogue);
  // add_transfer picks its ids from the highest one in this table, so the seeded vouchers need
  // their rows here too.
  for (const int id : {1000, 1001}) db.execute("insert into transacciones (id_trans) values (?)", id);
  const char* header =
      "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, id_dep_fisico,"
      " id_dep_logico, destinatario, observacion, id_sede) values (?, ?, 1, 7, ?, 'CEN', ?, 'Sucursal Rosario',"
      " 'Reposición', 0)";
  db.execute(header, 1000, "TRS", 2, "CEN");
  db.execute(header, 1001, "TRA", 8, "ROS");
  const char* line =
      "insert into cbtes_items (id_trans, item, id_producto, descripcion_producto, cantidad, cantidad_saldo, lote,"
      " flag_qa, id_estado_cbte, id_cliente, observacion, fecha_venc) values (?, ?, ?, ?, ?, ?, ?, 'A', 1, 0, ?, ?)";
  for (const int id : {1000, 1001}) {
    db.execute(line, id, 1, "ADH-25", "Adhesivo", 2, 2, "L-1", "Frágil", Date(2027, 6, 30));
    db.execute(line, id, 2, "ADH-25", "Adhesivo", 3, 3, "L-2", "", Date(2027, 12, 31));
    // The third line has no lot and no expiry date, so tests also cover goods that are not kept by
    // lot.
    db.execute(line, id, 3, "TOR-10", "Tornillo", 4, 4, "", "", Date());
  }
}

int TransferTest::add_transfer(int state, const std::string& to, const std::string& product, int quantity) {
  // Leaves room for two ids: with 1001 as the highest, the outgoing voucher becomes 1002 and the
  // transfer 1003. Tests rely on the two being neighbours.
  const int id = db.sql.value<int>("select max(id_trans) + 2 from transacciones");
  for (const int each : {id - 1, id}) db.execute("insert into transacciones (id_trans) values (?)", each);
  const char* header =
      "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, id_dep_fisico,"
      " id_dep_logico, destinatario, id_sede) values (?, ?, 1, ?, ?, 'CEN', ?, '', 0)";
  db.execute(header, id - 1, "TRS", id, suite::Est_Cbte_Cumplido, "CEN");
  db.execute(header, id, "TRA", id, state, to);
  for (const int each : {id - 1, id}) {
    db.execute(
        "insert into cbtes_items (id_trans, item, id_producto, descripcion_producto, cantidad, cantidad_saldo,"
        " flag_qa, id_estado_cbte, id_cliente) values (?, 1, ?, '', ?, ?, 'A', 1, 0)",
        each, product, quantity, quantity);
  }
  return id;
}

// The browse must already list the transfer, so a test sets its state before calling this.
void TransferTest::select_items(const std::string& browse, int id_trans) {
  open(browse);
  user.select_row("?BROWSE:1", std::to_string(id_trans));
  user.press("?TAGONE");
  user.press("Seleccionar Items");
}

void TransferTest::scan(const std::string& code, int times) {
  for (int time = 0; time < times; ++time) user.scan(code);
}

}  // namespace zelvor::testing
