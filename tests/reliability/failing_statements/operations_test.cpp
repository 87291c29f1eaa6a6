// Another window joins with a test that fills it in.

#include "failing_statement_test.h"
#include "sales/delivery_notes/delivery_note_browse.h"
#include "sales/invoice_admin/invoice_browse.h"
#include "suite/sales_services/receipt_form.h"

namespace zelvor::testing {
namespace {

class FailingStatement : public FailingStatementTest {
 protected:
  void open_invoice_of_order(std::string_view type) {
    open_selected({chosen(order_, 1, 4), chosen(order_, 2, 2)});
    user.pick(type);
  }

  const int order_ = order({{"TOR-10", 10, 100}, {"TOR-10", 2, 80}});
};

TEST_F(FailingStatement, PrintedInvoiceFromOrderLines) {
  const auto prepare = [this] {
    open_invoice_of_order("FAA");
    user.check("?LOC:IMPRIMIR");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

TEST_F(FailingStatement, CashSaleThatItsPrintingNumbers) {
  const auto prepare = [this] {
    start_voucher("FIA", "Corralón Norte");
    user.type("?CBT:ID_COND_PAGO", "1");
    add_line("TOR-10", 10);
    user.press("?VALORES:AGREGAR");
    user.press("?OK");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

TEST_F(FailingStatement, VoidFromTheInvoiceBrowse) {
  open_invoice_of_order("FAA");
  save();
  const auto prepare = [this] { start(sales::facturas); };
  fail_each_statement(
      {.prepare = prepare, .button = "?ANULAR", .assurance = "Anulación Satisfactoria", .closes_window = false});
}

TEST_F(FailingStatement, ReopenFromTheDeliveryNoteBrowse) {
  const int note = store({.id_tipo_cbte = "REM"}, {{"TOR-10", 10, 50}, {"TOR-10", 40, 2}});
  db.execute("update cbtes set id_estado_cbte = 2 where id_trans = ?", note);
  db.execute("update cbtes_items set cantidad_saldo = 0, id_estado_cbte = 2 where id_trans = ?", note);
  const auto prepare = [this] { start(sales::remitos); };
  fail_each_statement({.prepare = prepare,
                       .button = "?REINGRESAR",
                       .assurance = "Actualización Satisfactoria",
                       .closes_window = false});
}

TEST_F(FailingStatement, Collection) {
  const int owed = invoice("FAA", "Ferretería del Sur", "TOR-10", 5);
  const auto prepare = [=, this] {
    start([=](suite::Context& context) { suite::recibos_ficha(context, 2, owed); });
    user.press("?VALORES:AGREGAR");
    user.press("?OK");
  };
  fail_each_statement({.prepare = prepare, .assurance = "El recibo se guardó"});
}

}  // namespace
}  // namespace zelvor::testing
