#pragma once

#include <map>
#include <string>
#include <vector>

#include "sales/voucher_rules/line_products.h"
#include "sales/voucher_rules/voucher.h"
#include "tables/clientes_reten.h"

namespace zelvor::sales {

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
};

PerceptionRules read_perception_rules(db::Sql& sql, const Voucher& voucher);

// The customer's perceptions and then the products' internal taxes, for a voucher whose totals are current.
std::vector<Perception> perceptions_of(const Voucher& voucher, const PerceptionRules& rules, const Trace& trace = {});

struct PerceptionOptions {
  // As for the totals.
  bool keep_line_vat = false;
  // "No Recalcular Percepciones": the rows stand, and only the totals run.
  bool keep_rows = false;
};

// Calcular_Percepciones: rebuilds the rows, between two runs of the totals. Answers the messages to show.
[[nodiscard]] std::vector<std::string> calcular_percepciones(suite::Context& context, Voucher& voucher,
                                                             const PerceptionOptions& options = {});

}  // namespace zelvor::sales
