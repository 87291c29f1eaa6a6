#include "counter_test.h"

#include "sales/pos/exports.h"
#include "sales/pos/pos_form.h"

namespace zelvor::testing {

CounterTest::CounterTest() {
  sales::export_pos(catalogue);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAB");
  db.set_parameter("ID_Cliente_POS", 1);
  db.set_parameter("Zlv_Pos_Mult", 1);
  db.execute(
      "insert into xproduc_fact_rapida (id_campo, descripcion, id_producto, orden, id_sector) values "
      "(1, 'Tornillo', 'TOR-10', 1, 0)");
  db.execute(
      "insert into xproduc_fact_rapida (id_campo, descripcion, id_producto, orden, id_sector) values "
      "(2, 'Motor', 'MOT-05', 2, 0)");
  db.execute(
      "insert into xproduc_fact_rapida (id_campo, descripcion, id_producto, orden, id_sector) values "
      "(3, 'Manguera', 'MAN-01', 30, 0)");
}

void CounterTest::open_loop() {
  application().glo.id_periodo_caja.set(cash_period);
  start([](suite::Context& context) { sales::facturas_ficha_pos(context); });
}

void CounterTest::open_sale(suite::Request request, int id_trans, suite::CallingEvent event) {
  application().glo.id_periodo_caja.set(cash_period);
  start([=](suite::Context& context) { sales::open_sale(context, request, id_trans, event); });
}

void CounterTest::pay_in_cash() {
  user.key(ui::keys::f(8));
  user.press("?OK");
}

}  // namespace zelvor::testing
