/*
 * Drives the sales windows as a clerk would and calls some sales services directly. Two kinds of
 * function work together: those that take a Context run inside a procedure and open the forms,
 * while the others play the clerk through the scripted user and fill in what those forms show.
 * They meet in the context's state, tagged vouchers, record and response, which one step leaves
 * for the next. So the order matters: selections and tags go in before a form opens, and its
 * response is read before another form replaces it.
 */
#include "desk.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "runtime/concat.h"
#include "runtime/os.h"
#include "sales/billing_orders/billing_order_form.h"
#include "sales/delivery_notes/delivery_note_form.h"
#include "sales/delivery_notes/exports.h"
#include "sales/delivery_notes/item_selection.h"
#include "sales/delivery_notes/note_invoicing.h"
#include "sales/invoice_form/invoice_form.h"
#include "sales/orders/exports.h"
#include "sales/orders/order_fulfilment.h"
#include "sales/price_lists/exports.h"
#include "sales/quotes/quote_approval.h"
#include "sales/quotes/quotes_to_orders.h"
#include "sales/receivables/credit_application.h"
#include "sales/voucher_dialogs/exports.h"
#include "sales/voucher_rules/source_states.h"
#include "suite/data/tags.h"
#include "suite/sales_services/receipt.h"
#include "suite/sales_services/save_receipt.h"

namespace zelvor::testing {
namespace {

// Clicks the row of that voucher in the list, if it is there.
bool highlight(ScriptedUser& user, std::string_view list, const std::string& id_trans) {
  const Texts listed = user.column(list, "Transacción");
  // The column's order is the list's order, so the index found here, counted from 0, is also the
  // row to click.
  const auto row = std::ranges::find(listed, id_trans);
  if (row == listed.end()) return false;
  user.click(list, static_cast<int>(row - listed.begin()), "Transacción");
  return true;
}

}  // namespace

// As part of the fixture's constructor this runs before the body of a role, which therefore finds
// the catalogue filled.
Desk::Desk() {
  sales::export_orders(catalogue);
  sales::export_voucher_dialogs(catalogue);
  sales::export_delivery_notes(catalogue);
  sales::export_price_lists(catalogue);
}

Desk::Sources Desk::shared_sources(std::string_view type, int first, int seat) {
  // Zero means that no seat was given, so seats count from 1.
  if (seat == 0) seat = number;
  const db::Rows shared = db.sql.rows(
      "select id_trans from cbtes where id_tipo_cbte = ? and comprobante_nro between ? and ? order by comprobante_nro",
      type, first, first + 7);
  Sources sources;
  // Seat 1 takes indices 2 to 5, seat 2 takes 4 to 7, seat 3 takes 6, 7, 0, 1 and seat 4 takes 0
  // to 3: neighbours overlap by two. The indices reach 7, so all eight vouchers must exist.
  for (int k = 0; k < 4; ++k) sources.vouchers.push_back(shared.at((2 * seat + k) % 8).front().integer());
  for (const int source : sources.vouchers) {
    for (const int item : {1, 2}) sources.lines.push_back(chosen(source, item, 1));
  }
  // Were lines locked in the order of the form, half of the workstations would deadlock with the other half.
  if (seat % 2 == 0) std::ranges::reverse(sources.lines);
  // Four vouchers and eight lines; the reversal touches the lines alone, and the vouchers keep the
  // order in which they were drawn.
  return sources;
}

void Desk::open_invoice_of(suite::Context& context, const sales::SelectedLines& lines) {
  // The selection travels in the context's state and not as an argument, so it must be set before
  // the form opens.
  context.state<sales::GqDetalle>() = {lines};
  sales::open_invoice(context, suite::InsertRecord, 0, suite::e_Items_Seleccionados);
}

void Desk::fill_in_invoice(std::string_view observation) {
  user.pick("FAA");
  // An empty observation leaves the field as the form filled it.
  if (!observation.empty()) user.fill("?CBT:OBSERVACION", observation);
}

void Desk::fill_in_invoice_of_chosen_lines(int note, std::string_view quantity) {
  suite::tagged_vouchers(context()).tag(note);
  start(sales::remitos_seleccionar_items);
  if (quantity.empty()) {
    user.press("?BUTTON4");
  } else {
    // With a quantity, just the first line is marked; the others stay out of the invoice.
    user.click("?DETALLE", 0);
    user.press("?BUTTON3");
    user.type("?GLO:CANTIDAD", quantity);
    user.press("?OK");
  }
  user.press("?FACTURAR");
  user.pick("FAA");
}

void Desk::open_note_of(suite::Context& context, int order) {
  suite::tagged_vouchers(context).tag(order);
  context.request = suite::InsertRecord;
  context.handover.evento = suite::e_Ped_Remitir;
  sales::remitos_ficha(context);
}

void Desk::fill_in_note(std::string_view observation) {
  // The rows are counted anew on each pass, as the list is touched by every change of an item.
  for (int row = 0; row < std::ssize(user.rows("?CHILDLIST")); ++row) {
    user.click("?CHILDLIST", row);
    user.press("?CAMBIARITEM");
    user.type("?CBTI:CANTIDAD", "1");
    user.press("?OK");
  }
  user.fill("?CBT:OBSERVACION", observation);
}

void Desk::generate_and_invoice(suite::Context& context, const std::vector<int>& orders,
                                const sales::SelectedLines& lines) {
  context.state<sales::GqDetalle>() = {lines};
  context.record<Cbtes>() = Cbtes{};
  context.handover.evento = suite::e_Items_Seleccionados;
  context.request = suite::InsertRecord;
  sales::ordenes_factura_ficha(context);
  // Without a stored billing order there is nothing to invoice, and the orders' states stay as
  // they were.
  if (context.response != suite::RequestCompleted) return;
  // Taken now because the record is blanked below, before the invoice opens.
  const int billing = context.record<Cbtes>().id_trans;
  for (const int order : orders) sales::update_source_state(context.sql, order, {.skips_untouched = true});
  // The earlier tags go first, so that the billing order is the one voucher tagged for the
  // invoice.
  suite::tagged_vouchers(context).clear();
  suite::tagged_vouchers(context).tag(billing);
  context.record<Cbtes>() = Cbtes{};
  sales::open_invoice(context, suite::InsertRecord, 0, suite::e_Ped_Facturar);
  if (context.response == suite::RequestCompleted) sales::set_fulfilled_states(context, {billing}, false);
}

// Reads the response and the record that the invoice form left in this same context, so it must
// follow that form directly, with no other form between.
void Desk::close_invoiced_notes(suite::Context& context, const std::vector<int>& notes) {
  if (context.response == suite::RequestCompleted) {
    sales::set_invoiced_note_states(context, notes, context.record<Cbtes>().id_trans);
  }
}

void Desk::ring_up_sale(std::string_view observation) {
  user.scan("2000000000015");
  user.press("?BPOS:1");
  user.fill("?CBT:OBSERVACION", observation);
  user.key(ui::keys::f(8));
}

suite::Receipt Desk::receipt_of_open_debts(int customer) {
  suite::Receipt receipt{.cbt = {.id_tipo_cbte = "REC",
                                 .id_sucursal = 1,
                                 .fecha_d = today(),
                                 .id_cliente = customer,
                                 .id_moneda = "PES",
                                 .cotizacion = 1},
                         .debts = suite::open_debts(context().sql, customer, "MAY"),
                         .id_periodo_caja = 1};
  Decimal total;
  // Each debt is collected whole and a single cash value covers the sum: balances of 100 and 250
  // give one value of 350. At a rate of 1, the amount in national currency is the same.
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
  return receipt;
}

std::string Desk::collect(const suite::Receipt& receipt) {
  // On a procedure thread, as a form saves it, so that the clerk can answer what the save asks: a connection lost at
  // its commit leaves it unknown whether the receipt was stored, and the clerk asks again once the server is back.
  const auto outcome = std::make_shared<std::string>();
  start([receipt, outcome](suite::Context& context) {
    try {
      suite::save_receipt(context, receipt);
      *outcome = "collected";
    } catch (const Error& error) {
      *outcome = error.what();
    }
  });
  while (user.has_message()) {
    if (user.message().find("todavía no se sabe") == std::string::npos) {
      const std::string said = user.answer();
      // A message's text counts only while the procedure has written no result; a result written
      // later replaces it.
      if (outcome->empty()) *outcome = said;
      continue;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    user.answer("Reintentar");
  }
  return *outcome;
}

void Desk::fill_in_application(int customer, std::string_view credit) {
  start(sales::nc_zelvor_aplicar);
  user.type("?CBT:ID_CLIENTE", std::to_string(customer));
  user.pick(credit);
  // Row 0 is taken again and again, so the loop relies on each applied debt leaving the list.
  while (!user.rows("?QP:PROV_CTACTE").empty()) {
    // A credit in pesos asks for no rate.
    user.double_click("?QP:PROV_CTACTE", 0);
  }
}

void Desk::approve_quotes(const Texts& quotes) {
  start(sales::presupuestos_confirmar);
  for (const std::string& quote : quotes) {
    // A quote that is no longer listed is passed over, which makes it harmless when a neighbour
    // approved it first.
    if (!highlight(user, "?LIST", quote)) continue;
    user.key(ui::keys::f(10));
    user.answer("&Si");
    if (user.has_message()) std::cout << "approval: " << user.answer() << std::endl;
  }
  user.press("?CLOSE");
}

bool Desk::fill_in_order_of_quotes(const Texts& quotes, std::string_view observation) {
  start(sales::pedidos_generar);
  bool tagged = false;
  for (const std::string& quote : quotes) {
    if (!highlight(user, "?BROWSE:1", quote)) continue;
    user.press("?TAGONE");
    tagged = true;
  }
  if (!tagged) {
    user.press("?CLOSE");
    return false;
  }
  user.press("?SELECCIONARITEMS");
  // Counted once, before any quantity is typed; zero means that the tagged quotes have nothing
  // open.
  const int lines = static_cast<int>(user.rows("?DETALLE").size());
  if (lines == 0) {
    // Two windows are open here, the selection over the browse, and they are closed from the top
    // down.
    user.press("?CANCEL");
    user.press("?CLOSE");
    return false;
  }
  for (int row = 0; row < lines; ++row) {
    user.click("?DETALLE", row);
    user.press("?BUTTON3");
    user.type("?GLO:CANTIDAD", "1");
    user.press("?OK");
  }
  user.press("?GENERARPEDIDO");
  user.fill("?CBT:OBSERVACION", observation);
  return true;
}

bool Desk::order_of_quotes_was_stored() {
  // To be asked after "Aceptar" was pressed: a stored order leaves no window behind, so any window
  // still there means a refusal.
  if (!user.has_window()) return true;
  // Refused: another took what was open meanwhile.
  std::cout << "refused: " << (user.has_message() ? user.answer() : "?") << std::endl;
  user.press("?CANCEL");
  user.answer("&No");
  user.press("?CANCEL");
  user.press("?CLOSE");
  return false;
}

std::string Desk::generate_price_list(int origin, int destination, std::string_view coefficient) {
  open("PRECIOS:GENERAR");
  user.type("?LOC:PRECIO_ORIGEN", std::to_string(origin));
  user.type("?LOC:PRECIO_DESTINO", std::to_string(destination));
  user.type("?LOC:COEFICIENTE", coefficient);
  user.press("?PAUSE");
  // The process's own window may stay in front while it works, so the wait ends when a message is
  // in front or no window is left.
  user.wait_until([this] {
    const auto window = user.screen.front_window();
    return !window || window->is_message;
  });
  // A message takes precedence over the response: its text is returned even if the request was
  // completed.
  if (user.has_message()) return user.answer();
  return response() == suite::RequestCompleted ? "generated" : "cancelled";
}

}  // namespace zelvor::testing
