/*
 * Supplies the voucher tests with sample vouchers and with shortcuts for paying, collecting,
 * saving and reading them. Drafts are put together in memory with the same calculation functions
 * that the sales code offers, so their amounts agree with what a save expects. The steps depend on
 * each other: lines are calculated first, then totals, and only then instalments or a payment,
 * which are taken from the total.
 */
#include "voucher_fixture.h"

#include "sales/voucher_rules/instalments.h"
#include "sales/voucher_rules/line_amounts.h"
#include "sales/voucher_rules/perceptions.h"
#include "sales/voucher_rules/save_invoice.h"
#include "sales/voucher_rules/totals.h"
#include "support/audit/audit.h"
#include "support/faults/failing_statements.h"
#include "tables/clientes.h"
#include "tables/productos_tasaiva.h"

namespace zelvor::testing {

VoucherLine line_of(const Decimal& net, const Decimal& porc_iva, std::string_view product) {
  VoucherLine line;
  line.id_producto = product;
  line.cantidad = 1;
  line.porc_iva = porc_iva;
  sales::set_net_amount(line, net);
  return line;
}

// Needs no database: the type's settings are filled in by hand here. VoucherTest::draft starts
// from it with no lines and then puts a real type and customer over these values.
Voucher invoice_of(std::vector<VoucherLine> lines) {
  // Of a registered customer: a voucher without a category charges no VAT.
  return {.cbt = {.id_sucursal = 1,
                  .fecha_d = sale_day,
                  .fecha_venc_d = sale_day + 30,
                  .id_iva = "1",
                  .id_cond_pago = 2,
                  .id_lista = 1,
                  .id_moneda = "PES",
                  .cotizacion = 1,
                  .porc_iva = 21,
                  .porc_iva2 = 10.5_d,
                  .porc_iva3 = 27},
          .type = {.letra = "A", .compromete_factura = 1, .compromete_impuestos = 1, .flag_items_req = 1},
          .lines = std::move(lines)};
}

// Runs after every test, so rows that a test changes by hand must leave the books consistent as
// well.
void VoucherTest::TearDown() { EXPECT_THAT(audit_books(db.sql), IsEmpty()); }

// The customer must exist, as its row is read without a check; its VAT category replaces the
// default one. The result has no instalments or values yet.
Voucher VoucherTest::draft(std::string_view type, const std::vector<Item>& items, int customer) {
  Voucher voucher = invoice_of({});
  EXPECT_TRUE(sales::set_voucher_type(db.sql, voucher, type));
  voucher.cbt.id_cliente = customer;
  voucher.cbt.id_iva = db.sql.find<Clientes>(customer)->id_iva;
  for (const Item& item : items) {
    const auto product = db.sql.find_or_blank<Productos>(item.product);
    // The net amount of 0 is only a start: quantity and price are set next, and calcular_item
    // works out the amounts from them.
    VoucherLine line = line_of(0, db.sql.find_or_blank<ProductosTasaiva>(product.id_iva).porc1, item.product);
    line.cantidad = item.quantity;
    line.precio = product.precio_gravado;
    // An id of 0 means a typed line without origin. If the named source line does not exist, the
    // origin still carries its key, with everything else blank.
    if (item.id_trans_origen != 0) {
      // As a form takes it: with what the source line has open now.
      line.origin =
          sales::hand_over(db.sql.find<CbtesItems>(item.id_trans_origen, item.item_origen)
                               .value_or(CbtesItems{.id_trans = item.id_trans_origen, .item = item.item_origen}));
    }
    sales::calcular_item(line, product, voucher.cbt);
    voucher.lines.push_back(line);
  }
  EXPECT_THAT(sales::calcular_percepciones(context(), voucher), IsEmpty());
  return voucher;
}

// Works on a copy, so the caller's voucher stays as typed and can be saved again; the identity and
// number are in the returned one.
Voucher VoucherTest::saved(Voucher voucher) {
  sales::save_invoice(context(), voucher);
  return voucher;
}

Voucher VoucherTest::loaded(int id_trans) {
  Voucher voucher = sales::load_voucher(db.sql, id_trans).value();
  sales::calcular_totales(db.sql, voucher);
  return voucher;
}

// The order's instalment rows are removed after the save, leaving only its lines to be drawn on.
int VoucherTest::order_of(const std::vector<Item>& items) {
  const int id_trans = saved(draft("PED", items)).cbt.id_trans;
  db.execute("delete from clientes_ctacte where id_trans = ?", id_trans);
  return id_trans;
}

// Splitting again also refreshes the totals, so the changed line reaches the header and the
// instalments, whose count is kept.
void VoucherTest::set_quantity(Voucher& voucher, std::size_t line, const Decimal& quantity) {
  voucher.lines.at(line).cantidad = quantity;
  sales::calcular_item(db.sql, voucher.lines[line], voucher.cbt);
  split_in_instalments(voucher, voucher.cbt.cant_cuotas);
}

void VoucherTest::split_in_instalments(Voucher& voucher, int count) {
  sales::calcular_totales(db.sql, voucher);
  voucher.cbt.cant_cuotas = count;
  sales::InstalmentPlan plan;
  sales::calcular_cuotas(voucher, plan);
}

// Takes imp_total as it stands and makes one value of it, so it belongs after the last change to
// the lines. At a rate of 1 both amounts are the same.
void VoucherTest::pay_cash(Voucher& voucher, std::string_view kind) {
  voucher.cbt.id_cond_pago = sales::Cond_Pago_Contado;
  voucher.id_periodo_caja = 1;
  voucher.values = {{.id_tipo_val = kind,
                     .id_estado_valor = suite::value_in_portfolio,
                     .importe = voucher.cbt.imp_total,
                     .id_moneda = "PES",
                     .cotizacion = 1,
                     .importe_mn = voucher.cbt.imp_total}};
  suite::valores_cargarctascont(db.sql, voucher.values);
}

// The right-hand sides read the balance from before the update. Collecting 691.50 of 691.50 leaves
// 0 and state 2; collecting 100 leaves 591.50 and state 4. The header is lowered by the same
// amount, so a fully paid first instalment of two still leaves it in state 4.
void VoucherTest::collect(int id_trans, int nro_cuota, const Decimal& amount) {
  const std::string lower = " set saldo = saldo - ?, id_estado_cbte = iif(saldo = ?, 2, 4) where id_trans = ?";
  db.execute("update clientes_ctacte" + lower + " and nro_cuota = ?", amount, amount, id_trans, nro_cuota);
  db.execute("update cbtes" + lower, amount, amount, id_trans);
}

std::vector<std::string> VoucherTest::fail_each_statement(const std::function<void()>& action) {
  // The parameters are read once, by whoever asks first.
  context().param("Tasa_Iva_1");
  return testing::fail_each_statement(db, action);
}

// Gives the next number to be used, not the last one given.
int VoucherTest::counter_of(std::string_view type) { return db.sql.find<CbtesTipos>(type)->proximo_nro; }

// Quantities are cast to integers to keep the expected rows short, so a fraction would not show
// here.
Rows VoucherTest::open_quantities(int id_trans) {
  return db.rows(
      "select cast(cantidad_saldo as integer), id_estado_cbte from cbtes_items where id_trans = ? order by item",
      id_trans);
}

}  // namespace zelvor::testing
