// Another window joins with a test that fills it in.

#include "failing_statement_test.h"
#include "sales/billing_orders/billing_orders_browse.h"
#include "sales/billing_orders/exports.h"
#include "sales/billing_orders/pending_orders.h"
#include "sales/contracts/moratorium.h"
#include "sales/contracts/plan_form.h"
#include "sales/delivery_notes/delivery_note_browse.h"
#include "sales/delivery_notes/delivery_note_form.h"
#include "sales/delivery_notes/exports.h"
#include "sales/invoice_admin/invoice_browse.h"
#include "sales/orders/order_approval.h"
#include "sales/orders/order_follow_up.h"
#include "sales/orders/order_form.h"
#include "sales/orders/order_fulfilment.h"
#include "sales/pos/pos_form.h"
#include "sales/quotes/quote_approval.h"
#include "sales/quotes/quote_form.h"
#include "sales/receivables/account_unapplication.h"
#include "sales/receivables/credit_application.h"
#include "sales/receivables/currency_application.h"
#include "sales/receivables/exchange_receipt_form.h"
#include "sales/receivables/linking_window.h"
#include "sales/receivables/receipts_browse.h"
#include "sales/receivables/value_exchange_form.h"
#include "sales/transfers/item_selection.h"
#include "suite/data/tags.h"
#include "suite/sales_services/receipt_form.h"
#include "support/accounts/accounts.h"

namespace zelvor::testing {
namespace {

// What a test stores before it calls fail_each_statement or stop_server_before_each_statement
// becomes part of the image; what stands in its prepare function is done again for each
// repetition, after the books are restored.
class FailingStatement : public FailingStatementTest {
 protected:
  void open_invoice_of_order(std::string_view type) {
    // Four of the first line's ten units and both units of the second are taken, so the invoice
    // leaves one line partly open and the other used up: 4 x 100 + 2 x 80 = 560 before any tax.
    open_selected({chosen(order_, 1, 4), chosen(order_, 2, 2)});
    user.pick(type);
  }

  // A new exchange-difference receipt of customer 2 at that rate, with its instalments loaded.
  void open_exchange_receipt(std::string_view rate) {
    start(sales::recibos_ficha_difcambio);
    // The choice of a cash box may or may not come up, and the picks below would go to the wrong
    // window if it were left open.
    if (user.title() == "Elegir Caja Abierta") user.key(ui::keys::enter);
    user.pick("Ferretería del Sur");
    user.pick("REC");
    user.type("?CBT:COTIZACION", rate);
    user.press("?BCARGAR");
  }

  // The customer's active contract, whose settlement the regeneration of its plan reads.
  void contract_of(int id_cliente) {
    db.execute(
        "insert into contratos (id_contrato, id_cliente, id_tipo_con, fecha_alta, fecha_desde, activo, id_motivo_est,"
        " id_tipo_cbte) values (1, ?, 1, ?, ?, 1, 0, 'LIQ')",
        id_cliente, Date(2025, 1, 10), Date(2025, 1, 1));
    db.execute("insert into contratos_prod (id_contrato, item, id_producto, precio) values (1, 1, 'TOR-10', 1000)");
    // The quotation rises from 1000 to 1100, or 10%, between the two months. The first element
    // names the type of the pair, and the second, bare braces, takes it from there.
    for (const auto& [fecha, valor] : {std::pair{Date(2025, 1, 1), 1000}, {Date(2025, 2, 1), 1100}}) {
      db.execute("insert into valores_monedas_coti (id_moneda, fecha, cotizacion_cpra) values ('CAC', ?, ?)", fecha,
                 valor);
    }
  }

  // Stores an invoice of 5 x TOR-10 to customer 2, and answers the receipt of it in cash up to its "Aceptar".
  std::function<void()> collection_of_an_invoice() {
    // The invoice is stored when this function is called, which is while the test builds its
    // Operation and so ahead of the image. The returned function holds its number by value and can
    // open the receipt of the same invoice as often as needed.
    const int owed = invoice("FAA", "Ferretería del Sur", "TOR-10", 5);
    return [=, this] {
      start([=](suite::Context& context) { suite::recibos_ficha(context, 2, owed); });
      user.press("?VALORES:AGREGAR");
      // This accepts the cash value and not the receipt. The press that stores the receipt is the
      // operation's own, on the same button name.
      user.press("?OK");
    };
  }

  // As a member with an initialiser, the order is stored while the fixture is built, before any
  // test body runs, so its number holds in every repetition.
  const int order_ = order({{"TOR-10", 10, 100}, {"TOR-10", 2, 80}});
};

TEST_F(FailingStatement, PrintedInvoiceFromOrderLines) {
  const auto prepare = [this] {
    open_invoice_of_order("FAA");
    // With printing on, the run also proves that a failed attempt prints nothing and that the
    // second press does not print twice.
    user.check("?LOC:IMPRIMIR");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

// An invoice on account, and the receipt that opens at once to collect it.
TEST_F(FailingStatement, InvoiceAndTheOpeningOfItsReceiptThroughAStoppedServer) {
  db.set_parameter("Fact_Cancel_Rec", 2);
  const auto prepare = [this] {
    start_voucher("FAA", "Ferretería del Sur");
    add_line("TOR-10", 2, "50.00");
  };
  // closes_window stays true although a receipt opens: it speaks of the invoice's own form. The
  // receipt left open is remembered by usual_window_left_, which try_again compares.
  stop_server_before_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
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

TEST_F(FailingStatement, OrderFollowUpThatPrintsTheOrder) {
  const auto prepare = [this] {
    start([this](suite::Context& context) {
      // The window finds its order through the handover, and ChangeRecord makes it open that order
      // instead of starting a new one; both must be set before the call.
      context.handover.id_trans = order_;
      context.request = suite::ChangeRecord;
      sales::pedidos_actualizar_ficha(context);
    });
    // Dates are typed with the day first, here from 2 to 30 June 2025.
    user.type("?LOC:FECHA_INICIO:2", "02/06/2025");
    user.type("?LOC:FECHA_FINAL", "30/06/2025");
    user.type("?CBT:CBTE_NRO_EXTERNO", "OC-77");
    user.check("?LOC:IMPRIMIR");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

TEST_F(FailingStatement, VoidFromTheInvoiceBrowse) {
  // The invoice to void is saved during setup, so it belongs to the image, and prepare has only to
  // open the browse.
  open_invoice_of_order("FAA");
  save();
  const auto prepare = [this] { start(sales::facturas); };
  // The browse outlives the operation, so closes_window is false: after a stored void it must
  // still be open, and when the answer to the commit is lost the button may be pressed a second
  // time.
  fail_each_statement(
      {.prepare = prepare, .button = "?ANULAR", .assurance = "Anulación Satisfactoria", .closes_window = false});
}

TEST_F(FailingStatement, ReopenFromTheDeliveryNoteBrowse) {
  const int note = store({.id_tipo_cbte = "REM"}, {{"TOR-10", 10, 50}, {"TOR-10", 40, 2}});
  // The note is put in state 2 with nothing open on its lines, as if used up, so that there is
  // something to reopen.
  db.execute("update cbtes set id_estado_cbte = 2 where id_trans = ?", note);
  db.execute("update cbtes_items set cantidad_saldo = 0, id_estado_cbte = 2 where id_trans = ?", note);
  const auto prepare = [this] { start(sales::remitos); };
  fail_each_statement({.prepare = prepare,
                       .button = "?REINGRESAR",
                       .assurance = "Actualización Satisfactoria",
                       .closes_window = false});
}

TEST_F(FailingStatement, OrderApproval) {
  // The order comes to 10 x 100 + 2 x 80 = 1160 before any tax, far below the credit of 10000
  // given here.
  db.execute("update clientes set cred_ctacte = 10000 where id_cliente = 2");
  db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", suite::Est_Cbte_Pend_Aprob, order_);
  const auto prepare = [this] { start(sales::pedidos_confirmar); };
  // The answer goes to the first question that offers a button with exactly this label. Spelled
  // otherwise it would stay unused, and the question would get its default answer.
  fail_each_statement({.prepare = prepare,
                       .button = "?APROBAR",
                       .answers = {"&Si"},
                       .assurance = "quedó guardado",
                       .closes_window = false});
}

TEST_F(FailingStatement, PrintedQuote) {
  const auto prepare = [this] {
    start(sales::presupuesto_nuevo);
    user.pick("Ferretería del Sur");
    add_line("TOR-10", 3);
    add_line("MOT-05", 1);
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

TEST_F(FailingStatement, QuoteApproval) {
  // The fixture's order is turned into a quote that awaits approval, and its lines are marked to
  // match. It keeps its number, so order_ now names the quote.
  db.execute("update cbtes set id_tipo_cbte = 'PRE', id_estado_cbte = ? where id_trans = ?", suite::Est_Cbte_Pend_Aprob,
             order_);
  db.execute("update cbtes_items set flag_qa = 'P' where id_trans = ?", order_);
  const auto prepare = [this] { start(sales::presupuestos_confirmar); };
  fail_each_statement({.prepare = prepare,
                       .button = "?APROBAR",
                       .answers = {"&Si"},
                       .assurance = "quedó guardado",
                       .closes_window = false});
}

TEST_F(FailingStatement, QuoteApprovalLineByLine) {
  db.execute("update cbtes set id_tipo_cbte = 'PRE', id_estado_cbte = ? where id_trans = ?", suite::Est_Cbte_Pend_Aprob,
             order_);
  db.execute("update cbtes_items set flag_qa = 'P' where id_trans = ?", order_);
  const auto prepare = [this] {
    start([this](suite::Context& context) {
      // Only the number is handed over; the other fields of the record keep their defaults.
      context.record<Cbtes>() = {.id_trans = order_};
      sales::presup_confirmar_items(context);
    });
    // Rows count from 0, while the items of a voucher count from 1. The row is selected first
    // because the button names none.
    user.click("?DETALLE", 0);
    user.press("?BUTTON3");
  };
  fail_each_statement({.prepare = prepare, .button = "?GENERARPEDIDO", .assurance = "quedó guardado"});
}

TEST_F(FailingStatement, DeliveryNote) {
  const auto prepare = [this] {
    start([](suite::Context& context) {
      context.request = suite::InsertRecord;
      sales::remitos_ficha(context);
    });
    user.pick("Ferretería del Sur");
    add_line("TOR-10", 3);
    add_line("MAN-01", 1);
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

class FailingFulfilment : public FailingStatement {
 protected:
  // The catalogue is filled while the fixture is built, before a test opens the list of orders
  // whose buttons lead on to other forms.
  FailingFulfilment() { sales::export_delivery_notes(catalogue); }
};

TEST_F(FailingFulfilment, DeliveryNoteOfTaggedOrders) {
  const auto prepare = [this] {
    start(sales::pedidos_facturar);
    user.press("?TAGONE");
    user.press("?REMITO");
  };
  // The note's form goes once it is stored, but the list of orders behind it stays, so
  // closes_window is false and a window must still be there.
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado", .closes_window = false});
}

TEST_F(FailingFulfilment, InvoiceOfChosenOrderLines) {
  const auto prepare = [this] {
    start(sales::pedidos_facturar);
    user.press("?TAGONE");
    user.press("?FACTURAR:2");
    user.click("?DETALLE", 0);
    user.press("?BUTTON3");
    // Taking 4 of the ten units invoices the line in part. The ?OK after it confirms the quantity
    // alone; the invoice is stored by the operation's own press.
    user.type("?GLO:CANTIDAD", "4");
    user.press("?OK");
    user.press("?FACTURAR");
    user.pick("FAA");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado", .closes_window = false});
}

class FailingBillingOrder : public FailingFulfilment {
 protected:
  // The base constructor has run by now, so the catalogue holds the delivery notes as well as the
  // billing orders.
  FailingBillingOrder() { sales::export_billing_orders(catalogue); }
};

TEST_F(FailingBillingOrder, BillingOrderOfTaggedOrders) {
  const auto prepare = [this] {
    start(sales::ordenes_facturacion_generar);
    user.press("?TAGONE");
    user.press("?GENERAR");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado", .closes_window = false});
}

TEST_F(FailingBillingOrder, VoidOfABillingOrder) {
  start(sales::ordenes_facturacion_generar);
  user.press("?TAGONE");
  user.press("?GENERAR");
  // The billing order to be voided is made through its real window and saved ahead of the image.
  // The list it came from stays open after the save and has to be closed before the browse is
  // started.
  save();
  user.press("?CLOSE");
  const auto prepare = [this] { start(sales::ordenes_facturacion); };
  fail_each_statement({.prepare = prepare,
                       .button = "?ANULAR",
                       .answers = {"Si"},
                       .assurance = "Anulación Satisfactoria",
                       .closes_window = false});
}

// Three instalments: the notes, their batch and the contract are one write, whichever statement of it fails.
TEST_F(FailingStatement, ContractPlan) {
  const auto prepare = [this] {
    start([](suite::Context& context) {
      context.request = suite::InsertRecord;
      sales::planeamiento_remitos_ficha(context);
    });
    user.pick("Ferretería del Sur");
    add_line("TOR-10", 3);
    user.type("?LOC:CANT_DIAS", "30");
    // One instalment of 40% and two of 30% make up the three: 40 + 2 x 30 = 100.
    for (const auto& [cuotas, porcentaje] : {std::pair{"1", "40"}, {"2", "30"}}) {
      user.type("?LOC:CANTIDAD_CUOTAS", cuotas);
      user.type("?LOC:PORCENTAJE_CUOTA", porcentaje);
      user.press("?AGREGAR_PLAN");
    }
    user.press("?BORRAR_PLAN:2");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

// Two instalments of what the contract still owes, one write with the voiding of the pending notes.
TEST_F(FailingStatement, RegeneratedPlan) {
  // The contract must be in the books before the image is taken, since prepare only opens the form
  // and does not create it.
  contract_of(2);
  const auto prepare = [this] {
    start([](suite::Context& context) {
      context.request = suite::InsertRecord;
      sales::planeamiento_remitos_recalcular_ficha(context);
    });
    user.pick("Ferretería del Sur");
    // Two instalments of 50% each cover the whole of what is owed, 2 x 50 = 100.
    user.type("?LOC:CANTIDAD_CUOTAS", "2");
    user.type("?LOC:PORCENTAJE_CUOTA", "50");
    user.press("?AGREGAR_PLAN");
    user.press("?BORRAR_PLAN:2");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

// A member who owes three monthly fees enrols in a payment plan: one routine writes the contract, the credit note
// that cancels the fees and the plan's invoice.
TEST_F(FailingStatement, MoratoriumEnrolment) {
  add_fee_payment_plan(context());
  // The counter only repeats the invoice and is not passed on, so nothing but their numbers need
  // tell the three fees apart.
  for (int month = 0; month < 3; ++month) invoice("FAA", "Ferretería del Sur", "CUOTA-SOC", 1);
  const auto prepare = [this] {
    start(sales::moratoriaclub_calcular_ficha);
    user.pick("Ferretería del Sur");
    user.pick("Plan de pagos de cuotas");
  };
  fail_each_statement({.prepare = prepare, .assurance = "Proceso finalizado con éxito"});
}

// A new order for a customer with a perception, with a value and lines taken from another order.
TEST_F(FailingStatement, Order) {
  // The order that lends its lines is moved to customer 3, and its lines are marked 'A', before
  // the image is taken.
  db.execute("update cbtes set id_cliente = 3 where id_trans = ?", order_);
  db.execute("update cbtes_items set flag_qa = 'A' where id_trans = ?", order_);
  const auto prepare = [this] {
    // The tag is set in prepare and before the window starts, so each repetition begins with the
    // order tagged, whatever the last one did with its tags.
    suite::tagged_vouchers(context()).tag(order_);
    start([](suite::Context& context) {
      context.request = suite::InsertRecord;
      context.handover.evento = suite::e_Ped_Facturar;
      sales::pedidos_ficha(context);
    });
    add_line("MAN-01", 1);
    user.press("?VALORES:AGREGAR");
    user.press("?OK");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

TEST_F(FailingStatement, Collection) {
  fail_each_statement({.prepare = collection_of_an_invoice(), .assurance = "El recibo se guardó"});
}

TEST_F(FailingStatement, CollectionThroughAStoppedServer) {
  // The invoice is made anew for this test, as each test has its own fixture; only the repetitions
  // within a test share it.
  stop_server_before_each_statement({.prepare = collection_of_an_invoice(), .assurance = "El recibo se guardó"});
}

// Dollar instalments collected at a typed rate, with a withholding, and more cash than they come to.
TEST_F(FailingStatement, ExchangeDifferenceReceipt) {
  add_invoice(context(), {100, 50}, {.currency = "DOL"});
  const auto prepare = [this] {
    open_exchange_receipt("1000");
    // Each press takes one instalment, so two are needed for the 100 and the 50 dollars.
    user.press("?AGREGAR");
    user.press("?AGREGAR");
    user.tab("&Forma de Pago");
    user.press("?INSERTCHILDBUTTON:2");
    // These scans name no field, so their order is that of the fields in the new row, with the
    // amount withheld, 3000, last.
    user.scan("RGAN");
    user.scan("17");
    user.scan("3000");
    user.press("?VALORES:AGREGAR");
    // At 1000 the instalments come to 150 x 1000 = 150000. With the 3000 withheld, this cash is
    // 3000 too much, which is how the run reaches the question answered below.
    user.scan("150000");
  };
  fail_each_statement({.prepare = prepare, .answers = {"&Sí"}, .assurance = "quedó guardado"});
}

TEST_F(FailingStatement, ValueExchangeReceipt) {
  const auto prepare = [this] {
    // The cash period is set in the program's context and not in the books, so restoring the image
    // does not bring it back and each repetition sets it again.
    context().glo.id_periodo_caja.set(1);
    start(sales::recibos_valores_canje);
    user.pick("REC");
    user.press("?INSERT:5");
    user.scan("1");
    user.scan("100");
    user.tab("&Valores");
    user.press("?AGREGARVALORES");
    user.press("?OK");
    user.tab("A&siento");
    // The entry is generated last, when both the amount and the values exchanged are in place.
    user.press("?GENAUTO");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

TEST_F(FailingStatement, VoidFromTheReceiptsBrowse) {
  const int owed = invoice("FAA", "Ferretería del Sur", "TOR-10", 5);
  start([=](suite::Context& context) { suite::recibos_ficha(context, 2, owed); });
  user.press("?VALORES:AGREGAR");
  // The first ?OK accepts the value and the second stores the receipt, which is the one that the
  // browse then voids.
  user.press("?OK");
  user.press("?OK");
  const auto prepare = [this] { start(sales::recibos); };
  fail_each_statement({.prepare = prepare,
                       .button = "?BANULAR",
                       .answers = {"&Si"},
                       .assurance = "La anulación se realizó",
                       .closes_window = false});
}

TEST_F(FailingStatement, TotalUnapplication) {
  invoice("FAA", "Ferretería del Sur", "TOR-10", 5);
  // The 100 collected against the invoice gives the window an application to undo.
  collect(context(), {100});
  const auto prepare = [this] {
    start([](suite::Context& context) { sales::clientes_ctacte_desaplicar(context, "2"); });
  };
  fail_each_statement({.prepare = prepare,
                       .button = "?DESAPLICAR",
                       .answers = {"&Sí"},
                       .assurance = "Fin de DesAplicación",
                       .closes_window = false});
}

TEST_F(FailingStatement, CreditNoteApplicationWithAnExchangeDifference) {
  add_invoice(context(), {200}, {.currency = "DOL"});
  const int credit = add_invoice(context(), {300}, {.type = "NCA", .currency = "DOL", .days_ago = 2});
  // The list of credits is picked from by description, so the stored text is read back once,
  // during setup, and copied into prepare.
  const std::string description =
      db.rows("select descripcion from clientes_ctacte where id_trans = ?", credit).at(0).at(0);
  const auto prepare = [this, description] {
    start(sales::nc_zelvor_aplicar);
    user.type("?CBT:ID_CLIENTE", "2");
    user.pick(description);
    user.double_click("?QP:PROV_CTACTE", 0);
    // The rate differs from the 900 of the vouchers, so the 200 dollars of the invoice carry a
    // difference of 200 x (950 - 900) = 10000.
    user.type("?LOC:COTIZACION", "950");
    user.press("?OK");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardad"});
}

TEST_F(FailingStatement, ApplicationAcrossCurrencies) {
  const int invoice = add_invoice(context(), {100}, {.currency = "DOL"});
  // At the 950 typed below, the 100 dollars of the invoice come to 95000, so this credit of 100000
  // covers them and keeps 5000.
  const int credit = add_invoice(context(), {100000}, {.type = "NCA", .days_ago = 2});
  (void)invoice;
  const std::string description =
      db.rows("select descripcion from clientes_ctacte where id_trans = ?", credit).at(0).at(0);
  const auto prepare = [this, description] {
    start(sales::nc_zelvor_aplicar_difcambio);
    user.type("?CBT:ID_CLIENTE", "2");
    user.pick(description);
    user.double_click("?QP:PROV_CTACTE", 0);
    user.type("?LOC:COTIZACION", "950");
    user.press("?OK");
    // Two presses only lead up to the write; the third, which stores the application, is left to
    // the operation.
    user.press("?OK");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardad"});
}

// A dollar instalment that a receipt collected whole at 1000 against its voucher's 900: only its difference is left.
TEST_F(FailingStatement, DifferenceLeftByACollectionAtAnotherRate) {
  add_invoice(context(), {100}, {.currency = "DOL"});
  open_exchange_receipt("1000");
  user.press("?AGREGAR");
  user.tab("&Forma de Pago");
  user.press("?VALORES:AGREGAR");
  // The cash is exactly 100 x 1000. The voucher's own rate makes the instalment 100 x 900 = 90000,
  // and the 10000 between them is the difference that remains.
  user.scan("100000");
  user.check("?LOC:IMPRIMIR", false);
  user.press("?OK");
  const auto prepare = [this] {
    start(sales::nc_zelvor_aplicar_difcambio);
    user.type("?CBT:ID_CLIENTE", "2");
    // No credit is picked here: its list is closed and the message that follows gets its default
    // answer, which leads on to the instalment whose difference is open.
    user.close();
    user.answer();
    user.double_click("?QP:PROV_CTACTE", 0);
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardad"});
}

TEST_F(FailingStatement, LinkOfAnOrderToItsInvoice) {
  add_invoice(context(), {100});
  const auto prepare = [this] {
    start(sales::cbtes_aplicar);
    // The order is the origin of the link and the invoice its destination, and both kinds are
    // chosen before the list of vouchers is opened. The invoice was stored without any link to the
    // order.
    user.choose("?LOC:TIPO_CBTE_ORI", "Pedidos");
    user.choose("?LOC:TIPO_CBTE_DEST", "Facturas");
    user.press("?ELEGIRCBTE");
    user.pick(std::to_string(order_));
    user.double_click("?QP:PROV_CTACTE", 0);
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardad"});
}

// A transfer of two lots and a product on its own, from the central warehouse to Rosario.
class FailingTransfer : public FailingStatementTest {
 protected:
  // Vouchers 1000 and 1001 carry the same lines. Only the second takes the given state, which each
  // derived fixture sets to what its window expects: awaiting dispatch for one, already dispatched
  // for the other.
  explicit FailingTransfer(int state) {
    db.execute("update cbtes_tipos set cant_copias = 1 where id_tipo_cbte = 'TRS'");
    for (const auto& [id, type, state_of, to] : {std::tuple{1000, "TRS", 2, "CEN"}, {1001, "TRA", state, "ROS"}}) {
      db.execute("insert into transacciones (id_trans) values (?)", id);
      db.execute(
          "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, id_dep_fisico,"
          " id_dep_logico, destinatario, id_sede) values (?, ?, 1, 1, ?, 'CEN', ?, 'Sucursal Rosario', 0)",
          id, type, state_of, to);
      // The first two lines share a product and differ by lot, 2 of L-1 and 3 of L-2, so the
      // product alone does not identify a line.
      for (const auto& [item, product, quantity, lot] :
           {std::tuple{1, "ADH-25", 2, "L-1"}, {2, "ADH-25", 3, "L-2"}, {3, "TOR-10", 4, ""}}) {
        // The quantity is bound twice, as ordered and as still open, so nothing of any line has
        // been moved yet.
        db.execute(
            "insert into cbtes_items (id_trans, item, id_producto, descripcion_producto, cantidad, cantidad_saldo,"
            " lote, flag_qa, id_estado_cbte, id_cliente) values (?, ?, ?, ?, ?, ?, ?, 'A', 1, 0)",
            id, item, product, product, quantity, quantity, lot);
      }
    }
  }

  void select_items(void (*window)(suite::Context&)) {
    // Voucher 1001 is tagged before the window starts, and in each repetition, since this runs as
    // part of prepare.
    suite::tagged_vouchers(context()).tag(1001);
    start(window);
    user.press("Marcar Todos");
  }
};

class FailingDispatch : public FailingTransfer {
 protected:
  FailingDispatch() : FailingTransfer(suite::Est_Cbte_A_Despachar) {}
};

class FailingReception : public FailingTransfer {
 protected:
  FailingReception() : FailingTransfer(suite::Est_Cbte_Despachado) {}
};

TEST_F(FailingDispatch, TransferDispatch) {
  const auto prepare = [this] {
    select_items(sales::transf_despacho_seleccionar_items);
    user.type("?LOC:ID_USUARIO_TRANSPORTA", "2");
  };
  fail_each_statement({.prepare = prepare, .button = "?CONFIRMAR", .assurance = "Proceso de despacho finalizado."});
}

TEST_F(FailingReception, TransferReception) {
  const auto prepare = [this] { select_items(sales::transferencias_seleccionar_items); };
  fail_each_statement(
      {.prepare = prepare, .button = "?CONFIRMAR", .assurance = "Comprobante Ingreso generado correctamente"});
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

// A sale at the point of sale, to the final consumer on "Factura B".
class FailingCounterSale : public FailingStatementTest {
 protected:
  // These parameters are defaults for the tests below. A test may overwrite one before the image
  // is taken, as two of them do with the type of voucher.
  FailingCounterSale() {
    db.set_parameter("CBTE_FACT_RAPIDA", "FAB");
    db.set_parameter("ID_Cliente_POS", 1);
    db.set_parameter("Zlv_Pos_Mult", 1);
  }

  void open_sale() {
    // The period must be set before the sale is opened, and again after each restart.
    application().glo.id_periodo_caja.set(cash_period);
    start([](suite::Context& context) { sales::open_sale(context, suite::InsertRecord); });
  }
};

TEST_F(FailingCounterSale, PrintedCashSaleThatItsPrintingNumbers) {
  db.set_parameter("CBTE_FACT_RAPIDA", "FIA");
  const auto prepare = [this] {
    open_sale();
    user.scan("2000000000015");
    user.scan("MOT-05");
    user.press("?VALORES:AGREGAR");
    user.press("?OK");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

// From "Aceptar" of the cash to the next sale of the round, ready for its first scan.
TEST_F(FailingCounterSale, CashSaleAndTheOpeningOfTheNext) {
  const auto prepare = [this] {
    application().glo.id_periodo_caja.set(cash_period);
    // The sale is opened through the window that goes on to the next one, and not through
    // open_sale, because the statements of that next opening are to be disturbed as well.
    start(sales::facturas_ficha_pos);
    user.scan("2000000000015");
    user.press("?VALORES:AGREGAR");
    user.press("?OK");
  };
  // With closes_window false, a window must be open after a stored sale even if the server stopped
  // while the next one was being prepared.
  stop_server_before_each_statement({.prepare = prepare, .assurance = "quedó guardad", .closes_window = false});
}

// The gift of a product whose parts leave the stock by a voucher of their own.
TEST_F(FailingCounterSale, CreditSaleWithComponentsToMove) {
  // No customer is preset for this sale, which is why prepare picks one by hand.
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  db.execute("update cbtes_tipos set genera_asiento = 0 where id_tipo_cbte = 'EGR'");
  db.execute("insert into prod_formulas (id_producto, id_formula, descripcion) values ('MOT-05', 'F1', 'Kit')");
  // One MOT-05 is made of 4 TOR-10, so the two given away below take 2 x 4 = 8 TOR-10 from the
  // stock, besides the one sold on its own line.
  db.execute(
      "insert into productos_comp (id_producto, id_producto_padre, id_formula, cant) values ('TOR-10', 'MOT-05', "
      "'F1', 4)");
  const auto prepare = [this] {
    open_sale();
    user.pick("Ferretería del Sur");
    user.tab("&1) Cabecera");
    // Condition 2 stands for the sale on credit, so no value is added before the sale is stored,
    // unlike in the cash sales above.
    user.type("?CBT:ID_COND_PAGO", "2");
    user.tab("&2) Detalle");
    user.press("?AGREGAR");
    user.type("?CBTI:ID_PRODUCTO", "MOT-05");
    user.type("?CBTI:CANTIDAD", "2");
    // The zero is typed over the price to make the line a gift; the second line keeps the price
    // that the form gives it.
    user.type("?CBTI:PRECIO", "0");
    user.press("?OK");
    user.press("?AGREGAR");
    user.type("?CBTI:ID_PRODUCTO", "TOR-10");
    user.type("?CBTI:CANTIDAD", "1");
    user.press("?OK");
  };
  fail_each_statement({.prepare = prepare, .assurance = "quedó guardado"});
}

}  // namespace
}  // namespace zelvor::testing
