// What a workstation does in a process of its own. A test starts one with start_workstation("NameOfTheRole"); whatever
// would fail a test here fails that one.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "runtime/concat.h"
#include "runtime/os.h"
#include "sales/billing_orders/billing_order_form.h"
#include "sales/contracts/moratorium.h"
#include "sales/contracts/plan_form.h"
#include "sales/delivery_notes/delivery_note_form.h"
#include "sales/delivery_notes/exports.h"
#include "sales/delivery_notes/note_invoicing.h"
#include "sales/invoice_form/invoice_form.h"
#include "sales/orders/exports.h"
#include "sales/orders/order_form.h"
#include "sales/orders/order_fulfilment.h"
#include "sales/pos/pos_form.h"
#include "sales/quotes/quote_approval.h"
#include "sales/quotes/quotes_to_orders.h"
#include "sales/receivables/credit_application.h"
#include "sales/transfers/item_selection.h"
#include "sales/voucher_dialogs/exports.h"
#include "sales/voucher_rules/source_states.h"
#include "suite/data/tags.h"
#include "suite/sales_services/receipt.h"
#include "suite/sales_services/save_receipt.h"
#include "support/invoicing/invoicing_test.h"
#include "workstation_role.h"

namespace zelvor::testing {
namespace {

class Role : public WorkstationRole {
 protected:
  // One of each line of the company's first voucher, an order.
  sales::SelectedLines shared_lines() { return {chosen(1, 1, 1), chosen(1, 2, 1)}; }

  // Marks every item of the tagged transfer in that window, and confirms at the instant that all the others do.
  void confirm_the_shared_transfer(void (*window)(suite::Context&), const std::function<void()>& before = {}) {
    suite::tagged_vouchers(context()).tag(Value(os::environment("TRANSFER")).integer());
    start(window);
    user.press("Marcar Todos");
    if (before) before();
    wait_for_the_start();
    user.press("?CONFIRMAR");
    std::cout << "answer: " << user.answer() << std::endl;
  }
};

// Applies the customer's credit note to every debt that the window offers, and accepts with the others.
TEST_F(Role, AppliesTheSharedCredit) {
  start(sales::nc_zelvor_aplicar);
  user.type("?CBT:ID_CLIENTE", "2");
  user.pick(os::environment("CREDIT"));
  while (!user.rows("?QP:PROV_CTACTE").empty()) {
    user.double_click("?QP:PROV_CTACTE", 0);
    user.type("?LOC:COTIZACION", "1");
    user.press("?OK");
  }
  wait_for_the_start();
  user.press("?OK");
  std::cout << "answer: " << (user.has_message() ? user.answer() : "applied") << std::endl;
}

// Collects in cash all that the customer owes, with the others.
TEST_F(Role, CollectsTheOpenDebts) {
  suite::Receipt receipt{.cbt = {.id_tipo_cbte = "REC",
                                 .id_sucursal = 1,
                                 .fecha_d = today(),
                                 .id_cliente = 2,
                                 .id_moneda = "PES",
                                 .cotizacion = 1},
                         .debts = suite::open_debts(context().sql, 2, "MAY"),
                         .id_periodo_caja = 1};
  Decimal total;
  for (suite::Debt& debt : receipt.debts) {
    debt.collected = debt.saldo;
    total += debt.saldo;
  }
  receipt.values = {{.id_tipo_val = "EFE",
                     .id_estado_valor = 1,
                     .importe = total,
                     .id_moneda = "PES",
                     .cotizacion = 1,
                     .importe_mn = total,
                     .id_alias_cta_cont = 1101}};
  wait_for_the_start();
  try {
    suite::save_receipt(context(), receipt);
    std::cout << "answer: collected" << std::endl;
  } catch (const Error& error) {
    std::cout << "answer: " << error.what() << std::endl;
  }
}

TEST_F(Role, InvoicesTheSharedOrder) {
  const int invoices = Value(os::environment("INVOICES")).integer();
  sales::SelectedLines lines = shared_lines();
  // Were lines locked in the order of the form, half of the workstations would deadlock with the other half.
  if (number % 2 == 0) std::ranges::reverse(lines);

  // On one thread and connection, as from a browse that stays open.
  start([=](suite::Context& context) {
    for (int count = 0; count < invoices; ++count) {
      context.state<sales::GqDetalle>() = {lines};
      sales::open_invoice(context, suite::InsertRecord, 0, suite::e_Items_Seleccionados);
    }
  });
  for (int count = 1; count <= invoices; ++count) {
    user.pick("FAA");
    user.fill("?CBT:OBSERVACION", concat(number, "/", count));
    save();
  }
}

// Delivers one unit of each line of the order, note after note.
TEST_F(Role, DeliversTheSharedOrder) {
  const int notes = Value(os::environment("NOTES")).integer();
  start([=](suite::Context& context) {
    for (int count = 0; count < notes; ++count) {
      suite::tagged_vouchers(context).tag(1);
      context.request = suite::InsertRecord;
      context.handover.evento = suite::e_Ped_Remitir;
      sales::remitos_ficha(context);
    }
  });
  for (int count = 1; count <= notes; ++count) {
    for (int row = 0; row < 2; ++row) {
      user.click("?CHILDLIST", row);
      user.press("?CAMBIARITEM");
      user.type("?CBTI:CANTIDAD", "1");
      user.press("?OK");
    }
    user.fill("?CBT:OBSERVACION", concat(number, "/", count));
    save();
  }
}

// Orders of its own, one after another from a form that stays open between them, as from the orders' browse.
TEST_F(Role, EntersOrders) {
  const int orders = Value(os::environment("ORDERS")).integer();
  start([=](suite::Context& context) {
    for (int count = 0; count < orders; ++count) {
      context.request = suite::InsertRecord;
      sales::pedidos_ficha(context);
    }
  });
  for (int count = 1; count <= orders; ++count) {
    user.pick("Ferretería del Sur");
    add_line("TOR-10", 2);
    user.fill("?CBT:OBSERVACION", concat(number, "/", count));
    save();
  }
}

// Counter sales in cash, one after another in the point of sale's loop, by barcode and button.
TEST_F(Role, SellsAtTheCounter) {
  const int sales = Value(os::environment("SALES")).integer();
  application().glo.id_periodo_caja.set(1);
  start(sales::facturas_ficha_pos);
  for (int count = 1; count <= sales; ++count) {
    user.scan("2000000000015");
    user.press("?BPOS:1");
    user.fill("?CBT:OBSERVACION", concat(number, "/", count));
    user.key(ui::keys::f(8));
    user.press("?OK");
  }
  user.press("?CANCEL");
}

TEST_F(Role, HangsJustBeforeItsCommit) {
  open_selected(shared_lines());
  user.pick("FAA");
  user.fill("?CBT:OBSERVACION", "hangs");
  db.fail_when([](std::string_view statement) {
    if (statement != "commit") return false;
    std::cout << "hanging" << std::endl;
    return pause() != 0;
  });
  save();
}

// Of the eight delivery notes numbered from 9040, four in turn, round the eight: each note is shared by two of four
// workstations, with the next and the one before. One unit of each of their lines goes into each invoice, and then the
// notes drawn on take their state, as the window of pending notes does.
TEST_F(Role, InvoicesTaggedNotes) {
  const int invoices = Value(os::environment("INVOICES")).integer();
  const Rows shared = db.rows(
      "select id_trans from cbtes where id_tipo_cbte = 'REM' and comprobante_nro between 9040"
      " and 9047 order by comprobante_nro");
  std::vector<int> notes;
  sales::SelectedLines lines;
  for (int k = 0; k < 4; ++k) notes.push_back(Value(shared.at((2 * number + k) % 8).front()).integer());
  for (const int note : notes) {
    for (const int item : {1, 2}) lines.push_back(chosen(note, item, 1));
  }
  if (number % 2 == 0) std::ranges::reverse(lines);

  start([=](suite::Context& context) {
    for (int count = 0; count < invoices; ++count) {
      context.state<sales::GqDetalle>() = {lines};
      sales::open_invoice(context, suite::InsertRecord, 0, suite::e_Items_Seleccionados);
      if (context.response == suite::RequestCompleted) {
        sales::set_invoiced_note_states(context, notes, context.record<Cbtes>().id_trans);
      }
    }
  });
  for (int count = 1; count <= invoices; ++count) {
    user.pick("FAA");
    save();
  }
}

// Of the eight orders numbered from 9040, four in turn, round the eight, as with the notes above. Each billing order
// takes one unit of each of their lines, the orders then take their states, and the billing order is invoiced whole.
TEST_F(Role, GeneratesAndInvoicesBillingOrders) {
  const int rounds = Value(os::environment("ROUNDS")).integer();
  const Rows shared = db.rows(
      "select id_trans from cbtes where id_tipo_cbte = 'PED' and comprobante_nro between 9040"
      " and 9047 order by comprobante_nro");
  std::vector<int> orders;
  sales::SelectedLines lines;
  for (int k = 0; k < 4; ++k) orders.push_back(Value(shared.at((2 * number + k) % 8).front()).integer());
  for (const int order : orders) {
    for (const int item : {1, 2}) lines.push_back(chosen(order, item, 1));
  }
  if (number % 2 == 0) std::ranges::reverse(lines);

  start([=](suite::Context& context) {
    for (int count = 0; count < rounds; ++count) {
      context.state<sales::GqDetalle>() = {lines};
      context.record<Cbtes>() = Cbtes{};
      context.handover.evento = suite::e_Items_Seleccionados;
      context.request = suite::InsertRecord;
      sales::ordenes_factura_ficha(context);
      if (context.response != suite::RequestCompleted) continue;
      const int billing = context.record<Cbtes>().id_trans;
      for (const int order : orders) sales::update_source_state(context.sql, order, {.skips_untouched = true});
      suite::tagged_vouchers(context).clear();
      suite::tagged_vouchers(context).tag(billing);
      context.record<Cbtes>() = Cbtes{};
      sales::open_invoice(context, suite::InsertRecord, 0, suite::e_Ped_Facturar);
      if (context.response == suite::RequestCompleted) sales::set_fulfilled_states(context, {billing}, false);
    }
  });
  for (int count = 1; count <= rounds; ++count) {
    save();
    user.pick("FAA");
    save();
  }
}

TEST_F(Role, ReceivesTheSharedTransfer) { confirm_the_shared_transfer(sales::transferencias_seleccionar_items); }

TEST_F(Role, DispatchesTheSharedTransfer) {
  confirm_the_shared_transfer(sales::transf_despacho_seleccionar_items,
                              [this] { user.type("?LOC:ID_USUARIO_TRANSPORTA", "1"); });
}

// Quotes and contract plans.

// Clicks the row of that voucher in the list, if it is there.
bool highlight(ScriptedUser& user, std::string_view list, const std::string& id_trans) {
  const Texts listed = user.column(list, "Transacción");
  const auto row = std::ranges::find(listed, id_trans);
  if (row == listed.end()) return false;
  user.click(list, static_cast<int>(row - listed.begin()), "Transacción");
  return true;
}

// Approves its quotes in "Presupuestos a confirmar" where they still wait, and then orders one unit of each of their
// open lines, order after order, through "Seleccionar Items" of PEDIDOS:GENERAR, until none is left or ORDERS are
// stored. Its neighbours share one quote each with it.
TEST_F(Role, ApprovesAndOrdersSharedQuotes) {
  sales::export_orders(catalogue);
  sales::export_voucher_dialogs(catalogue);
  sales::export_delivery_notes(catalogue);
  const Texts quotes = split(os::environment("QUOTES"), ',');
  const int orders = Value(os::environment("ORDERS")).integer();
  wait_for_the_start();

  start(sales::presupuestos_confirmar);
  for (const std::string& quote : quotes) {
    if (!highlight(user, "?LIST", quote)) continue;
    user.key(ui::keys::f(10));
    user.answer("&Si");
    if (user.has_message()) std::cout << "approval: " << user.answer() << std::endl;
  }
  user.press("?CLOSE");

  for (int count = 1; count <= orders; ++count) {
    start(sales::pedidos_generar);
    bool tagged = false;
    for (const std::string& quote : quotes) {
      if (!highlight(user, "?BROWSE:1", quote)) continue;
      user.press("?TAGONE");
      tagged = true;
    }
    if (!tagged) {
      user.press("?CLOSE");
      break;
    }
    user.press("?SELECCIONARITEMS");
    const int lines = static_cast<int>(user.rows("?DETALLE").size());
    if (lines == 0) {
      user.press("?CANCEL");
      user.press("?CLOSE");
      break;
    }
    for (int row = 0; row < lines; ++row) {
      user.click("?DETALLE", row);
      user.press("?BUTTON3");
      user.type("?GLO:CANTIDAD", "1");
      user.press("?OK");
    }
    user.press("?GENERARPEDIDO");
    user.fill("?CBT:OBSERVACION", concat(number, "/", count));
    user.press("?OK");
    if (!user.has_window()) continue;
    // Refused: another took what was open meanwhile.
    std::cout << "refused: " << (user.has_message() ? user.answer() : "?") << std::endl;
    user.press("?CANCEL");
    user.answer("&No");
    user.press("?CANCEL");
    user.press("?CLOSE");
  }
}

// Saves a plan of four instalments of 25 % of two TOR-10 for customer 2, at the instant that the others do.
TEST_F(Role, SavesAPlanForTheSharedCustomer) {
  start([](suite::Context& context) {
    context.request = suite::InsertRecord;
    sales::planeamiento_remitos_ficha(context);
  });
  user.pick("Ferretería del Sur");
  add_line("TOR-10", 2);
  user.type("?LOC:CANT_DIAS", "30");
  user.type("?LOC:DIA_VTO", "15");
  user.type("?LOC:CANTIDAD_CUOTAS", "4");
  user.type("?LOC:PORCENTAJE_CUOTA", "25");
  user.press("?AGREGAR_PLAN");
  user.press("?BORRAR_PLAN:2");
  wait_for_the_start();
  user.press("?OK");
  std::cout << "answer: " << (user.has_message() ? user.answer() : "saved") << std::endl;
}

// Enrols MEMBER in the payment plan of type 5 at the instant that the others do.
TEST_F(Role, EnrolsAMemberInThePaymentPlan) {
  const Rows member =
      db.rows("select razon_social from clientes where id_cliente = ?", Value(os::environment("MEMBER")).integer());
  start(sales::moratoriaclub_calcular_ficha);
  user.pick(member.at(0).at(0));
  user.pick("Plan de pagos de cuotas");
  wait_for_the_start();
  user.press("?OK");
  std::string told = user.has_message() ? user.answer() : "none";
  std::ranges::replace(told, '\n', ' ');
  std::cout << "answer: " << told << std::endl;
}

}  // namespace
}  // namespace zelvor::testing
