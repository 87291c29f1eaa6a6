#pragma once

#include <string>

#include "suite/data/context.h"
#include "suite/sales_reports/account_rows.h"

namespace zelvor::sales {

using suite::AccountRow;
using suite::AccountRows;

// Which part of a customer's account the lists show.
struct AccountScope {
  int id_cliente = 0;
  // The grouped account: the customer and those that refer to it.
  bool grouped = false;
  // One unit, or a parenthesised list of them; empty for all.
  std::string units;
  std::string national;
  // 'C' by the voucher's date, anything else by the due date.
  char orden = 'V';
  Date desde;
  Date hasta;
  bool cash_sales = false;
};

struct ListTotals {
  Money debe;
  Money haber;
  Money saldo;
};

// Open instalments, each followed by what has been applied to it.
struct PendingList {
  AccountRows rows;
  ListTotals totals;
};
PendingList load_pending(suite::Context& context, const AccountScope& scope);

// Instalments settled within the range, each followed by what settled it, then the cash sales when asked.
struct CancelledList {
  AccountRows rows;
  ListTotals totals;
};
CancelledList load_cancelled(suite::Context& context, const AccountScope& scope);

// The lists' own-currency columns become amounts in `target`, with their running balances and the rate noted in the
// observation. A row in the target currency converts its own amounts; any other, its national ones.
enum class Running { by_balance, by_movement };
Fixed<9, 4> convert_rows(suite::Context& context, AccountRows& rows, std::string_view target, Running running,
                         const Decimal& opening = 0, Date opening_date = {});

// Interest rows for the pending instalments that carry interest, at the rate of parameter "Tasa_Interes_Mensual"
// (percent a month) from the due date to today. Answers the rows to append.
AccountRows interest_rows(suite::Context& context, const AccountRows& pending, Money& saldo);

}  // namespace zelvor::sales
