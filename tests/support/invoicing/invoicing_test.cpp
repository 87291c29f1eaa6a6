/*
 * Drives the invoice form through the scripted user, and writes vouchers straight into the
 * database for tests that need one to begin with. Opening a form goes through start, which returns
 * once the program waits, so the steps that follow can press and type in the window then in front.
 * Vouchers are told apart by id_trans: save answers the highest one in cbtes, and store takes the
 * next.
 */
#include "support/invoicing/invoicing_test.h"

#include <stdexcept>

#include "runtime/concat.h"
#include "sales/invoice_form/exports.h"
#include "sales/invoice_form/invoice_form.h"
#include "sales/voucher_rules/line_amounts.h"
#include "support/audit/audit.h"

namespace zelvor::testing {

// The form has to be in the catalogue before the first use of application(), which is when the
// program is started with it.
InvoicingTest::InvoicingTest(Contents contents) : ProgramTest(contents) { sales::export_invoice_form(catalogue); }

// Runs before the base class's destructor, so the database is still there to be audited, whatever
// the test did.
InvoicingTest::~InvoicingTest() {
  if (!audited) return;
  for (const auto& finding : audit_books(db.sql)) ADD_FAILURE() << "The books are wrong: " << finding;
}

void InvoicingTest::open_form(suite::Request request, int id_trans, suite::CallingEvent event) {
  application().glo.id_periodo_caja.set(cash_period);
  start([=](suite::Context& context) { sales::open_invoice(context, request, id_trans, event); });
}

void InvoicingTest::start_voucher(std::string_view type, std::string_view customer) {
  open_form(suite::InsertRecord, 0, suite::e_Fac_Remitos_Form);
  user.pick(customer);
  user.pick(type);
}

namespace {

void fill_line(ScriptedUser& user, std::string_view product, int quantity, std::string_view price) {
  user.type("?CBTI:ID_PRODUCTO", product);
  user.type("?CBTI:CANTIDAD", concat(quantity));
  if (!price.empty()) user.type("?CBTI:PRECIO", price);
  user.press("?OK");
}

}  // namespace

void InvoicingTest::open_new(const std::string& form) {
  application().glo.id_periodo_caja.set(cash_period);
  start([form](suite::Context& context) {
    context.request = suite::InsertRecord;
    context.call(form);
  });
}

void InvoicingTest::add_line(std::string_view product, int quantity, std::string_view price) {
  user.press("?AGREGAR");
  fill_line(user, product, quantity, price);
}

void InvoicingTest::add_line_without_date(std::string_view product, int quantity) {
  user.press("?AGREGAR");
  user.type("?CBTI:FECHA_QA_D", "");
  fill_line(user, product, quantity, {});
}

int InvoicingTest::save() {
  // Noted before the press, because the form may be gone afterwards. Another window may then be in
  // front: its id differs, so the form counts as closed.
  const int form = user.window().id;
  user.press("?OK");
  if (user.has_message()) throw std::logic_error("the save said: " + user.answer());
  if (user.has_window() && user.window().id == form) throw std::logic_error("the form stayed open");
  return newest_voucher();
}

void InvoicingTest::abandon() {
  user.press("?CANCEL");
  if (user.has_message()) user.answer("No");
}

int InvoicingTest::invoice(std::string_view type, std::string_view customer, std::string_view product, int quantity) {
  start_voucher(type, customer);
  add_line(product, quantity);
  return save();
}

// Replaces the caller's id_trans, id_estado_cbte and fecha_d, among others, so the state and date
// that findable_voucher sets do not survive a pass through here. A customer is kept unless it is
// 0.
int InvoicingTest::store(Cbtes cbt, const std::vector<Goods>& goods) {
  cbt.id_trans = newest_voucher() + 1;
  cbt.id_estado_cbte = suite::Est_Cbte_Pendiente;
  cbt.fecha_d = today();
  if (cbt.id_cliente == 0) cbt.id_cliente = 2;
  cbt.id_iva = "1";
  cbt.id_cond_pago = 2;
  cbt.id_lista = 1;
  cbt.id_dep_fisico = cbt.id_dep_logico = "CEN";
  db.execute("insert into transacciones (id_trans) values (?)", cbt.id_trans);
  // Written before the lines are worked out, so the header's totals are stored as the caller gave
  // them.
  db.sql.insert(cbt);
  // Lines are numbered from 1 in the order of the goods, each with its whole quantity still open.
  for (int item = 1; const auto& [product, quantity, price, lote] : goods) {
    CbtesItems line{.id_trans = cbt.id_trans,
                    .item = item++,
                    .id_producto = product,
                    .cantidad = quantity,
                    .cantidad_saldo = quantity,
                    .precio = price,
                    .porc_iva = 21,
                    .lote = lote};
    // Comes before the insert, so that the amounts it works out are stored with the line.
    sales::calcular_item(db.sql, line, cbt);
    db.sql.insert(line);
  }
  return cbt.id_trans;
}

std::string InvoicingTest::states(const std::vector<int>& ids) {
  std::string shown;
  for (const int id : ids) {
    shown += (shown.empty() ? "" : " ") + std::to_string(db.sql.find<Cbtes>(id).value().id_estado_cbte);
  }
  return shown;
}

std::string InvoicingTest::open_of(int id_trans) {
  std::string shown;
  for (const auto& row : db.rows("select cantidad_saldo from cbtes_items where id_trans = ? order by item", id_trans)) {
    shown += (shown.empty() ? "" : " ") + row.front();
  }
  return shown;
}

// The rate is 1000 for "DOL" and 1 for any other currency. No customer is named, which leaves the
// choice to store.
int InvoicingTest::order(const std::vector<Goods>& goods, std::string_view currency) {
  const int rate = currency == "DOL" ? 1000 : 1;
  return store({.id_tipo_cbte = "PED", .comprobante_nro = 70, .id_moneda = currency, .cotizacion = rate}, goods);
}

// The number 70 and customer 2 are fixed to match what order stores; a voucher stored with others
// would not agree with them. The quantity is the caller's and is not compared with what is open,
// while the price and tax rate come from the stored line.
sales::SelectedLine InvoicingTest::chosen(int id_trans, int item, int quantity) {
  const CbtesItems line = db.sql.find<CbtesItems>(id_trans, item).value();
  return {.id_producto = line.id_producto,
          .cantidad = quantity,
          .id_trans = id_trans,
          .reng = item,
          .cbte_nro = 70,
          .id_cliente = 2,
          .precio = line.precio,
          .precio_grav = line.precio_grav,
          .porc_iva = line.porc_iva};
}

// The form gets the lines through the context's state, not as an argument, so they are put there
// first, on the thread that runs it. The lambda holds its own copy, as the procedure may outlast
// the caller's.
void InvoicingTest::open_selected(const sales::SelectedLines& lines) {
  start([=](suite::Context& context) {
    context.state<sales::GqDetalle>() = {lines};
    sales::open_invoice(context, suite::InsertRecord, 0, suite::e_Items_Seleccionados);
  });
}

// Inserts the branch at once but only answers the voucher, which the caller has to store.
Cbtes InvoicingTest::findable_voucher(int number) {
  db.execute("insert into clientes_suc (id_cliente, nro, descripcion) values (3, 7, 'Depósito')");
  return {.comprobante_nro = number,
          .id_estado_cbte = suite::Est_Cbte_Parcial,
          .fecha_d = today() - 5,
          .id_cliente = 3,
          .suc_destina = 7,
          .id_cliente_ref = 4,
          .destinatario = "Corralón Norte",
          .id_centro_costo = "ADM",
          .cbte_nro_externo = "OC-881",
          .nota_part1 = "Obra Pilar",
          .nota_part2 = "Retira Juan"};
}

int InvoicingTest::newest_voucher() { return db.sql.value<int>("select max(id_trans) from cbtes"); }

// The columns go into the statement as they stand, so an expression works too. An id without a
// voucher throws.
Texts InvoicingTest::header(int id_trans, const std::string& columns) {
  return db.rows("select " + columns + " from cbtes where id_trans = ?", id_trans).at(0);
}

}  // namespace zelvor::testing
