#pragma once

#include <string>
#include <vector>

#include "runtime/decimal.h"
#include "suite/data/constants.h"
#include "suite/data/context.h"

// Vouchers on a customer's account, made as the program makes them, for tests that work on the account.
namespace zelvor::testing {

struct InvoiceOnAccount {
  std::string type = "FAA";
  std::string currency = "PES";
  int days_ago = 5;
  int state = suite::Est_Cbte_Pendiente;
  int id_cliente = 2;
};

// Two screws sold on account, due in these instalments, a month apart. A credit note's instalments are negative.
int add_invoice(suite::Context& context, const std::vector<Decimal>& instalments, const InvoiceOnAccount& invoice = {});

// A receipt in cash that collects these amounts of the customer's open debts in its currency, in their order.
int collect(suite::Context& context, const std::vector<Decimal>& amounts, int id_cliente = 2,
            const std::string& currency = "PES", const Decimal& rate = 1);

// A receipt of customer 2 in cash that collects nothing: all of it is on account.
int pay_on_account(suite::Context& context, const Decimal& amount, const std::string& currency = "PES",
                   const Decimal& rate = 1);

// The club's monthly fee, product CUOTA-SOC of 1 000.00 and VAT, named by "Prod_Cuota_Social"; and contract type 5,
// "Plan de pagos de cuotas", a payment plan of at least two owed fees, in three instalments, with 10 % off.
void add_fee_payment_plan(suite::Context& context, bool first_payment_at_once = false);
// A fee of 1 210.00 that the customer owes.
int add_fee(suite::Context& context, int id_cliente = 2);

}  // namespace zelvor::testing
