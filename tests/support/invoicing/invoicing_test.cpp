#include "support/invoicing/invoicing_test.h"

#include <stdexcept>

#include "runtime/concat.h"
#include "sales/invoice_form/exports.h"
#include "sales/invoice_form/invoice_form.h"
#include "support/audit/audit.h"

namespace zelvor::testing {

InvoicingTest::InvoicingTest(Contents contents) : ProgramTest(contents) { sales::export_invoice_form(catalogue); }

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

void InvoicingTest::add_line(std::string_view product, int quantity, std::string_view price) {
  user.press("?AGREGAR");
  user.type("?CBTI:ID_PRODUCTO", product);
  user.type("?CBTI:CANTIDAD", concat(quantity));
  if (!price.empty()) user.type("?CBTI:PRECIO", price);
  user.press("?OK");
}

int InvoicingTest::save() {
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

int InvoicingTest::newest_voucher() { return db.sql.value<int>("select max(id_trans) from cbtes"); }

Texts InvoicingTest::header(int id_trans, const std::string& columns) {
  return db.rows("select " + columns + " from cbtes where id_trans = ?", id_trans).at(0);
}

}  // namespace zelvor::testing
