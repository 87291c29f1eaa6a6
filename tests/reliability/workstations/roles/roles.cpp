// What a workstation does in a process of its own. A test starts one with start_workstation("NameOfTheRole"); whatever
// would fail a test here fails that one.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "desk.h"
#include "runtime/concat.h"
#include "runtime/os.h"
#include "sales/contracts/moratorium.h"
#include "sales/contracts/plan_form.h"
#include "sales/orders/order_form.h"
#include "sales/pos/pos_form.h"
#include "sales/transfers/item_selection.h"
#include "suite/data/tags.h"

namespace zelvor::testing {
namespace {

class Role : public Desk {
 protected:
  // One of each line of the company's first voucher, an order.
  sales::SelectedLines shared_lines() { return {chosen(1, 1, 1), chosen(1, 2, 1)}; }

  // Answers every message, "Reintentar" where it is offered, a moment after it came; true when one said that
  // something is stored.
  bool answer_through_stops() {
    bool told_stored = false;
    while (user.has_message()) {
      const std::string text = user.message();
      // Nothing is refused for its content, nor for the settings: whatever fails, fails because the server stopped.
      for (const std::string_view untrue : {"rechazó la operación", "Revise la configuración."}) {
        EXPECT_EQ(text.find(untrue), std::string::npos) << text;
      }
      told_stored |= text.find("quedó guardad") != std::string::npos && text.find("no se sabe") == std::string::npos;
      const auto& controls = user.window().controls;
      if (std::ranges::any_of(controls,
                              [](const ui::ControlState& control) { return control.look.label == "&Reintentar"; })) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        user.answer("Reintentar");
      } else {
        user.answer();
      }
    }
    return told_stored;
  }

  // Read again once the server is back.
  int stored_sales_of(const std::string& observation) {
    while (true) {
      try {
        return Value(db.rows("select count(*) from cbtes where observacion = ?", observation).at(0).at(0)).integer();
      } catch (const db::DatabaseError&) {
        db.sql.disconnect();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  }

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
  fill_in_application(2, os::environment("CREDIT"));
  wait_for_the_start();
  user.press("?OK");
  std::cout << "answer: " << (user.has_message() ? user.answer() : "applied") << std::endl;
}

// Collects in cash all that the customer owes, with the others.
TEST_F(Role, CollectsTheOpenDebts) {
  const suite::Receipt receipt = receipt_of_open_debts(2);
  wait_for_the_start();
  std::cout << "answer: " << collect(receipt) << std::endl;
}

TEST_F(Role, InvoicesTheSharedOrder) {
  const int invoices = Value(os::environment("INVOICES")).integer();
  sales::SelectedLines lines = shared_lines();
  // Were lines locked in the order of the form, half of the workstations would deadlock with the other half.
  if (number % 2 == 0) std::ranges::reverse(lines);

  // On one thread and connection, as from a browse that stays open.
  start([=](suite::Context& context) {
    for (int count = 0; count < invoices; ++count) open_invoice_of(context, lines);
  });
  for (int count = 1; count <= invoices; ++count) {
    fill_in_invoice(concat(number, "/", count));
    save();
  }
}

// Delivers one unit of each line of the order, note after note.
TEST_F(Role, DeliversTheSharedOrder) {
  const int notes = Value(os::environment("NOTES")).integer();
  start([=](suite::Context& context) {
    for (int count = 0; count < notes; ++count) open_note_of(context, 1);
  });
  for (int count = 1; count <= notes; ++count) {
    fill_in_note(concat(number, "/", count));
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
    ring_up_sale(concat(number, "/", count));
    user.press("?OK");
  }
  user.press("?CANCEL");
}

// The same, while the server stops and starts again now and then: at least SALES sales, and on until the file
// $TMPDIR/day-over is there. Whatever the counter says is answered, Reintentar where it is offered; a sale that it says
// is stored is never rung up again, and one that it does not say so of is accepted again, until the next sale opens. No
// window may close meanwhile, and each sale must be stored once.
TEST_F(Role, SellsAtTheCounterThroughStops) {
  db.allow_failures();
  const int sales = Value(os::environment("SALES")).integer();
  const std::string day_over = os::environment("TMPDIR") + "/day-over";
  application().glo.id_periodo_caja.set(1);
  start(sales::facturas_ficha_pos);
  answer_through_stops();
  for (int count = 1; count <= sales || !os::file_exists(day_over); ++count) {
    const std::string observation = concat(number, "/", count);
    SCOPED_TRACE(observation);
    for (int attempt = 0; user.has_window() && user.rows("?ITEMSPOS").empty(); ++attempt) {
      ASSERT_LT(attempt, 10'000);
      user.scan("2000000000015");
      ASSERT_FALSE(answer_through_stops()) << "A scan said that a sale was stored";
    }
    ASSERT_TRUE(user.has_window());
    user.fill("?CBT:OBSERVACION", observation);
    bool told_stored = false;
    for (int attempt = 0;; ++attempt) {
      ASSERT_LT(attempt, 10'000);
      ASSERT_TRUE(user.has_window()) << "The counter closed by itself";
      if (!user.title().starts_with("Ficha de Factura")) {
        user.press("?OK");
      } else if (user.rows("?ITEMSPOS").empty()) {
        break;
      } else {
        ASSERT_FALSE(told_stored) << "Told that the sale is stored, and it is still on the screen";
        user.key(ui::keys::f(8));
      }
      told_stored |= answer_through_stops();
    }
    EXPECT_EQ(stored_sales_of(observation), 1);
  }
  user.press("?CANCEL");
  answer_through_stops();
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

// Of the delivery notes, one unit of each of their lines goes into each invoice, and then the notes drawn on take their
// state, as the window of pending notes does.
TEST_F(Role, InvoicesTaggedNotes) {
  const int invoices = Value(os::environment("INVOICES")).integer();
  const Sources notes = shared_sources("REM");
  start([=](suite::Context& context) {
    for (int count = 0; count < invoices; ++count) {
      open_invoice_of(context, notes.lines);
      close_invoiced_notes(context, notes.vouchers);
    }
  });
  for (int count = 1; count <= invoices; ++count) {
    fill_in_invoice("");
    save();
  }
}

// Invoices QUANTITY of the line of NOTE, or the whole note when none is given, as chosen in "Seleccionar Items", and
// accepts at the instant that the others do.
TEST_F(Role, InvoicesChosenLinesOfTheSharedNote) {
  fill_in_invoice_of_chosen_lines(Value(os::environment("NOTE")).integer(), os::environment("QUANTITY"));
  wait_for_the_start();
  user.press("?OK");
  std::cout << "answer: " << (user.has_message() ? user.answer() : "saved") << std::endl;
}

// Of the orders, as with the notes above. Each billing order takes one unit of each of their lines, the orders then
// take their states, and the billing order is invoiced whole.
TEST_F(Role, GeneratesAndInvoicesBillingOrders) {
  const int rounds = Value(os::environment("ROUNDS")).integer();
  const Sources orders = shared_sources("PED");
  start([=](suite::Context& context) {
    for (int count = 0; count < rounds; ++count) generate_and_invoice(context, orders.vouchers, orders.lines);
  });
  for (int count = 1; count <= rounds; ++count) {
    save();
    fill_in_invoice("");
    save();
  }
}

TEST_F(Role, ReceivesTheSharedTransfer) { confirm_the_shared_transfer(sales::transferencias_seleccionar_items); }

TEST_F(Role, DispatchesTheSharedTransfer) {
  confirm_the_shared_transfer(sales::transf_despacho_seleccionar_items,
                              [this] { user.type("?LOC:ID_USUARIO_TRANSPORTA", "1"); });
}

// Approves its quotes in "Presupuestos a confirmar" where they still wait, and then orders one unit of each of their
// open lines, order after order, until none is left or ORDERS are stored. Its neighbours share one quote each with it.
TEST_F(Role, ApprovesAndOrdersSharedQuotes) {
  const Texts quotes = split(os::environment("QUOTES"), ',');
  const int orders = Value(os::environment("ORDERS")).integer();
  wait_for_the_start();
  approve_quotes(quotes);
  for (int count = 1; count <= orders; ++count) {
    if (!fill_in_order_of_quotes(quotes, concat(number, "/", count))) break;
    user.press("?OK");
    order_of_quotes_was_stored();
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
