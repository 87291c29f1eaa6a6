#pragma once

#include <string>
#include <vector>

#include "sales/voucher_dialogs/selected_lines.h"
#include "suite/data/context.h"
#include "suite/sales_services/receipt.h"
#include "workstation_role.h"

namespace zelvor::testing {

// A workstation of its own process, on the company of the test that started it, and each kind of work that it can do
// there. A piece of work that ends in a save fills the voucher in up to "Aceptar" and leaves the pressing to its
// caller; the forms open on the procedure's thread, given by the functions that take a Context.
class Desk : public WorkstationRole {
 protected:
  Desk();

  // Of the eight vouchers of that type numbered from FIRST, four in turn, round the eight: each is shared by two of
  // four workstations, with the next and the one before; this one is the seat-th of those four, by default its number.
  // Them, and one unit of each of their two lines.
  struct Sources {
    std::vector<int> vouchers;
    sales::SelectedLines lines;
  };
  Sources shared_sources(std::string_view type, int first = 9040, int seat = 0);

  // An invoice of those lines, from their orders or notes.
  static void open_invoice_of(suite::Context& context, const sales::SelectedLines& lines);
  void fill_in_invoice(std::string_view observation);

  // A delivery note of that order, which gives one unit of each of its lines.
  static void open_note_of(suite::Context& context, int order);
  void fill_in_note(std::string_view observation);

  // A billing order of one unit of each of those lines, and then the invoice of it whole. The orders take their states
  // after the first save, and the billing order after the second. Two saves: "Aceptar" of the billing order, then the
  // type and "Aceptar" of the invoice.
  static void generate_and_invoice(suite::Context& context, const std::vector<int>& orders,
                                   const sales::SelectedLines& lines);

  // An invoice of the lines of that note chosen in "Seleccionar Items": that quantity of its first, or every line
  // whole with "Marcar Todos" when none is given. Up to "Aceptar" of the invoice.
  void fill_in_invoice_of_chosen_lines(int note, std::string_view quantity);

  // The notes drawn on by the invoice just stored, if it was, take their states.
  static void close_invoiced_notes(suite::Context& context, const std::vector<int>& notes);

  // At the point of sale, which stays open: one motor by barcode and button, in cash, up to "Aceptar".
  void ring_up_sale(std::string_view observation);

  // A receipt in cash of all that the customer owes now; saved on a procedure thread, whose questions the clerk
  // answers, it answers "collected", or why not.
  suite::Receipt receipt_of_open_debts(int customer);
  std::string collect(const suite::Receipt& receipt);

  // The customer's credit note applied to every debt that the window offers, up to "Aceptar".
  void fill_in_application(int customer, std::string_view credit);

  // Approves in "Presupuestos a confirmar" those quotes that still wait; tells what a refusal said.
  void approve_quotes(const Texts& quotes);
  // An order of one unit of each open line of those quotes, through "Seleccionar Items" of PEDIDOS:GENERAR, up to
  // "Aceptar" of the order. Answers false, with no window open, when none of them has anything open.
  bool fill_in_order_of_quotes(const Texts& quotes, std::string_view observation);
  // After "Aceptar" of such an order: whether it was stored. When it was refused, the windows are closed.
  bool order_of_quotes_was_stored();

  // A new list of prices, that of the origin times the coefficient, by "Generar una lista desde otra". Answers what
  // the process said at its end.
  std::string generate_price_list(int origin, int destination, std::string_view coefficient);
};

}  // namespace zelvor::testing
