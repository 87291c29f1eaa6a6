#pragma once

#include "sales/voucher_rules/voucher.h"
#include "suite/data/item_amounts.h"

namespace zelvor::sales {

struct TotalsOptions {
  // Whether the voucher's VAT category carries VAT. Without it every line is exempt.
  bool charges_vat = true;
  // "No Recalcular Importes Items": the VAT is that of the lines, or as typed, instead of the rate on each base.
  bool keep_line_vat = false;
  // The point of sale charges internal taxes on top, as it charges every row of its perceptions; the other forms
  // only list them.
  bool charges_internal_taxes = false;
  // Whether the total is also what is owed. The point of sale leaves the balance to its save.
  bool sets_balance = true;
  // The order leaves a voucher without lines as it stands, even when its amounts are typed.
  bool needs_lines = false;
  // A delivery note and a billing order keep the special discount they take over from an order, but do not charge
  // it: only the invoice does.
  bool applies_special_discount = true;
};

// The base that a line's taxable amount goes to: the first of the voucher's three rates that equals its own; where
// none does, or where the voucher's category charges no VAT, the form's choice.
enum class VatBase { rate1, rate2, rate3, exempt, non_taxed };
struct VatBaseOptions {
  // The invoice's: a voucher without VAT is exempt; a line at 0 % that no rate takes is exempt, any other non-taxed.
  VatBase without_vat = VatBase::exempt;
  VatBase unmatched_at_zero = VatBase::exempt;
  VatBase unmatched = VatBase::non_taxed;

  static VatBaseOptions of_invoice() { return {}; }
  // The quote's: a voucher without VAT is non-taxed, and a line that no rate takes is exempt.
  static VatBaseOptions of_quote() {
    return {.without_vat = VatBase::non_taxed, .unmatched_at_zero = VatBase::exempt, .unmatched = VatBase::exempt};
  }
};
VatBase vat_base(const Cbtes& cbt, const Decimal& line_rate, bool charges_vat, const VatBaseOptions& options);

// Calcular_Totales: the header's bases, discounts, VAT, perceptions, total and balance, from the lines or, when the
// type has none, from the amounts typed. Running it again changes nothing, and neither does a run that throws.
void apply_totals(Voucher& voucher, const TotalsOptions& options);
// The same, under the voucher's own VAT category.
void calcular_totales(db::Sql& sql, Voucher& voucher, bool keep_line_vat = false);
using suite::charges_vat;

// What the totals would have kept had they produced this stored header.
WorkingAmounts working_amounts_of(const Cbtes& cbt);

// Typing one of a rate's two amounts (`rate` is 0, 1 or 2) fills the other while that is still empty.
void derive_vat_from_net(Cbtes& cbt, int rate);
void derive_net_from_vat(Cbtes& cbt, int rate);

// LOC:IMP_TOTAL_MN
Money national_total(const Voucher& voucher);

// How a type's line maximum counts the lines.
enum class LineCount {
  // One for each line.
  rows,
  // As they print: a line with a lot or a customs dispatch takes two, except on a voucher of letter "B".
  printed_except_letter_b,
  // As they print, on every letter.
  printed,
};

// LOC:CANTLINEAS
int counted_lines(const Voucher& voucher, LineCount count = LineCount::rows);
// Whether the voucher has as many lines as its type allows.
bool at_line_limit(const Voucher& voucher, LineCount count = LineCount::rows);

}  // namespace zelvor::sales
