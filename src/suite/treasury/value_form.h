#pragma once

#include "suite/treasury/payment_values.h"

namespace zelvor::suite {

class Context;

enum class ProposedMeans { cash, card };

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
};

// VALORES:FICHA: asks for one payment value and appends it. It stores nothing, and answers false when cancelled.
bool valores_ficha(Context& context, PaymentValues& values, const ValueProposal& proposal);

}  // namespace zelvor::suite
