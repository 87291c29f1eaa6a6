#pragma once

#include <string>
#include <vector>

#include "suite/data/customer_account.h"
#include "suite/sales_reports/account_rows.h"

namespace zelvor::suite {

class Context;

struct StatementRequest {
  int id_cliente = 0;
  Date desde;
  Date hasta;
  std::string units;
  bool cash_sales = false;
};

struct Statement {
  AccountRows rows;
  Money saldo_anterior;
  Money total_saldo;
  Money total_debe;
  Money total_haber;
  // Of the range: what was invoiced and what was collected, in national currency.
  Money facturado;
  Money cobrado;
};

// CARGAR_COMP_SALDO_CLI: the customer's account entries of the range, in date order, with the balance before it and
// after each. Cash sales, when asked, come as the sale and its payment, which leave the balance as it was.
Statement cargar_comp_saldo_cli(Context& context, const StatementRequest& request);

// A cash sale of the range and its payment, two rows that leave the balance as it was.
AccountRows cash_sale_rows(Context& context, const StatementRequest& request);

// CTACTE_CLIENTES:RPT: the rows of one of the account lists, as printed. Kind 1 pending, 2 cancelled, 3 statement.
void ctacte_clientes_rpt(Context& context, const AccountRows& rows, int id_cliente, int kind, Date desde = {},
                         Date hasta = {});

// RESCTA_CLI_NOTIF:RPT: a notice to the customer of what is open on the account, due and still to fall due.
void rescta_cli_notif_rpt(Context& context, int id_cliente);

}  // namespace zelvor::suite
