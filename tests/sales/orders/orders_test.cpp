/*
 * Prepares tests of the orders' windows: recorders stand in for procedures that those windows
 * call, and helpers seed orders, delivery notes and debts in the database. Recorders append to the
 * one list behind calls(), which outlives each fixture, so the constructor empties it before
 * registering anything.
 */
#include "orders_test.h"

#include <algorithm>

#include "tables/cbtes_aplica.h"

namespace zelvor::testing {

std::vector<Called>& calls() {
  static std::vector<Called> made;
  return made;
}

namespace {

// With the name as a template argument, each instantiation is a plain function without captures;
// the name must therefore be an array of static storage, like the constants below.
template <const char* name>
void record_call(suite::Context& context) {
  calls().push_back({name, context.record<Cbtes>().id_trans, context.request});
}
template <const char* name>
void record_call_of(suite::Context& context, int id_trans) {
  calls().push_back({name, id_trans, context.request});
}

constexpr char order_form[] = "PEDIDOS:FICHA";
constexpr char follow_up[] = "PEDIDOS:ACTUALIZAR:FICHA";
constexpr char print[] = "PEDIDO:IMPRIMIR";
constexpr char copy[] = "PEDIDO:COPIAR";

}  // namespace

OrdersTest::OrdersTest() {
  calls().clear();
  // Ahead of the module's own, which the catalogue would find first.
  catalogue.add(order_form, record_call<order_form>);
  catalogue.add(
      follow_up, +[](suite::Context& context) {
        calls().push_back({follow_up, context.handover.id_trans, context.request});
      });
  catalogue.add(print, record_call_of<print>);
  catalogue.add(copy, record_call_of<copy>);
  sales::export_voucher_dialogs(catalogue);
  sales::export_orders(catalogue);
}

int OrdersTest::add_order(int state, Cbtes cbt) {
  if (cbt.id_tipo_cbte.empty()) cbt.id_tipo_cbte = "PED";
  if (cbt.id_sucursal == 0) cbt.id_sucursal = 1;
  cbt.comprobante_nro = newest_voucher() + 1;
  // Zero counts as unset, so an order of nothing cannot be asked for. A net 200 gives 42 of VAT
  // and a total of 242.
  if (cbt.imp_gravado.is_zero()) cbt.imp_gravado = 100;
  cbt.imp_iva = cbt.imp_gravado * Decimal(21) / 100;
  cbt.imp_total = cbt.imp_gravado + cbt.imp_iva;
  const int id = store(cbt, {{"TOR-10", 1, cbt.imp_gravado}});
  db.execute("update cbtes set id_estado_cbte = ?, id_cliente = ? where id_trans = ?", state,
             cbt.id_cliente == 0 ? 2 : cbt.id_cliente, id);
  return id;
}

}  // namespace zelvor::testing

namespace zelvor::testing {

void OrdersTest::highlight(const char* list, int id_trans) {
  const Texts listed = user.column(list, "Trans");
  const auto row = std::ranges::find(listed, std::to_string(id_trans));
  // A missing id returns from this helper before the click, but the calling test goes on.
  ASSERT_NE(row, listed.end()) << id_trans;
  user.click(list, static_cast<int>(row - listed.begin()), "Trans");
}

void OrdersTest::serve(int order) {
  const int note = store({.id_tipo_cbte = "REM"}, {{"TOR-10", 1, 100}});
  // Only item 1 is linked, while the update clears the balance of every line: this suits the
  // single-line orders of add_order.
  db.sql.insert(CbtesAplica{.id_trans = order, .item = 1, .id_trans_d = note, .item_d = 1, .cantidad = 1});
  db.execute("update cbtes_items set cantidad_saldo = 0 where id_trans = ?", order);
}

void OrdersTest::owe(int id_cliente, int amount, Date due) {
  // Wholly exempt, so the amount is at once total, balance and sole instalment.
  const int id = store({.id_tipo_cbte = "FAB", .imp_exento = amount, .imp_total = amount, .saldo = amount}, {});
  db.execute("update cbtes set id_cliente = ? where id_trans = ?", id_cliente, id);
  db.execute(
      "insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha_vence, importe, saldo, id_estado_cbte)"
      " values (?, 1, ?, ?, ?, ?, 1)",
      id, id_cliente, due, amount, amount);
}

}  // namespace zelvor::testing
