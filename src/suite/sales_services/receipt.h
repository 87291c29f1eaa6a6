#pragma once

#include <string_view>
#include <vector>

#include "suite/treasury/payment_values.h"
#include "tables/cbtes.h"
#include "tables/clientes_ctacte.h"

// A receipt being entered, as a plain value.
namespace zelvor::suite {

// An open instalment, as it stood when it was read.
struct Debt : ClientesCtacte {
  // What the receipt collects of it, in the instalment's currency.
  Money collected;
};

struct Receipt {
  // Type, branch, date, customer, collector, currency, rate and observation. With number 0 it takes the counter's.
  Cbtes cbt;
  // Those that it collects are all in the receipt's currency.
  std::vector<Debt> debts;
  PaymentValues values;
  int id_periodo_caja = 0;

  // In the receipt's currency.
  Decimal collected() const;
  // What the values lack to cover that, in national currency; negative when they exceed it.
  Decimal shortfall() const;
  // The excess, in the receipt's currency: it stays in the account as a credit.
  Money on_account() const;

  // Shares out what the values are worth over the debts in the receipt's currency, in their order.
  void collect_in_order();

 private:
  // The values in the receipt's own currency and at its rate count at face value, so no rounding can make them short.
  // The rest count in national currency.
  struct Paid {
    Decimal at_face_value;
    Decimal national;
  };
  Paid paid() const;
};

class Context;

// The active types that a clerk may take a receipt of. Applications and exchange differences count as receipts too,
// but nobody types them.
Condition typed_receipt_types(Context& context);

// What the customer owes to a business unit, the first to fall due first. A blank unit does not restrict.
std::vector<Debt> open_debts(db::Sql& sql, int id_cliente, std::string_view id_unid_negocio);

}  // namespace zelvor::suite
