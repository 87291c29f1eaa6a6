#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "sales/voucher_rules/line_products.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/accounting/accounts.h"
#include "tables/centro_costos.h"
#include "tables/clientes.h"
#include "tables/crm_campanias.h"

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

// The rows that the entry rules are read from (the customer, the accounts, cost centres, concepts and campaigns), kept
// for the life of a form, so that building its entry reads only what the voucher names anew. They are the suite's
// setup, which no window of the module changes; a form takes them as it takes its customer and type, once.
class KeptEntryRules {
 public:
  // With the products of the lines as the caller has just read them; those of lines added since are read. Without
  // them, every product is read.
  EntryRules rules(suite::Context& context, const Voucher& voucher, const LineProducts* products = nullptr);
  // Reads ahead what the voucher names and is not kept yet, for the form's idle work: the save then finds it at hand.
  void prepare(suite::Context& context, const Voucher& voucher);
  // Of the voucher's VAT category.
  bool charges_vat(db::Sql& sql, const Cbtes& cbt);

 private:
  std::map<int, Clientes> customers_;
  std::map<int, int> concept_aliases_;
  std::map<int, CrmCampanias> campaigns_;
  std::map<int, Text<10>> branch_cost_centres_;
  std::map<std::string, CentroCostos> cost_centres_;
  std::map<int, std::optional<suite::Account>> accounts_;
  std::map<std::string, bool> vat_categories_;
  // Only to know ahead which accounts the products name.
  LineProducts seen_products_;
};

}  // namespace zelvor::sales
