/*
 * Computes a voucher's header amounts from its lines or, for a type that needs none, from what the
 * user typed. The amounts travel as one TaxAmounts through two successive discounts and then the
 * VAT, and are copied into the header fields at the end. The voucher also remembers the amounts
 * before and after discounts, so that the next run can tell a typed figure from one it left
 * itself. That memory is what makes repeated runs stable, and working_amounts_of rebuilds it for a
 * stored header.
 */
#include "sales/voucher_rules/totals.h"

#include <algorithm>

#include "runtime/percentages.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

// The three rates, nets and VATs share one index, which is also the value of rate1 to rate3 in
// VatBase.
constexpr std::size_t rate_count = 3;
using Rates = std::array<Decimal, rate_count>;

Rates rates_of(const Cbtes& cbt) { return {cbt.porc_iva, cbt.porc_iva2, cbt.porc_iva3}; }

TaxAmounts amounts_of(const Cbtes& cbt) {
  return {.nogravado = cbt.imp_nogravado,
          .exento = cbt.imp_exento,
          .gravado = {cbt.imp_gravado, cbt.imp_gravado2, cbt.imp_gravado3},
          .iva = {cbt.imp_iva, cbt.imp_iva2, cbt.imp_iva3}};
}

void store_amounts(Cbtes& cbt, const TaxAmounts& amounts) {
  cbt.imp_nogravado = amounts.nogravado;
  cbt.imp_exento = amounts.exento;
  cbt.imp_gravado = amounts.gravado[0];
  cbt.imp_gravado2 = amounts.gravado[1];
  cbt.imp_gravado3 = amounts.gravado[2];
  cbt.imp_iva = amounts.iva[0];
  cbt.imp_iva2 = amounts.iva[1];
  cbt.imp_iva3 = amounts.iva[2];
}

// Applies a function to each amount, and to the same amount of the others.
TaxAmounts each_amount(const auto& function, const auto&... amounts) {
  TaxAmounts result{.nogravado = function(amounts.nogravado...), .exento = function(amounts.exento...)};
  for (std::size_t n = 0; n < rate_count; ++n) {
    result.gravado[n] = function(amounts.gravado[n]...);
    result.iva[n] = function(amounts.iva[n]...);
  }
  return result;
}

// Each amount is rounded on its own, so a discount is whatever that leaves.
TaxAmounts discounted(const TaxAmounts& amounts, const Decimal& percent) {
  return each_amount([&](const Money& amount) { return less_percent(amount, percent); }, amounts);
}

TaxAmounts undiscounted(const TaxAmounts& amounts, const Decimal& percent) {
  // A discount of 100 % leaves zero whatever the amount was, so there is nothing to work back
  // from.
  if (percent == 100) return amounts;
  // A negative percentage reverses the discount: 90 after 10 % comes back as 100.
  return each_amount([&](const Money& amount) { return net_of_percent(amount, -percent); }, amounts);
}

std::array<Money, rate_count> with_vat(const TaxAmounts& amounts) {
  return {amounts.gravado[0] + amounts.iva[0], amounts.gravado[1] + amounts.iva[1],
          amounts.gravado[2] + amounts.iva[2]};
}

// `kept_vat` chooses the lines whose VAT the totals keep, or the others.
TaxAmounts sum_lines(const Voucher& voucher, bool charges_vat, bool kept_vat) {
  TaxAmounts sums;
  for (const VoucherLine& line : voucher.lines) {
    if (line.keeps_vat != kept_vat) continue;
    switch (const VatBase base = vat_base(voucher.cbt, line.porc_iva, charges_vat, VatBaseOptions::of_invoice())) {
      case VatBase::exempt:
        // Only the net is added here; an exempt or non-taxed line brings no VAT into the totals,
        // even if it carries some.
        sums.exento += line.imp_gravado;
        break;
      case VatBase::non_taxed:
        sums.nogravado += line.imp_gravado;
        break;
      default:
        // Only rate1 to rate3 reach this case, so the cast gives an index from 0 to 2.
        sums.gravado[static_cast<std::size_t>(base)] += line.imp_gravado;
        sums.iva[static_cast<std::size_t>(base)] += line.imp_iva;
    }
  }
  return sums;
}

}  // namespace

VatBase vat_base(const Cbtes& cbt, const Decimal& line_rate, bool charges_vat, const VatBaseOptions& options) {
  if (!charges_vat) return options.without_vat;
  const Rates rates = rates_of(cbt);
  // The first equal rate wins when two are the same, and n is 3 when none matches. With rates 21,
  // 10.5 and 0, a line at 10.5 gives 1, and a line at 0 goes to the third rate instead of counting
  // as exempt.
  const std::size_t n = std::ranges::find(rates, line_rate) - rates.begin();
  if (n < rate_count) return static_cast<VatBase>(n);
  return line_rate.is_zero() ? options.unmatched_at_zero : options.unmatched;
}

namespace {

// The amounts before the discounts: as they were the last time, except where the user has typed since.
TaxAmounts typed_amounts(const Voucher& voucher) {
  const WorkingAmounts& last = voucher.amounts;
  // An amount equal to what the last run left goes back to its value before discounts; any other
  // is taken as newly typed. With 1000 discounted to 900, a header still showing 900 gives 1000,
  // but 950 gives 950. Without this each run would discount again.
  TaxAmounts typed = each_amount(
      [](const Money& shown, const Money& left, const Money& before) { return shown == left ? before : shown; },
      amounts_of(voucher.cbt), last.after_discounts, last.before_discounts);

  const Rates rates = rates_of(voucher.cbt);
  const auto left_with_vat = with_vat(last.after_discounts);
  for (std::size_t n = 0; n < rate_count; ++n) {
    // A net, typed or remembered, takes precedence; the amount with VAT is used only for a rate
    // whose net is zero.
    if (!typed.gravado[n].is_zero()) continue;
    // A figure that matches the last result was not typed, so it counts as zero.
    const Money typed_with_vat = last.imp_con_iva[n] == left_with_vat[n] ? Money{} : last.imp_con_iva[n];
    typed.gravado[n] = net_of_percent(typed_with_vat, rates[n]);
    // VAT is the remainder, not a percentage, so both parts add up to the typed amount: 100 at 21
    // % gives 82.64 and 17.36.
    typed.iva[n] = typed_with_vat - typed.gravado[n];
  }
  return typed;
}

// A net and a VAT that were split from one typed amount stay as they are, so that they still add up to it. `kept`
// is the part of the amounts whose VAT stays as it is.
void recompute_vat(TaxAmounts& amounts, const TaxAmounts& kept, const Rates& rates, bool keep_split_amounts) {
  for (std::size_t n = 0; n < rate_count; ++n) {
    // Recognises a pair that came from one amount with VAT. For 82.64 and 17.36, taking 21 % of
    // the net would give 17.35 and lose a cent of the 100 typed.
    const bool split = Money(net_of_percent(amounts.gravado[n] + amounts.iva[n], rates[n])) == amounts.gravado[n];
    if (keep_split_amounts && split) continue;
    // With a net of 1000, of which 200 keeps a VAT of 40, a rate of 21 % gives 168 on the other
    // 800, and 208 in all.
    amounts.iva[n] = percent_of(amounts.gravado[n] - kept.gravado[n], rates[n]) + kept.iva[n];
  }
}

TaxAmounts operator+(const TaxAmounts& one, const TaxAmounts& other) {
  return each_amount([](const Money& a, const Money& b) { return a + b; }, one, other);
}

// In the voucher's currency.
Money perceptions_total(const Voucher& voucher, bool charges_internal_taxes) {
  Money total;
  for (const Perception& row : voucher.perceptions) {
    if (charges_internal_taxes || !row.is_internal_tax()) total += row.importe;
  }
  // Divided once after adding, so the rows are not rounded one by one.
  return total / voucher.exchange_rate();
}

}  // namespace

void apply_totals(Voucher& voucher, const TotalsOptions& options) {
  if (options.needs_lines && voucher.lines.empty()) return;
  // All the work is done on this copy. The voucher is written only by the last two statements, so
  // an error on the way leaves it as it was.
  Cbtes cbt = voucher.cbt;
  const bool typed = voucher.type.flag_items_req == 0;
  const TaxAmounts kept = typed ? TaxAmounts{} : sum_lines(voucher, options.charges_vat, true);
  // Lines that keep their VAT are summed apart but still belong to the base that the discounts
  // apply to.
  const TaxAmounts before = typed ? typed_amounts(voucher) : sum_lines(voucher, options.charges_vat, false) + kept;
  const Decimal special = options.applies_special_discount ? Decimal(cbt.porc_descespecial) : Decimal{};
  const TaxAmounts after_bonus = discounted(before, cbt.porc_bonificacion);
  TaxAmounts after = discounted(after_bonus, special);
  if (!options.keep_line_vat) {
    // The kept part goes through the same discounts, so that it can be subtracted from the
    // discounted nets.
    const TaxAmounts kept_after = discounted(discounted(kept, cbt.porc_bonificacion), special);
    // A split pair is preserved only when typed and unchanged by the discounts; once discounted,
    // its VAT has to follow the new net.
    recompute_vat(after, kept_after, rates_of(cbt), typed && after == before);
  }

  store_amounts(cbt, after);
  cbt.imp_subtotal = before.net();
  // Discounts are differences of rounded nets, so subtotal less discounts gives the final net
  // exactly. A net of 1000 with 10 % and then 5 % goes to 900 and 855, which stores 100 and 45.
  cbt.imp_bonificacion = before.net() - after_bonus.net();
  cbt.imp_descespecial = after_bonus.net() - after.net();
  cbt.imp_percep = perceptions_total(voucher, options.charges_internal_taxes);
  cbt.imp_total = after.net() + cbt.imp_iva + cbt.imp_iva2 + cbt.imp_iva3 + cbt.imp_adicional1 + cbt.imp_adicional2 +
                  cbt.imp_percep;
  if (options.sets_balance) cbt.saldo = cbt.imp_total;

  // The next run compares the header with these, so they must be stored together with it.
  voucher.amounts = {.imp_con_iva = with_vat(after), .before_discounts = before, .after_discounts = after};
  voucher.cbt = std::move(cbt);
}

void calcular_totales(db::Sql& sql, Voucher& voucher, bool keep_line_vat) {
  apply_totals(voucher, {.charges_vat = charges_vat(sql, voucher.cbt), .keep_line_vat = keep_line_vat});
}

WorkingAmounts working_amounts_of(const Cbtes& cbt) {
  const TaxAmounts after = amounts_of(cbt);
  // Undone in the reverse of the order in which apply_totals applies them.
  TaxAmounts before = undiscounted(undiscounted(after, cbt.porc_descespecial), cbt.porc_bonificacion);

  // Several amounts round to the same discounted one. The stored subtotal tells how many cents the guess is out.
  const Decimal missing = cbt.imp_subtotal - before.net();
  // The whole difference is tried on one base at a time, and the first that discounts back to the
  // stored net keeps it. Where none does, each trial has been undone and the plain estimate
  // stands.
  for (Money* base : {&before.gravado[0], &before.gravado[1], &before.gravado[2], &before.exento, &before.nogravado}) {
    *base += missing;
    if (discounted(discounted(before, cbt.porc_bonificacion), cbt.porc_descespecial).net() == after.net()) break;
    *base -= missing;
  }
  return {.imp_con_iva = with_vat(after), .before_discounts = before, .after_discounts = after};
}

void derive_vat_from_net(Cbtes& cbt, int rate) {
  TaxAmounts amounts = amounts_of(cbt);
  // The checked access rejects a rate outside 0 to 2 before the plain indexing below. A VAT
  // already there is left alone.
  if (!amounts.iva.at(rate).is_zero()) return;
  amounts.iva[rate] = percent_of(amounts.gravado[rate], rates_of(cbt)[rate]);
  store_amounts(cbt, amounts);
}

void derive_net_from_vat(Cbtes& cbt, int rate) {
  TaxAmounts amounts = amounts_of(cbt);
  const Decimal percent = rates_of(cbt).at(rate);
  // A rate of zero would divide by zero, and no net can be told from its VAT.
  if (!amounts.gravado[rate].is_zero() || percent.is_zero()) return;
  amounts.gravado[rate] = amounts.iva[rate] * 100 / percent;
  store_amounts(cbt, amounts);
}

Money national_total(const Voucher& voucher) { return voucher.national(voucher.cbt.imp_total); }

int counted_lines(const Voucher& voucher, LineCount count) {
  const bool by_print =
      count == LineCount::printed || (count == LineCount::printed_except_letter_b && trim(voucher.type.letra) != "B");
  int lines = 0;
  for (const VoucherLine& line : voucher.lines) {
    // A line with both a lot and a dispatch still counts two. Three lines of which one has a lot
    // count 4 by print and 3 by rows.
    lines += by_print && (!line.lote.empty() || !line.despacho.empty()) ? 2 : 1;
  }
  return lines;
}

bool at_line_limit(const Voucher& voucher, LineCount count) {
  const int most = suite::words_of(voucher.type).most_lines;
  // A maximum of 0 means no limit. By print the count can jump past the maximum, so the test is
  // not for equality.
  return most != 0 && counted_lines(voucher, count) >= most;
}

}  // namespace zelvor::sales
