#pragma once

#include "sales/receivables/account_lists.h"

namespace zelvor::sales {

// Interest rows for the pending instalments that carry interest, at the rate of parameter "Tasa_Int_Ctacte"
// (percent a month) from the due date to today. Answers the rows to append.
ListedRows interest_rows(suite::Context& context, const ListedRows& pending, Money& saldo);

}  // namespace zelvor::sales
