/*
 * Sets up a counter where sales can be driven through the user's actions, and seeds the products,
 * formulas and voucher types they need. The constructor's parameters are defaults: a derived
 * fixture or a test overrides them before opening a sale. The opening helpers set the cash period
 * before starting the procedure, and payment comes last.
 */
#include "counter_test.h"

#include "sales/pos/exports.h"
#include "sales/pos/pos_form.h"

namespace zelvor::testing {

CounterTest::CounterTest() {
  sales::export_pos(catalogue);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAB");
  db.set_parameter("ID_Cliente_POS", 1);
  db.set_parameter("Zlv_Pos_Mult", 1);
  for (const auto& [id, caption, product, orden] :
       {std::tuple{1, "Tornillo", "TOR-10", 1}, {2, "Motor", "MOT-05", 2}, {3, "Manual", "MAN-01", 30}}) {
    db.execute(
        "insert into xproduc_fact_rapida (id_campo, descripcion, id_producto, orden, id_sector) values (?, ?, ?, ?, 0)",
        id, caption, product, orden);
  }
}

void CounterTest::show_advanced_options() {
  db.execute(
      "insert into seg_usuarios_var (id_usuario, procedimiento, id_preset, nombre_variable, valor)"
      " values (1, 'Facturas:Pos', 0, 'Loc:Items_Avanzado', '1')");
}

// The price is net: 500 sells at 605 with VAT. No price list row is added, so a test that needs
// one inserts it.
void CounterTest::add_product(std::string_view code, std::string_view description, int price, bool is_option) {
  Productos product{.id_producto = code};
  product.descripcion_resumida = description;
  product.descripcion_detallada = description;
  product.tipo = "T";
  product.id_iva = "21";
  product.id_moneda = "PES";
  product.precio_gravado = price;
  product.activo = product.vendible = 1;
  product.flag_opcion = is_option ? 1 : 0;
  product.id_alias_cta_cont = 4101;
  db.sql.insert(product);
}

void CounterTest::add_component(std::string_view parent, std::string_view formula, std::string_view component,
                                const Decimal& quantity) {
  // The formula is created with its first component only; two components of COMBO under F1 share
  // one formula row.
  if (db.rows("select 1 from prod_formulas where id_producto = ? and id_formula = ?", parent, formula).empty()) {
    db.execute("insert into prod_formulas (id_producto, id_formula, descripcion) values (?, ?, ?)", parent, formula,
               formula);
  }
  // Here id_producto is the component, so the arguments go child first, unlike this method's
  // parameters.
  db.execute("insert into productos_comp (id_producto, id_producto_padre, id_formula, cant) values (?, ?, ?, ?)",
             component, parent, formula, quantity);
}

// The sign goes to both the invoice and the tax columns, while stock stays at 0.
void CounterTest::add_type(std::string_view code, std::string_view description, int sign) {
  db.execute(
      "insert into cbtes_tipos (id_tipo_cbte, descripcion, descrip_corta, letra, compromete_factura, "
      "compromete_impuestos, compromete_stock, activo, id_sucursal, id_unid_negocio, tipo_num, proximo_nro, "
      "id_estado_cbte, flag_items_req, flag_anula, cant_copias) values (?, ?, ?, 'X', ?, ?, 0, 1, 1, 'MAY', 'AUT', 1, "
      "1, 1, 1, 1)",
      code, description, code, sign, sign);
}

void CounterTest::open_loop() {
  application().glo.id_periodo_caja.set(cash_period);
  start([](suite::Context& context) { sales::facturas_ficha_pos(context); });
}

void CounterTest::open_sale(suite::Request request, int id_trans, suite::CallingEvent event) {
  application().glo.id_periodo_caja.set(cash_period);
  start([=](suite::Context& context) { sales::open_sale(context, request, id_trans, event); });
}

// Needs ID_Cliente_POS at 0 beforehand, as the constructor's 1 gives the sale its customer without
// a pick list.
void CounterTest::open_on_account(std::string_view customer) {
  open_sale();
  user.pick(customer);
  user.tab("&1) Cabecera");
  user.type("?CBT:ID_COND_PAGO", "2");
  user.tab("&Venta Rápida");
}

// Nothing checks here that the sale was stored: a refusal's message is left for the test to
// answer.
void CounterTest::pay_in_cash() {
  user.key(ui::keys::f(8));
  user.press("?OK");
}

}  // namespace zelvor::testing
