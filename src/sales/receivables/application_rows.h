#pragma once

#include <functional>
#include <string>
#include <vector>

#include "db/condition.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "sales/receivables/voucher_application.h"
#include "suite/data/context.h"
#include "tables/clientes_ctacte.h"

// What the application windows share: their rows, the customers they reach, the pick list of the instalment to apply
// and the locks of a save.
namespace zelvor::sales {

// One instalment in the pending list or the applied list. Amounts are in the instalment's currency unless "_mc".
struct ApplicationRow {
  Date fecha;
  Text<35> descripcion;
  int nro_cuota = 0;
  Money importe;
  int id_trans = 0;
  Text<3> id_moneda;
  Text<200> observa;
  // What was open when the list was loaded.
  Money imp_original;
  Money importe_mc;
  Rate cotizacion;
  Money imp_original_mc;
  Rate cotizacion_nueva;
  Money difcambio;
  // Of an invoice or debit note, rather than of a credit.
  bool is_debit = true;
  // What receipts that collected it at other rates left of its national value, for the application that settles its
  // whole balance to book: positive when they took more than its voucher booked.
  Money difference_left;
};

// How an application window's pending list takes its rows.
struct PendingRowsOptions {
  // A row shows its instalment's due date rather than its date.
  bool due_date = false;
  // A row's new rate starts as its voucher's, and its national amount as loaded is kept beside the one applied.
  bool keeps_its_rate = false;
};

// The instalments that `where` lets through, over the instalment (clientes_ctacte), its voucher (cbtes) and the
// voucher's type (cbtes_tipos), with what each has open and, when receipts collected part of it at other rates, the
// difference that they left; in the order of their dates.
std::vector<ApplicationRow> load_pending_rows(suite::Context& context, const db::Condition& where,
                                              PendingRowsOptions options);

// Nothing is left open of it but the exchange difference of its collection.
bool awaits_difference_only(const ApplicationRow& row);

// Applied whole without booking differences, an instalment that receipts collected in part at other rates stays
// waiting for the difference that they left, for a later application to book.
bool leaves_difference(const ApplicationRow& row, bool books_differences);

// A row's amount in national currency at its voucher's rate, rounded as its account row books it: a difference is
// taken from this, so that the instalment's part and its difference add up to what was applied, to the cent. Applied
// whole, it is less what its collections at other rates have already taken.
Money national_at_its_rate(const ApplicationRow& row);

// A row's national amount at its new rate, and what that differs from its amount at its voucher's rate.
void price_at_new_rate(ApplicationRow& row);

// Both lists are kept in the order of their dates; rows of one date keep theirs.
void sort_by_date(std::vector<ApplicationRow>& rows);

// The customer's own instalments, or with parameter "Cli_Ref_CtaCte_Agrup" also those of the customers that refer to
// it; over the column named, with its id bound.
db::Condition customers_of(suite::Context& context, std::string_view column, int id_cliente);

// CLIENTES_CTACTE:ELEGIRCONFILTRO: one instalment of those that the filter, over the instalment and its voucher's type,
// lets through. True with the whole row in `clicta`.
bool clientes_ctacte_elegirconfiltro(suite::Context& context, ClientesCtacte& clicta, const db::Condition& filter,
                                     std::string title);

// Locks every instalment of a save and its voucher, in the one order that receipts lock them too, so that two saves
// never wait for each other.
void lock_in_order(db::Sql& sql, std::vector<std::pair<int, int>> instalments);

// Commits the save. When the connection is lost at that instant, `stored` reads anew whether the save is in the books,
// asked again at the user's word while the server cannot answer, and only when it is not, or the user gives up, does
// this throw. It runs in a transaction of its own, and reads the rows that the save wrote under their locks.
void commit_application(suite::Context& context, db::Transaction& transaction, const std::function<bool()>& stored);

// Runs the procedure that parameter "SP_CBT_TIP_CAMBIAR" names, after a saved application. The application stands
// whatever it answers; a failure is only told.
void run_after_application(suite::Context& context);

}  // namespace zelvor::sales
