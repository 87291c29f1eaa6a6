#pragma once

#include <string>

#include "company.h"
#include "measure.h"

// A new figure is a function declared here and a line in the table of main.cpp.
namespace zelvor::bench {

// From "Aceptar" to the closed form for a credit invoice of ten lines, over inserting the same rows, without the sums
// that the triggers keep for them.
Ratio save_vs_floor(const Companies& companies);
// That save in the large company, over the same in the small one.
Ratio save_growth(const Companies& companies);
// From "Aceptar" to the closed form for a delivery note of the ten lines of a tagged order, over inserting the same
// rows.
Ratio note_vs_floor(const Companies& companies);
// That save in the large company, over the same in the small one.
Ratio note_growth(const Companies& companies);
// From "Aceptar" to the closed form for a new order of ten lines, over inserting the same rows.
Ratio order_vs_floor(const Companies& companies);
// From "Aceptar" to the closed form for a receipt in pesos of 50 dollar instalments, over inserting the same rows and
// writing the instalments as it leaves them.
Ratio exchange_receipt_vs_floor(const Companies& companies);
// From "Aceptar" to the closed form for a receipt that gives cash for a customer's cheque, over inserting the same
// rows.
Ratio value_exchange_vs_floor(const Companies& companies);
// From "Aceptar" to the closed form for a new quote of ten lines, over inserting the same rows.
Ratio quote_vs_floor(const Companies& companies);
// From "Aceptar" to the closed form for a contract plan of twelve instalments, over inserting the rows of its notes,
// its batch and its contract.
Ratio plan_vs_floor(const Companies& companies);
// The time that each line adds to building and saving an invoice from tagged delivery notes of two lines, from 330
// lines to 600, over that which each adds from 60 to 330.
Ratio lines_growth(const Companies& companies);
// The same for each note from 505 notes to 1,000, over each from 10 to 505, until each note has taken the state of its
// lines.
Ratio notes_growth(const Companies& companies);
// The time per order to generate one billing order from 1,000 tagged pending orders, over that from 100, until each
// order has taken the state of its lines.
Ratio billing_orders_growth(const Companies& companies);

// The step of browsing the invoices that grew most: its time in the large company, over the same step's in the small
// one.
Ratio browse_growth(const Companies& companies);
// The same for the browses of the orders, the delivery notes, the receipts, the quotes and the billing orders.
Ratio orders_browse_growth(const Companies& companies);
Ratio notes_browse_growth(const Companies& companies);
Ratio receipts_browse_growth(const Companies& companies);
Ratio quotes_browse_growth(const Companies& companies);
Ratio billing_orders_browse_growth(const Companies& companies);
// The same for the peak memory of a process that does nothing else.
Ratio memory_growth(const Companies& companies);
// What that process does, when the program is run with this option. It writes its peak beside the database.
inline constexpr const char* browse_alone_option = "--browse-alone";
void browse_alone(const std::string& database);

// Opening a customer's account of 10,000 instalments and 5,000 receipts, changing its tabs and moving through its
// list: the step that grew most, over the same step for an account of 100 instalments.
Ratio account_growth(const Companies& companies);
// The time that each account row adds to the total un-application of an account, from 7,575 rows to 15,000, over that
// which each adds from 150 to 7,575.
Ratio unapplication_growth(const Companies& companies);

// The time that each instalment adds to saving a credit note applied to open instalments, from 505 to 1,000, over that
// which each adds from 10 to 505.
Ratio application_growth(const Companies& companies);

// How many times as many invoices eight workstations store as two in the same time, saving vouchers of four types on
// a real server, over how many times as many vouchers eight writers of the same rows store as two, taken in turns
// with the workstations. The more, the better.
Ratio workstations_scale(const Companies& companies);

// From F8 to the closed form for a counter sale of 20 scanned items paid in cash, over inserting the same rows, without
// the sums that the triggers keep for them.
Ratio pos_sale_vs_floor(const Companies& companies);
// The time from a scan's Enter to its line in the point of sale's list, the median of 200, and the slowest of each
// sale's 20 (in turns with the lines typed after it, the median of the turns' ratios),
// over the time to type a line in the invoice form.
Ratio scan_median_vs_line(const Companies& companies);
Ratio scan_slowest_vs_line(const Companies& companies);

// Rows that the engine reads for a step, in the large company over the small one, for the customer with the most
// history: choosing the customer of a new order and opening the customer's account. For the list of pending orders to
// generate billing orders from, the time of its step that grew most once it is open (a tab, its end, its start), each
// taken in strict turns in the two companies, the small one given a full first page of pending orders.
Ratio customer_points_growth(const Companies& companies);
Ratio account_open_growth(const Companies& companies);
Ratio pending_orders_growth(const Companies& companies);
// The time to show the order's payment tab, with the customer's points, once the heaviest customer is chosen, in the
// large company over the small one as it was made.
Ratio order_payment_growth(const Companies& companies);
// What the forms of a new order, invoice, delivery note and quote show on each of their tabs after their customer is
// chosen, and opening the customer's account, for the heaviest customer and one of some ten thousand vouchers: the step
// that grew most, in the large company over the small one as it was made.
Ratio after_customer_growth(const Companies& companies);
// The account's tabs "2) Canceladas" and "3) Resumen de Cuenta" of the heaviest customer and of Corralón Norte, each
// shown once the account is open and again after a refresh: the step that grew most, taken in strict turns, in the
// large company over the small one given full first pages.
Ratio account_tabs_growth(const Companies& companies);
// The time from picking the heaviest customer in a new voucher's form until the form waits again (its branch picked
// where it has some), in the large company over the small one: in the order, quote, delivery note and invoice forms,
// and at the point of sale, which asks for the customer when a sale opens.
Ratio order_customer_growth(const Companies& companies);
Ratio quote_customer_growth(const Companies& companies);
Ratio note_customer_growth(const Companies& companies);
Ratio invoice_customer_growth(const Companies& companies);
Ratio pos_customer_growth(const Companies& companies);
// The saves of a new order, a new quote, a receipt that collects an invoice in cash and a counter sale, for the
// heaviest customer, from "Aceptar" (F8 at the counter) to the closed form, in the large company over the small one.
Ratio order_growth(const Companies& companies);
Ratio quote_growth(const Companies& companies);
Ratio receipt_growth(const Companies& companies);
Ratio pos_sale_growth(const Companies& companies);
// Updates of the invoice's header in a receipt that collects 50 of its instalments, over those in one that collects 1.
Ratio receipt_header_writes(const Companies& companies);

// The chain of a sale of ten lines in Tryton from Debian's packages (bench/tryton_chain.py), from the new order to the
// invoice paid, beside the same chain typed by a clerk in the small company, taken in turns: the processor's time of
// Tryton's steps that commit, over that of this program's four saves, each from its form's "Aceptar" to its closed
// form. Its whole chain through its client against ours from the first key, and the times, are told beside. The more,
// the better.
Ratio tryton_vs_chain(const Companies& companies);

// Generating a list from another of 100,000 products, over one INSERT ... SELECT of the same rows (and the window's
// audit closed), with what the generation wrote against those.
Ratio prices_vs_floor(const Companies& companies);

}  // namespace zelvor::bench
