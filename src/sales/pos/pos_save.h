#pragma once

#include "sales/voucher_rules/line_products.h"
#include "sales/voucher_rules/voucher.h"
#include "tables/clientes.h"

namespace zelvor::sales {

struct SaleSaveOptions {
  // The sale is stored voided and without a number, for a later process to issue.
  bool unnumbered = false;
  // The number is the type's next, whatever the header holds: F9 chose the type just now.
  bool number_from_counter = false;
  // It is printed after the commit.
  bool printed = false;
  // The products of the lines as the sale's checks read them, which its amounts and entry went by: the lines are
  // completed from them, and only the products of lines added since are read.
  const LineProducts* products = nullptr;
  // The customer as the form took it, whose cash concept a cash sale's movement goes by.
  const Clientes* customer = nullptr;
};

// Stores a counter sale that has passed its checks: a new one when it has no id yet.
//
// All or nothing, as every save: a failure throws Error and leaves `sale` to be saved again. After the commit `sale`
// is what was stored. A new sale has its state (the type's own when it is printed, voided and unnumbered when the
// printing numbers it, fulfilled when it is paid in cash and not printed, and otherwise the type's own or pending),
// its number from the type's counter, which has advanced once, the seller of the user where the company wants that, its
// instalments or its cash movement, and its payment values under its own id.
void save_sale(suite::Context& context, Voucher& sale, const SaleSaveOptions& options = {});

// The components of the lines that are priced through their parts (net price 0), with the quantity that the sale
// takes of each, to be moved out of the stock by a voucher of their own.
struct Component {
  std::string id_producto;
  Decimal cantidad;

  bool operator==(const Component&) const = default;
};
std::vector<Component> components_to_move(db::Sql& sql, const Voucher& sale);

}  // namespace zelvor::sales
