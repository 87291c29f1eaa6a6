#pragma once

#include <string>
#include <vector>

#include "suite/treasury/payment_values.h"
#include "ui/control.h"

namespace zelvor::suite {

class Context;

enum class ProposedMeans { cash, card };

// What the form offers to choose from: a form that asks for values often reads them beforehand, and keeps them.
struct ValueChoices {
  // An adjustment is never typed; financing and coupons only pay for a sale.
  std::vector<ui::Choice> kinds;
  std::vector<ui::Choice> currencies;
  std::vector<ui::Choice> cards;
  std::vector<ui::Choice> plans;
  std::vector<ui::Choice> coupons;
};
ValueChoices read_value_choices(db::Sql& sql, bool pays_a_sale = true);

struct ValueProposal {
  // 0 for none.
  int id_periodo_caja = 0;
  // In national currency. It may be 0 or negative.
  Money importe;
  ProposedMeans means = ProposedMeans::cash;
  // Financing and coupons pay for a sale, whose save acts on them; they cannot settle a debt.
  bool pays_a_sale = true;
  // What the sale adds for being paid by card or plan, part of `importe`: the card's dialog shows it and may change
  // it, and the amount that it proposes follows. Null where the means adds nothing.
  Money* surcharge = nullptr;
  // Read when the form opens where none are given; they must be those of `pays_a_sale`.
  const ValueChoices* choices = nullptr;
  // The name of the cash register of `id_periodo_caja`, read when the form opens where none is given.
  const std::string* till = nullptr;
};

// VALORES:FICHA: asks for one payment value and appends it. It stores nothing, and answers false when cancelled.
bool valores_ficha(Context& context, PaymentValues& values, const ValueProposal& proposal);

}  // namespace zelvor::suite
