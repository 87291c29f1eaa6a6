#pragma once

#include <string>
#include <string_view>

#include "sales/voucher_forms/customer_branch.h"
#include "suite/data/context.h"
#include "suite/data/item_amounts.h"
#include "suite/data/numbering.h"

namespace zelvor::sales {

// What lets a line's price through that the price list does not give.
enum class PriceChange {
  // The right to change prices, for any price but the list's and for one under the company's margin over cost.
  by_right,
  // Only a price under the margin is stopped, and the key of parameter "Permiso_cambio_pcio" lets it through.
  by_key_under_margin,
};

// How the type is shown and chosen, and what it brings besides its branch, currency and number.
struct TypeChoiceOptions {
  std::string prompt = "Tipo Cbte.:";
  int width = 10;
  // The voucher cannot be accepted without one.
  bool required = false;
  std::string button_tip = "Buscar (F4)";
  int description_width = 26;
  std::string number_prompt = "Número:";
  std::string number_picture = "n_9";
  // Shown between the branch and the number.
  std::string number_separator;
  // The branch's name beside the number.
  bool shows_branch_name = true;
  // The number is typed only on a new voucher whose type is numbered by hand ("MAN") or proposes a number that may be
  // changed ("SEM"). Otherwise on every type but one numbered by its counter ("AUT").
  bool number_typed_only_when_new = false;
  // The clerk chooses the type once, on a new voucher, whatever the company allows; a type proposed as the form
  // opens does not count as chosen. Otherwise as "Perm_Cambio_Tcbte" says.
  bool chosen_once = false;
  // The type brings its VAT category and payment condition.
  bool brings_terms = true;
  // The type's default observation becomes the voucher's.
  bool brings_observation = false;
  // The type is chosen after the customer, whom the form asks for first.
  bool after_customer = true;
};

// How the voucher's customer is admitted: the refusals and the warning that keep an unfit one out.
struct AdmissionOptions {
  // The permission refusal carries the warning icon, the inactive customer's refusal the stop icon and its warning
  // the warning icon. Otherwise the three are plain messages.
  bool shows_icons = true;
  // A voucher that has no customer yet is not warned of an inactive one.
  bool exempts_no_customer = true;
};

// How a voucher form was opened, settled once when it opens from the calling event. The parts of the form read
// these; none of them asks which event opened it.
struct FormOptions {
  // The procedure's name, under which its lines of the debug log go.
  std::string procedure;
  // A sale over the counter: the item form comes back after each line, and the only type that fits is taken
  // without asking.
  bool counter_sale = false;
  // The lines come from other vouchers, priced in their currency, which the type does not replace.
  bool keeps_source_currency = false;
  // The stored voucher is issued afresh for an exchange difference: whatever its type, it takes a new number, and
  // choosing the type leaves its perceptions as they are.
  bool reissues_for_exchange_difference = false;
  // Where only one type fits, it is taken without the pick list.
  bool takes_sole_type = false;
  // The button that opens the pick list of types, under whose name the form's customisations are stored.
  std::string type_button = "?ELEGIRTIPOCBTE";
  TypeChoiceOptions type_choice;
  // A branch that numbers vouchers in groups shows the last number of the group ("Hasta:").
  bool numbers_in_groups = true;
  // How the customer's branch is chosen, and what it brings.
  BranchOptions branch;
  // What the chosen type brings: its branch, the branch's warehouses, its number.
  suite::TypeProposalOptions type_proposal = suite::TypeProposalOptions::of_invoice();
  // An address the voucher already has gives way to the customer's only when the user says so.
  bool asks_to_replace_email = false;
  // The parameter that, at 1, shows the chosen customer's statistics in place of the tax-id registration check.
  // Empty: the form shows them itself, by a rule of its own.
  std::string statistics_parameter = "Fac_Usar_Estadis";
  PriceChange price_change = PriceChange::by_right;
  // What working out a line's amounts, in the grid or in the item form, does to its period.
  suite::LinePeriod line_period = suite::LinePeriod::month_when_empty;
  // What a line's VAT is worked out from.
  suite::LineVat line_vat = suite::LineVat::on_exact_net;
  // The lot, serial and customs dispatch typed with imported products go onto their lines.
  bool takes_complement_lots = true;
  // The customer's warehouses fill only those still empty, where they otherwise replace them (and the branch's stand
  // in for a customer who has none).
  bool customer_fills_empty_warehouses = false;
  AdmissionOptions admission;
  // The item form offers a product that goes with a new line, at a final price of its own, and its line follows.
  bool adds_accompanying_product = false;

  suite::LineRules line_rules() const { return {line_period, line_vat}; }
};

// A line of the debug log that names the procedure and the routine it comes from.
void trace_step(suite::Context& context, const FormOptions& options, std::string_view embed, std::string_view text);

}  // namespace zelvor::sales
