#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sales/voucher_rules/line_products.h"
#include "sales/voucher_rules/voucher.h"
#include "tables/clientes_reten.h"

namespace zelvor::sales {

// Where the order's perceptions go otherwise than the invoice's.
struct PerceptionKind {
  // The letter "X" (the products that enter a type's base) and the products' own types count.
  bool levies_on_products = true;
  // A customer's exemption for a period counts.
  bool honours_exemptions = true;
  // A type for vouchers of one sign leaves out those of the other.
  bool checks_sign = true;
  // "K" counts by units on any voucher, not only on one that charges and is not of letter "E".
  bool units_on_every_voucher = false;
  // A type that no longer exists is told to the user, not only traced.
  bool reports_missing_types = true;
  // A voucher without lines keeps the rows it had.
  bool keeps_rows_without_lines = false;
  // Internal taxes are charged on top of the total, as every other row, and not only listed.
  bool charges_internal_taxes = false;

  static PerceptionKind of_counter_sale() { return {.charges_internal_taxes = true}; }

  static PerceptionKind of_order() {
    return {.levies_on_products = false,
            .honours_exemptions = false,
            .checks_sign = false,
            .units_on_every_voucher = true,
            .reports_missing_types = false,
            .keeps_rows_without_lines = true};
  }
};

// What decides a voucher's perceptions, apart from the voucher itself.
struct PerceptionRules {
  struct OfCustomer {
    ClientesReten setting;
    CbtesRetenTipos type;
  };
  struct InternalTax {
    Decimal porc;
    CbtesRetenTipos listed_as;
  };

  // Without those from which the customer is exempt on the voucher's date.
  std::vector<OfCustomer> of_customer;
  LineProducts products;
  // By product: the type of perception whose "X" base it enters.
  std::map<std::string, std::string> product_types;
  // By PRO:ID_IMP_INTERNOS.
  std::map<std::string, InternalTax> internal_taxes;
  // One message for each of the customer's perceptions whose type does not exist.
  std::vector<std::string> warnings;
  PerceptionKind kind;
};

PerceptionRules read_perception_rules(db::Sql& sql, const Voucher& voucher, const PerceptionKind& kind = {});
// The same with the products read so far for the voucher, to which it adds those of new lines.
PerceptionRules read_perception_rules(db::Sql& sql, const Voucher& voucher, const PerceptionKind& kind,
                                      LineProducts known);

// The customer's perceptions and then the products' internal taxes, for a voucher whose totals are current.
std::vector<Perception> perceptions_of(const Voucher& voucher, const PerceptionRules& rules, const Trace& trace = {});

struct PerceptionOptions {
  // As for the totals.
  bool keep_line_vat = false;
  // "No Recalcular Percepciones": the rows stand, and only the totals run.
  bool keep_rows = false;
  // As for the totals.
  bool needs_lines = false;
  PerceptionKind kind;
  // The products read so far for the voucher: only those of new lines are read, and kept there.
  LineProducts* known_products = nullptr;
  // Whether the voucher's VAT category charges VAT, when the caller knows; otherwise it is read.
  std::optional<bool> charges_vat;
};

// Calcular_Percepciones: rebuilds the rows, between two runs of the totals. Answers the messages to show.
[[nodiscard]] std::vector<std::string> calcular_percepciones(suite::Context& context, Voucher& voucher,
                                                             const PerceptionOptions& options = {});

}  // namespace zelvor::sales
