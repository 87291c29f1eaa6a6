#pragma once

#include <array>
#include <map>
#include <set>
#include <string>

#include "sales/voucher_rules/line_products.h"
#include "sales/voucher_rules/voucher.h"
#include "tables/centro_costos.h"

namespace zelvor::sales {

// What decides a voucher's accounting entry, apart from the voucher itself. Accounts are named by their alias; 0, or
// an alias that no account has, gives no line.
struct EntryRules {
  // The customer's debt, for the voucher's currency.
  int debtors = 0;
  // The debt goes to each product's own debtors account.
  bool debtors_by_product = false;
  // Takes what the debtors accounts leave of the total.
  int cash_concept = 0;

  int vat = 0;
  // Each rate goes to its own account instead.
  bool vat_by_rate = false;
  std::array<int, 3> vat_of_rate{};

  // The products' export accounts apply.
  bool exported = false;
  // Replaces the sales account of every product but the advance payments.
  int campaign_sales = 0;
  std::set<std::string> advance_products;
  // Every result account asks for the product's cost centre, not only those marked so.
  bool results_need_cost_centre = false;
  // For the result accounts that have no cost centre of their own.
  CentroCostos default_cost_centre;

  int balancing = 0;

  LineProducts products;
  std::map<int, suite::Account> accounts;
  // The descriptions of the products' cost centres.
  std::map<std::string, std::string> cost_centres;
};

EntryRules read_entry_rules(suite::Context& context, const Voucher& voucher);

}  // namespace zelvor::sales
