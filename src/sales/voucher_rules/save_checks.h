#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sales/voucher_rules/line_products.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/data/context.h"

// What a voucher must satisfy before it is stored. Each check answers the reason to refuse it, or nothing; a form
// runs the list of those that apply to it.
namespace zelvor::sales {

struct Refusal {
  std::string text;
  std::string title;
  ui::Icon icon = ui::Icon::warning;
  bool beeps = true;
  // The field that the user is taken to, if any. A refusal without a text says nothing more: the form goes on from
  // that field to what is missing.
  std::string field = {};
  // A question in place of a message: the first answer lets the save go on.
  std::vector<std::string> answers = {};

  bool operator==(const Refusal&) const = default;
};
using Verdict = std::optional<Refusal>;

// "NC_Obs_Req": how a credit note states its reason.
enum ReasonRequired { reason_not_required = 0, reason_in_observation = 1, reason_in_a_line = 2 };

// A sale of a product that names its type of voucher must be of that type.
Verdict products_allow_type(const Voucher& voucher, const LineProducts& products);
Verdict credit_note_has_reason(const Voucher& voucher, int required);
// "Validar_Stk_Factura": each line of goods that leave the stock is compared with the stock on its own.
Verdict stock_suffices(suite::Context& context, const Voucher& voucher, const LineProducts& products);
// "Validar_Precio_Min": goods that leave the stock are not sold under their cost and the company's margin.
Verdict prices_cover_cost(suite::Context& context, const Voucher& voucher, const LineProducts& products);
Verdict email_is_valid(const Cbtes& cbt);
Verdict card_is_valid(suite::Context& context, const Cbtes& cbt);
// "Val_Fecha_Proc"
Verdict date_is_not_future(suite::Context& context, const Cbtes& cbt);
// Each line of a product under lot control has the lot, a live expiry date and the customs dispatch that the product
// asks for; an expiry before the voucher's date, or none, does not pass.
Verdict lots_are_complete(const Voucher& voucher, const LineProducts& products);
// "Val_Duplic_Lote": a customer's batch, or purchase order, is invoiced once.
Verdict batch_is_not_invoiced(suite::Context& context, const Cbtes& cbt);
// The items of a sale that charges a rejected cheque again come at least to the cheque's amount.
Verdict items_cover_cheque(const Cbtes& cbt, const Decimal& importe_valor);
// "Importe_cero_Fact"
Verdict total_is_not_zero(suite::Context& context, const Cbtes& cbt);
// "Cant_Max_Fac_CF": the new vouchers to final consumers in a month.
Verdict within_final_consumer_limit(suite::Context& context, const Cbtes& cbt);
// A cash sale is stored without instalments, whatever they are.
Verdict instalments_match_total(const Voucher& voucher);

// A cash voucher is stored in a period of a cash register; the refusal takes the clerk to the field of the payment.
Verdict has_cash_period(const Voucher& voucher, std::string_view payment_field);
// "Val_Factor_Zelvor": the preview of the items was seen.
Verdict preview_was_seen(suite::Context& context, bool seen);

struct MaximumOptions {
  // The customer of a stored voucher, which that customer's maximum does not keep from being corrected: the invoice
  // takes the maximum when a customer is chosen. Nothing where every voucher is held to it.
  std::optional<int> stored_customer;
};
// "Val_Imp_Max_Fact": a voucher does not exceed its customer's maximum amount, 0 for none.
Verdict within_customer_maximum(suite::Context& context, const Cbtes& cbt, const Decimal& maximum,
                                const MaximumOptions& options = {});
// "Ignorar_Cam_Vend": a seller other than the customer's is confirmed; an occasional customer has none of their own.
Verdict seller_is_customers(suite::Context& context, const Cbtes& cbt, const Text<10>& customers_seller,
                            bool occasional);
// A voucher is stored with a type; the refusal takes the clerk to the field where it is chosen.
Verdict has_type(const Cbtes& cbt, std::string_view type_field);
// A cash voucher is paid in full before it is stored; the refusal takes the clerk to the payment.
Verdict cash_is_paid(const Voucher& voucher, const Decimal& shortfall, std::string_view payment_field);

}  // namespace zelvor::sales
