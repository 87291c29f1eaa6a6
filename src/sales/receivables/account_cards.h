#pragma once

#include <map>
#include <set>
#include <string>

#include "runtime/date.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// The card columns of the pending list.
struct VoucherCard {
  std::string id;
  std::string description;
};

// The card that pays each voucher: that of its contract, or else of its customer, when it has a contract; its own
// otherwise.
std::map<int, VoucherCard> cards_of(suite::Context& context, const std::set<int>& transactions);

// The date of the last automatic-debit batch that carried each voucher, unless it is older than the days of
// parameter "Cant_D_Val_Pres_Tar".
std::map<int, Date> last_batches(suite::Context& context, const std::set<int>& transactions);

}  // namespace zelvor::sales
