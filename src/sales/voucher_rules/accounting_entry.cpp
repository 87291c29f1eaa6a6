/*
 * Books a voucher as a double entry. generar_asiento_factura brings the totals up to date, gets
 * the rules for the voucher and hands both to an EntryBuilder, whose lines then replace
 * voucher.entry. The builder's steps share the growing entry_: the rest of a debt, the merging of
 * lines and the balancing line are all worked out from what has been posted so far, so their order
 * matters. Accounts are looked up by alias, and an alias without an account posts nothing. The
 * functions after the builder add up an entry, start a blank line, settle a typed credit and share
 * a line out.
 */
#include "sales/voucher_rules/accounting_entry.h"

#include <algorithm>
#include <utility>

#include "runtime/concat.h"
#include "runtime/percentages.h"
#include "sales/voucher_rules/entry_rules.h"
#include "sales/voucher_rules/totals.h"

namespace zelvor::sales {
namespace {

// The two columns of a line, debe and haber. Steps name a side instead of a column, so the same
// code books a voucher of either sign.
enum class Side { debit, credit };

// What a line stands for, as the debug log numbers it.
enum Kind {
  all_vat = 1,
  // And the two after it.
  vat_of_first_rate = 2,
  // The numbers 3 and 4 are taken by the second and third VAT rates, which post_vat reaches as
  // vat_of_first_rate + n.
  sale = 5,
  perception = 6,
  balance = 7,
  payment = 8,
  customer_debt = 9,
  product_cost = 10,
  product_debt = 11,
  rest_of_debt = 12,
};

Side opposite(Side side) { return side == Side::debit ? Side::credit : Side::debit; }
Money& amount_on(EntryLine& line, Side side) { return side == Side::debit ? line.debe : line.haber; }

// Builds one entry: build() needs a temporary and moves entry_ out of it. The context and the
// voucher are held by reference and must outlive the builder. With a positive sign a sale of 121
// debits the customer 121 and credits 21 of VAT and 100 of sales; otherwise the sides are
// exchanged.
class EntryBuilder {
 public:
  EntryBuilder(suite::Context& context, const Voucher& voucher, const EntryOptions& options, EntryRules rules)
      : context_(context),
        voucher_(voucher),
        options_(options),
        rules_(std::move(rules)),
        customer_side_(voucher.sign() > 0 ? Side::debit : Side::credit),
        sales_side_(opposite(customer_side_)) {}

  std::vector<EntryLine> build() && {
    if (voucher_.is_cash()) {
      asiento_contado();
    } else {
      asiento_ctacte();
    }
    post_vat();
    for (const VoucherLine& line : voucher_.lines) post_sale(line);
    for (const Perception& row : voucher_.perceptions) post_tax(perception, row.alias_cta_contable, row.importe);
    post_balance();
    if (options_.sides_by_sign) drop_netted_lines();
    return std::move(entry_);
  }

 private:
  // Each value keeps a line of its own, even when two share an account, and is converted at its
  // own rate: 10 at a cotizacion of 1000 books 10000.
  void asiento_contado() {
    for (const auto& value : voucher_.values) {
      append(payment, line_on(value.id_alias_cta_cont), customer_side_, value.importe * value.cotizacion);
    }
  }

  // Posts the debt in one line when the customer has a debtors account, or else product by
  // product, with the remainder on the account of rules_.cash_concept. Without counter_accounts, a
  // debtors alias that has no account leaves the whole total as that remainder.
  void asiento_ctacte() {
    const Money total = national_total(voucher_);
    const Side total_side = total * voucher_.sign() > 0 ? Side::debit : Side::credit;
    const bool by_product = rules_.debtors_by_product && !options_.counter_accounts;
    if (!by_product && rules_.debtors != 0) {
      append(customer_debt, line_on(rules_.debtors), total_side, total);
      if (options_.counter_accounts) return;
    } else {
      for (const VoucherLine& line : voucher_.lines) post_debt(line);
    }

    // Only debt has been posted at this point, because build() starts with it; VAT or sales posted
    // earlier would distort the remainder.
    const EntryTotals posted = entry_totals(entry_);
    const auto concept_line = line_on(rules_.cash_concept);
    if (options_.counter_accounts) {
      // A returned line's cost stands on the other side.
      const Decimal owed = total_side == Side::debit ? posted.debe - posted.haber : posted.haber - posted.debe;
      // A debit of 150 and a returned 50 on the credit side leave 100 owed, so a total of 121 has
      // a rest of 21. A negative rest is posted too, as a negative amount.
      const Decimal rest = total - owed;
      if (!Money(rest).is_zero()) append(rest_of_debt, concept_line, total_side, rest);
      return;
    }
    const Decimal rest = total - posted.debe - posted.haber;
    // A negative rest can only reduce a line that is already there; without one it is left to
    // post_balance.
    if (!add_to_existing(concept_line, total_side, rest) && rest > 0) {
      append(rest_of_debt, concept_line, total_side, rest);
    }
  }

  // A customer without an account of his own owes the lines' net amounts on the products' cost accounts.
  void post_debt(const VoucherLine& line) {
    const Productos& product = rules_.products.of(line);
    if (!rules_.debtors_by_product || options_.counter_accounts) {
      // The net leaves VAT out, so VAT reaches the customer's debt through the rest. A returned
      // line of -50 becomes 50 on the other side when sides go by sign, and otherwise stays -50 on
      // the customer's side.
      const Decimal net = after_bonus(line.imp_gravado);
      const bool flips = options_.sides_by_sign && net < 0;
      append(product_cost, line_on(product.id_alias_cta_costo_zlvs), flips ? sales_side_ : customer_side_,
             flips ? Decimal(-net) : net);
      return;
    }
    const auto debt = line_on(product.id_alias_cta_deudores != 0 ? product.id_alias_cta_deudores : rules_.debtors);
    // The final amount is used here, unlike the net above. Lines of 60 and 40 that owe on the same
    // account make one debt of 100.
    const Decimal gross = after_bonus(line.imp_final);
    if (!add_to_existing(debt, customer_side_, gross)) append(product_debt, debt, customer_side_, gross);
  }

  void post_vat() {
    const Cbtes& cbt = voucher_.cbt;
    const std::array<Decimal, 3> vat{cbt.imp_iva, cbt.imp_iva2, cbt.imp_iva3};
    // Either the three rates go together on one account or each goes on its own; a rate without
    // VAT gets no line, since post_tax skips zero.
    if (!rules_.vat_by_rate) {
      post_tax(all_vat, rules_.vat, voucher_.national(vat[0] + vat[1] + vat[2]));
      return;
    }
    for (int n = 0; n < std::ssize(vat); ++n) {
      post_tax(vat_of_first_rate + n, rules_.vat_of_rate[n], voucher_.national(vat[n]));
    }
  }

  // A tax is never posted as a negative amount: it changes sides.
  void post_tax(int kind, int alias, const Decimal& amount) {
    // Where sales are credited, a perception of -5 is posted as a debit of 5.
    if (!amount.is_zero()) append(kind, line_on(alias), amount > 0 ? sales_side_ : customer_side_, amount.abs());
  }

  void post_sale(const VoucherLine& line) {
    Text<10> cost_centre = rules_.products.of(line).id_centro_costo;
    if (options_.products_cost_centre && cost_centre.empty() && context_.param_int("POS_CC_Emp_Sed_Sec") == 1) {
      cost_centre = options_.sector_cost_centre;
    }
    const auto sold = line_on(sales_alias(line), cost_centre);
    Decimal net = after_bonus(line.imp_gravado);
    Side side = sales_side_;
    if (options_.sides_by_sign && net < 0) {
      side = customer_side_;
      net = -net;
    }
    // Merging is tried first, so sales of 100 and 50 with the same account, cost centre and side
    // share a line of 150. Past this test sold has a value, so append is sure to add a line and
    // entry_.back() is this sale.
    if (add_to_existing(sold, side, net) || !sold || Money(net).is_zero()) return;
    append(sale, sold, side, net);
    const EntryLine& posted = entry_.back();
    context_.trace(
        concat("ChildList:Queue.CBTCTA:Debe : ", posted.debe, " ChildList:Queue.CBTCTA:Haber :", posted.haber));
  }

  int sales_alias(const VoucherLine& line) const {
    const Productos& product = rules_.products.of(line);
    // The first rule that applies wins: advance sale, campaign, export, then the product's
    // ordinary account. On a January voucher a line dated 1 February is in advance and one dated
    // 31 January is not. An advance line whose product has no account for it falls through to the
    // other rules.
    const bool in_advance = line.fecha_qa_d > voucher_.cbt.fecha_d.last_of_month() && !options_.counter_accounts;
    if (in_advance && product.id_alias_cta_zlvs_anticip != 0) return product.id_alias_cta_zlvs_anticip;
    if (rules_.campaign_sales != 0 && !rules_.advance_products.contains(line.id_producto)) return rules_.campaign_sales;
    if (rules_.exported && product.id_alias_cta_cont_exp != 0) return product.id_alias_cta_cont_exp;
    return product.id_alias_cta_cont;
  }

  // On the side of the sales, so a special discount shows there as a negative amount, unless sides go by sign.
  void post_balance() {
    const EntryTotals totals = entry_totals(entry_);
    if (totals.balanced()) return;
    const Decimal excess_debit = totals.debe - totals.haber;
    if (options_.sides_by_sign) {
      return append(balance, line_on(rules_.balancing), excess_debit > 0 ? Side::credit : Side::debit,
                    excess_debit.abs());
    }
    // With sales on the credit side, 10 too much debit gives a credit of 10, and 10 too little
    // gives a credit of -10. With sales on the debit side the sign turns round, because the amount
    // lands in the other column.
    append(balance, line_on(rules_.balancing), sales_side_, sales_side_ == Side::credit ? excess_debit : -excess_debit);
  }

  // Debts by product and sales both pass through here, so they carry the header's bonus alike: a
  // national amount of 200 with a bonus of 10 counts as 180.
  Decimal after_bonus(const Decimal& amount) const {
    return less_percent(voucher_.national(amount), voucher_.cbt.porc_bonificacion);
  }

  // An empty line with the account of that alias and its cost centre; nothing when there is no such account.
  std::optional<EntryLine> line_on(int alias, const Text<10>& product_cost_centre = {}) const {
    // Both append and add_to_existing take the missing line as nothing to post, so the amount is
    // left for a later step to make up.
    const auto found = rules_.accounts.find(alias);
    if (found == rules_.accounts.end()) return std::nullopt;
    const suite::Account& account = found->second;
    const bool is_result = suite::is_result_account(account.tipo);
    const bool needs_cost_centre = account.flag_req_centro_costo != 0 || (is_result && rules_.results_need_cost_centre);

    EntryLine line = new_entry_line(voucher_.cbt);
    line.set_account(account);
    if (options_.products_cost_centre) {
      line.id_centro_costo = product_cost_centre;
      if (!is_result) return line;
      const CentroCostos own =
          product_cost_centre.empty() ? rules_.default_cost_centre : cost_centre(product_cost_centre);
      // A cost centre that is not on file comes back blank, and the line then keeps the product's
      // code without a description.
      if (!own.id_centro_costo.empty()) {
        line.id_centro_costo = own.id_centro_costo;
        line.descripcion_centro = own.descripcion;
      }
      return line;
    }
    if (needs_cost_centre && !product_cost_centre.empty()) {
      line.id_centro_costo = product_cost_centre;
      // The product's cost centre has to be among those of the rules here; unlike cost_centre(),
      // this branch does not turn to the database.
      line.descripcion_centro = rules_.cost_centres.at(product_cost_centre);
    } else if (is_result) {
      line.id_centro_costo = rules_.default_cost_centre.id_centro_costo;
      line.descripcion_centro = rules_.default_cost_centre.descripcion;
    }
    return line;
  }

  // A sale netted against what its account held may leave a line of nothing.
  void drop_netted_lines() {
    // Lines of zero do not weigh in the totals, so this can follow post_balance. The items are
    // numbered again to run from 1 without gaps.
    std::erase_if(entry_, [](const EntryLine& line) { return line.debe.is_zero() && line.haber.is_zero(); });
    for (std::size_t n = 0; n < entry_.size(); ++n) entry_[n].item = static_cast<int>(n) + 1;
  }

  // Blank when there is no such cost centre.
  CentroCostos cost_centre(const Text<10>& id) const {
    const auto known = rules_.cost_centres.find(id);
    if (known != rules_.cost_centres.end()) return {.id_centro_costo = id, .descripcion = known->second};
    return context_.sql.find_or_blank<CentroCostos>(id);
  }

  // The only place where entry_ grows, which is why item is the position counted from 1. The kind
  // goes no further than the trace.
  void append(int kind, std::optional<EntryLine> line, Side side, const Decimal& amount) {
    if (!line) return;
    line->item = static_cast<int>(entry_.size()) + 1;
    amount_on(*line, side) = amount;
    context_.trace(concat(kind, "--------------------- Debe: ", line->debe, " Haber: ", line->haber));
    entry_.push_back(std::move(*line));
  }

  // Adds to the line that has the same account, cost centre and side, if there is one. When sides go by sign, to
  // the first of that account and cost centre, netted on the side that is left.
  bool add_to_existing(const std::optional<EntryLine>& like, Side side, const Decimal& amount) {
    if (!like) return false;
    // Unless sides go by sign, a line that holds something on the opposite side does not match, so
    // no line gets both a debit and a credit.
    const auto found = std::ranges::find_if(entry_, [&](EntryLine& line) {
      return line.id_cta_contable == like->id_cta_contable && line.id_centro_costo == like->id_centro_costo &&
             (options_.sides_by_sign || amount_on(line, opposite(side)).is_zero());
    });
    if (found == entry_.end()) return false;
    amount_on(*found, side) += amount;
    if (options_.sides_by_sign) {
      // A credit of 100 that takes a debit of 30 becomes a credit of 70. If it takes 100, both
      // sides are zero and drop_netted_lines removes it later.
      const Money net = found->debe - found->haber;
      found->debe = net > 0 ? net : Money{};
      found->haber = net < 0 ? Money(-net) : Money{};
    }
    return true;
  }

  suite::Context& context_;
  const Voucher& voucher_;
  const EntryOptions options_;
  const EntryRules rules_;
  const Side customer_side_;
  const Side sales_side_;
  std::vector<EntryLine> entry_;
};

// A row of QP_CC_PRORRATEO_CTA. What it leaves empty stays as in the line that is shared out.
EntryLine share_of(EntryLine line, const db::Row& share) {
  // The enumerators are positions in the row, so their order must follow the columns that the
  // procedure returns.
  enum Column { cost_centre, cost_centre_name, debit, credit, alias, account_id, account_number, account_name };
  if (!trim(share.at(cost_centre).text()).empty()) {
    line.id_centro_costo = trim(share.at(cost_centre).text());
    line.descripcion_centro = share.at(cost_centre_name).text();
  }
  // Amounts come from the share even when they are zero; the account's fields are replaced
  // together, and only when the share names an alias.
  line.debe = share.at(debit).decimal();
  line.haber = share.at(credit).decimal();
  if (!share.at(alias).decimal().is_zero()) {
    line.alias = share.at(alias).text();
    line.id_cta_contable = share.at(account_id).integer();
    line.nro_cta_contable = trim(share.at(account_number).text());
    line.descripcion = trim(share.at(account_name).text());
  }
  return line;
}

}  // namespace

void generar_asiento_factura(suite::Context& context, Voucher& voucher, const EntryOptions& options,
                             const EntrySources& sources) {
  KeptEntryRules read_now;
  KeptEntryRules& kept = sources.kept ? *sources.kept : read_now;
  apply_totals(voucher, {.charges_vat = kept.charges_vat(context.sql, voucher.cbt),
                         .keep_line_vat = options.keep_line_vat,
                         .charges_internal_taxes = options.charges_internal_taxes});
  // Asked for after the totals, so the rules see the voucher as the totals have left it.
  EntryRules rules = kept.rules(context, voucher, sources.products);
  // The entry is assigned when the builder has finished, so the former one stands if building
  // throws.
  voucher.entry = EntryBuilder(context, voucher, options, std::move(rules)).build();
}

EntryTotals entry_totals(std::span<const EntryLine> entry) {
  EntryTotals totals;
  for (const EntryLine& line : entry) {
    totals.debe += line.debe;
    totals.haber += line.haber;
  }
  return totals;
}

EntryLine new_entry_line(const Cbtes& cbt) {
  EntryLine line;
  line.id_trans = cbt.id_trans;
  line.fecha_d = cbt.fecha_d;
  return line;
}

void accept_credit(EntryLine& line) {
  if (!line.debe.is_zero()) line.haber = 0;
}

void prorratear(db::Sql& sql, Voucher& voucher, std::size_t position, int id_prorrateo) {
  std::vector<EntryLine> entry = voucher.entry;
  // A copy, because the line is erased before its shares are made from it. A position outside the
  // entry throws here, before anything has changed.
  const EntryLine whole = entry.at(position);
  const db::Rows shares =
      sql.call("QP_CC_PRORRATEO_CTA", {id_prorrateo, whole.debe, whole.haber, voucher.cbt.periodo_iva_d});
  if (shares.empty()) return;

  entry.erase(entry.begin() + static_cast<std::ptrdiff_t>(position));
  for (const db::Row& share : shares) entry.push_back(share_of(whole, share));
  // Sharing the first of three lines in two leaves four: the old second and third become 1 and 2,
  // and the shares 3 and 4.
  for (int item = 1; EntryLine & line : entry) line.item = item++;
  voucher.entry = std::move(entry);
}

}  // namespace zelvor::sales
