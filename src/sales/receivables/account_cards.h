#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// The card columns of the pending list.
struct VoucherCard {
  std::string id;
  std::string description;
};

// What a voucher's header says of who pays it, as the list has already read it.
struct VoucherPayer {
  int id_trans = 0;
  int id_contrato = 0;
  int id_cliente = 0;
  std::string id_tarjeta;
};

// The card that pays each voucher: that of its contract, or else of its customer, when it has a contract; its own
// otherwise. The contracts, customers and cards named are read once each, however many vouchers name them.
std::map<int, VoucherCard> cards_of(suite::Context& context, const std::vector<VoucherPayer>& vouchers);

// Those of the transactions that rows of the table name in its column id_trans, looked for by that column's index
// alone: a page's statement that joins other tables to a list of keys costs the engine some milliseconds to plan, which
// the pages whose rows name none need not pay.
std::set<int> named_in(suite::Context& context, std::string_view table, const std::set<int>& transactions);

// The date of the last automatic-debit batch that carried each voucher, unless it is older than the days of
// parameter "Cant_D_Val_Pres_Tar".
std::map<int, Date> last_batches(suite::Context& context, const std::set<int>& transactions);

}  // namespace zelvor::sales
