/*
 * Checks the arithmetic of a voucher from the single line up to the instalments. Lines are priced
 * first, apply_totals then gathers them, or amounts typed in the header, into bases by VAT rate,
 * and calcular_cuotas shares the resulting total over due dates. Most tests walk a table of cases
 * and compare amounts printed as text, so a wrong cent shows up beside its neighbours. Several run
 * the same calculation again on its own result, because a form recalculates a voucher that already
 * holds calculated amounts.
 */
#include "runtime/concat.h"
#include "sales/voucher_rules/instalments.h"
#include "sales/voucher_rules/line_amounts.h"
#include "sales/voucher_rules/totals.h"
#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using namespace sales;

// Prints without a fixed number of decimals, so expected strings read 4.2 and not 4.20, and a
// price such as 1.0045 shows all its digits.
std::string listed(const auto&... amounts) { return join({amounts.value().to_string()...}, " "); }

TEST(LineAmounts, FollowThePriceTheDiscountAndWhatTheProductCounts) {
  struct Case {
    const char* counts;
    Decimal precio, bonif, cantidad;
    // Discounted price, net, VAT, final.
    const char* expected;
  };
  // With 2 units in 3 packages at 10, "C" counts the units (20), "B" the packages (30) and "X"
  // their product (60). The blank flag counts units too: 87.5 by -1. In the last case VAT is the
  // final amount less the stored net, 1.22 - 1.00 = 0.22, where 21 % of 1.00 would give 0.21.
  for (const Case& c : std::vector<Case>{{"C", 10, 0, 2, "10 20 4.2 24.2"},
                                         {"B", 10, 0, 2, "10 30 6.3 36.3"},
                                         {"X", 10, 0, 2, "10 60 12.6 72.6"},
                                         {"", 100, 12.5_d, -1, "87.5 -87.5 -18.38 -105.88"},
                                         // The final amount comes from 1.004, not from 1.00.
                                         {"C", 1.0045_d, 0, 1, "1.0045 1 0.22 1.22"}}) {
    CbtesItems line{.cantidad = c.cantidad, .bultos = 3, .precio = c.precio, .bonif = c.bonif, .porc_iva = 21};
    calcular_item(line, {.flag_calc_importe = c.counts}, {.fecha_d = sale_day});
    EXPECT_EQ(listed(line.precio_grav, line.imp_gravado, line.imp_iva, line.imp_final), c.expected);
    // The line came without a period, so it gets the first day of the month of the sale.
    EXPECT_EQ(line.fecha_qa_d, Date(2026, 3, 1));
  }
}

// The invoice and the counter work VAT out of the net before it is stored; the order, the delivery note and the quote
// out of the net as stored.
TEST(LineAmounts, TakeTheirVatFromTheNetAsTheFormSays) {
  using suite::LineVat;
  struct Case {
    LineVat vat;
    Decimal precio, bonif, cantidad;
    // Net, VAT, final.
    const char* expected;
  };
  // 1250.40 less 4 % is 1200.384, and six of them 7202.304, stored as 7202.30. On the exact net
  // the final amount is 7202.304 x 1.21 = 8714.79 and VAT is what remains, 1512.49. On the stored
  // net VAT is 21 % of 7202.30 = 1512.48, which makes the final amount 8714.78. Either way net and
  // VAT add up to the final amount.
  for (const Case& c : std::vector<Case>{{LineVat::on_exact_net, 1250.40_d, 4, 6, "7202.3 1512.49 8714.79"},
                                         {LineVat::on_stored_net, 1250.40_d, 4, 6, "7202.3 1512.48 8714.78"},
                                         {LineVat::on_exact_net, 1.0045_d, 0, 1, "1 0.22 1.22"},
                                         {LineVat::on_stored_net, 1.0045_d, 0, 1, "1 0.21 1.21"}}) {
    CbtesItems line{.cantidad = c.cantidad, .precio = c.precio, .bonif = c.bonif, .porc_iva = 21};
    calcular_item(line, {}, {.fecha_d = sale_day}, {suite::LinePeriod::month_when_empty, c.vat});
    EXPECT_EQ(listed(line.imp_gravado, line.imp_iva, line.imp_final), c.expected) << c.precio;
  }
}

// Each rule over a line with and without a period, worked out twice on a sale of the 10th at 9:30.
TEST(LineAmounts, GiveTheLinePeriodByTheFormsRule) {
  using suite::LinePeriod;
  const Time sale_time = Time(9, 30);
  const Cbtes cbt{.fecha_d = sale_day, .fecha_t = sale_time};
  const Date own(2026, 2, 17);
  const Time own_time(18, 0);
  struct Case {
    LinePeriod period;
    Date given;
    Date expected_date;
    Time expected_time;
  };
  // An empty period becomes the first of the month at the voucher's time, or the voucher's own
  // day, or stays empty. A period already given survives under month_when_empty and kept, while
  // voucher_date overwrites both its date and its time.
  for (const Case& c : std::vector<Case>{{LinePeriod::month_when_empty, {}, Date(2026, 3, 1), sale_time},
                                         {LinePeriod::month_when_empty, own, own, own_time},
                                         {LinePeriod::voucher_date, {}, sale_day, sale_time},
                                         {LinePeriod::voucher_date, own, sale_day, sale_time},
                                         {LinePeriod::kept, {}, {}, {}},
                                         {LinePeriod::kept, own, own, own_time}}) {
    CbtesItems line{.cantidad = 2, .precio = 10, .porc_iva = 21};
    line.fecha_qa_d = c.given;
    if (!c.given.empty()) line.fecha_qa_t = own_time;
    // The second round starts from the period that the first one wrote, so a rule that shifted its
    // own result would fail here.
    for (int round = 1; round <= 2; ++round) {
      calcular_item(line, {}, cbt, c.period);
      EXPECT_EQ(line.fecha_qa_d, c.expected_date) << static_cast<int>(c.period) << " " << c.given.to_string();
      EXPECT_EQ(line.fecha_qa_t, c.expected_time) << static_cast<int>(c.period) << " " << c.given.to_string();
      EXPECT_EQ(line.imp_final, 24.2_d);
    }
  }
}

TEST(LineAmounts, AFinalAmountGivesThePriceUnlessThereIsNoQuantity) {
  // 100 / 1.21 is 82.6446, stored as 82.64 with 17.36 of VAT. The price comes from the unrounded
  // net, 82.6446 / 3 = 27.54821, since 82.64 / 3 would give 27.54667. The discount goes to 0
  // because the new price already stands for the whole amount.
  CbtesItems line{.cantidad = 3, .precio = 50, .bonif = 10, .porc_iva = 21, .imp_final = 100};
  price_from_final_amount(line);
  EXPECT_EQ(listed(line.precio, line.bonif, line.imp_gravado, line.imp_iva), "27.54821 0 82.64 17.36");

  // Without a quantity there is nothing to divide by, and the line must stay untouched, its
  // earlier discount and amounts included.
  line.cantidad = 0;
  const CbtesItems before = line;
  price_from_final_amount(line);
  EXPECT_TRUE(line == before);
}

// Bases and VAT at the three rates | exempt, non-taxed | subtotal, bonus, special discount | total.
std::string header_of(const Voucher& voucher) {
  const Cbtes& c = voucher.cbt;
  return concat(listed(c.imp_gravado, c.imp_iva, c.imp_gravado2, c.imp_iva2, c.imp_gravado3, c.imp_iva3), " | ",
                listed(c.imp_exento, c.imp_nogravado), " | ",
                listed(c.imp_subtotal, c.imp_bonificacion, c.imp_descespecial), " | ", listed(c.imp_total));
}

TEST(Totals, OfLines) {
  struct Case {
    std::vector<VoucherLine> lines;
    Decimal bonus, special;
    TotalsOptions options;
    const char* expected;
  };
  // One line for each of the three rates, one at 0 % that goes to the exempt base, and one at 5 %,
  // which matches no rate and goes to the non-taxed base.
  const std::vector mixed{line_of(100, 21), line_of(200, 10.5_d), line_of(10, 27), line_of(50, 0), line_of(7, 5)};
  // Three lines of 0.02 separate the two ways to add VAT: 21 % of their sum 0.06 is 0.01, but each
  // line's own VAT rounds to 0.00 and so does their sum under keep_line_vat.
  const std::vector cents(3, line_of(0.02_d, 21));
  // The two discounts apply one after the other: 10 % and then 5 % leave 0.9 x 0.95 = 0.855 of
  // each base. The special discount is what the rounded bases leave: 367 - 36.70 - 313.79 = 16.51.
  // In the same way two bases of 0.045 round up to 0.05 each, so a 10 % bonus on 0.10 comes out as
  // 0.
  for (const Case& c : std::vector<Case>{
           {mixed, 0, 0, {}, "100 21 200 21 10 2.7 | 50 7 | 367 0 0 | 411.7"},
           {mixed, 0, 0, {.charges_vat = false}, "0 0 0 0 0 0 | 367 0 | 367 0 0 | 367"},
           {mixed, 10, 5, {}, "85.5 17.96 171 17.96 8.55 2.31 | 42.75 5.99 | 367 36.7 16.51 | 352.02"},
           {mixed, 100, 0, {}, "0 0 0 0 0 0 | 0 0 | 367 367 0 | 0"},
           // The bonus is what the rounded bases leave.
           {{line_of(0.05_d, 21), line_of(0.05_d, 0)}, 10, 0, {}, "0.05 0.01 0 0 0 0 | 0.05 0 | 0.1 0 0 | 0.11"},
           {cents, 0, 0, {}, "0.06 0.01 0 0 0 0 | 0 0 | 0.06 0 0 | 0.07"},
           {cents, 0, 0, {.keep_line_vat = true}, "0.06 0 0 0 0 0 | 0 0 | 0.06 0 0 | 0.06"},
           {{line_of(100, 21)}, 10, 50, {.keep_line_vat = true}, "45 9.45 0 0 0 0 | 0 0 | 100 10 45 | 54.45"}}) {
    Voucher voucher = invoice_of(c.lines);
    voucher.cbt.porc_bonificacion = c.bonus;
    voucher.cbt.porc_descespecial = c.special;
    apply_totals(voucher, c.options);
    EXPECT_EQ(header_of(voucher), c.expected);
    EXPECT_EQ(voucher.cbt.saldo, voucher.cbt.imp_total);
  }
}

// Rates of 21, 10.5 and 27 %: the invoice and the quote differ only where no rate takes a line, or no VAT is charged.
TEST(Totals, EachFormSendsALineThatNoRateTakesToItsOwnBase) {
  const Cbtes cbt{.porc_iva = 21, .porc_iva2 = 10.5_d, .porc_iva3 = 27};
  struct Case {
    Decimal rate;
    bool charges_vat;
    VatBase invoice, quote;
  };
  // At 5 % with VAT the invoice says non-taxed and the quote exempt; at 21 % without VAT the two
  // answers swap.
  for (const Case& c : std::vector<Case>{
           {10.5_d, true, VatBase::rate2, VatBase::rate2},
           {27, true, VatBase::rate3, VatBase::rate3},
           {0, true, VatBase::exempt, VatBase::exempt},
           {5, true, VatBase::non_taxed, VatBase::exempt},
           {21, false, VatBase::exempt, VatBase::non_taxed},
       }) {
    SCOPED_TRACE(concat(c.rate, c.charges_vat ? " with VAT" : " without VAT"));
    EXPECT_EQ(vat_base(cbt, c.rate, c.charges_vat, VatBaseOptions::of_invoice()), c.invoice);
    EXPECT_EQ(vat_base(cbt, c.rate, c.charges_vat, VatBaseOptions::of_quote()), c.quote);
  }
}

TEST(Totals, ChargeInternalTaxesAndSetTheBalanceOnlyWhenAsked) {
  struct Case {
    TotalsOptions options;
    Decimal percep, total, saldo;
  };
  // The line gives 121 and the ordinary perception 3, hence 124. The 8 of type "I" joins the
  // perceptions and the total when internal taxes are charged: 121 + 11 = 132. With sets_balance
  // off, the 7 put in saldo beforehand must remain.
  for (const auto& [options, percep, total, saldo] : std::vector<Case>{
           {{}, 3, 124, 124},
           {{.charges_internal_taxes = true}, 11, 132, 132},
           {{.sets_balance = false}, 3, 124, 7},
       }) {
    Voucher voucher = invoice_of({line_of(100, 21)});
    voucher.perceptions.resize(2);
    voucher.perceptions[0].importe = 3;
    voucher.perceptions[1].importe = 8;
    voucher.perceptions[1].tipo_imp = "I";
    voucher.cbt.saldo = 7;
    apply_totals(voucher, options);
    EXPECT_EQ(std::tuple(voucher.cbt.imp_percep.value(), voucher.cbt.imp_total.value(), voucher.cbt.saldo.value()),
              std::tuple(percep, total, saldo));
  }
}

TEST(Totals, ThatOverflowLeaveTheVoucherAsItWas) {
  // The net fits, but the calculation with its VAT overflows. The comparison below demands that no
  // header field has been written by the time the exception leaves apply_totals.
  Voucher voucher = invoice_of({line_of(999'999'999'999, 21)});
  const Voucher before = voucher;
  EXPECT_THROW(apply_totals(voucher, {}), ArithmeticError);
  EXPECT_TRUE(voucher == before);
}

TEST(Totals, OfTypedAmountsDoNotChangeWhenRunAgain) {
  Voucher voucher = invoice_of({});
  // With no lines required and none present, the totals come from the amounts typed in the header.
  voucher.type.flag_items_req = 0;
  Cbtes& cbt = voucher.cbt;
  const auto expect = [&](const char* expected) {
    // Repeated runs guard against discounting twice: a 10 % bonus on 1000 must stay at 900 and not
    // fall to 810 on the next run.
    for (int run = 1; run <= 3; ++run) {
      apply_totals(voucher, {});
      EXPECT_EQ(header_of(voucher), expected) << "Run " << run;
    }
  };

  // 21 % of 82.64 would be 17.35.
  voucher.amounts.imp_con_iva[0] = 100;
  expect("82.64 17.36 0 0 0 0 | 0 0 | 82.64 0 0 | 100");
  cbt.porc_bonificacion = 10;
  expect("74.38 15.62 0 0 0 0 | 0 0 | 82.64 8.26 0 | 90");
  cbt.porc_bonificacion = 0;
  expect("82.64 17.36 0 0 0 0 | 0 0 | 82.64 0 0 | 100");

  // A net typed over the calculated one replaces the earlier amount with VAT included, and VAT is
  // now worked out from it: 900 x 21 % = 189.
  cbt.imp_gravado = 1000;
  cbt.porc_bonificacion = 10;
  expect("900 189 0 0 0 0 | 0 0 | 1000 100 0 | 1089");
  // Only the exempt amount is typed now. The 900 left in imp_gravado is a result, not a new entry,
  // so the subtotal is 1000 + 50.
  cbt.imp_exento = 50;
  expect("900 189 0 0 0 0 | 45 0 | 1050 105 0 | 1134");
  // Typing 0 is an entry too: the base and its VAT both disappear, and the exempt 50 remains.
  cbt.imp_gravado = 0;
  expect("0 0 0 0 0 0 | 45 0 | 50 5 0 | 45");
}

// The order's amounts, typed or not, are worked out only once it has a line.
TEST(Totals, ThatNeedLinesLeaveAVoucherWithoutThemAsItWas) {
  Voucher voucher = invoice_of({});
  voucher.type.flag_items_req = 0;
  voucher.cbt.imp_gravado = 1000;
  const Voucher before = voucher;
  apply_totals(voucher, {.needs_lines = true});
  EXPECT_TRUE(voucher == before);

  // The line opens the way for the calculation, but the header's typed 1000 is still what gets
  // totalled, not the line's 10.
  voucher.lines = {line_of(10, 21)};
  apply_totals(voucher, {.needs_lines = true});
  EXPECT_EQ(header_of(voucher), "1000 210 0 0 0 0 | 0 0 | 1000 0 0 | 1210");
}

TEST(Totals, OfTypedAmountsSurviveBeingStored) {
  // Amounts from 100.01 upwards meet bonuses as high as 100 %, as with 100.99, where the
  // discounted base says nothing about what was typed.
  for (int cents = 1; cents < 400; cents += 7) {
    Voucher typed = invoice_of({});
    typed.type.flag_items_req = 0;
    typed.cbt.imp_gravado = Decimal::from_scaled(10'000 + cents, 2);
    typed.cbt.porc_bonificacion = cents % 100 + 1;
    typed.cbt.porc_descespecial = 7.5_d;
    apply_totals(typed, {});

    // Only the header and type are carried over; working_amounts_of has to recover the
    // undiscounted amounts from the header alone.
    Voucher reopened{.cbt = typed.cbt, .type = typed.type, .amounts = working_amounts_of(typed.cbt)};
    apply_totals(reopened, {});
    EXPECT_EQ(header_of(reopened), header_of(typed));
  }
}

TEST(Totals, OneTypedAmountOfARateFillsTheOtherOnlyWhileItIsEmpty) {
  // The index 0 to 2 picks the rate. 1000 at 21 % gives 210, and a VAT of 105 at 10.5 % gives a
  // net of 1000. The third rate is 0, so its VAT of 9 leads to a net of 0 and to no division.
  // Changing the first net to 500 afterwards leaves the 210, because that VAT is no longer empty.
  Cbtes cbt{.porc_iva = 21, .porc_iva2 = 10.5_d, .imp_gravado = 1000, .imp_iva2 = 105, .imp_iva3 = 9};
  derive_vat_from_net(cbt, 0);
  derive_net_from_vat(cbt, 1);
  derive_net_from_vat(cbt, 2);
  cbt.imp_gravado = 500;
  derive_vat_from_net(cbt, 0);
  EXPECT_EQ(listed(cbt.imp_iva, cbt.imp_gravado2, cbt.imp_gravado3), "210 1000 0");
}

TEST(Instalments, ShareTheTotalAndFallDueInOrder) {
  struct Case {
    int count, sign;
    InstalmentPlan plan;
    const char* expected;
  };
  // A count of 0 still gives one instalment, and a negative sign makes the rows negative. The
  // first row takes the odd cent of 100 / 3. A plan without dates starts on the voucher's day and
  // goes on by 30 days, while one with a due day moves a calendar month at a time, even with a
  // step of 7 days. Day 31 in April runs over to 1 May.
  for (const Case& c :
       std::vector<Case>{{0, 1, {.venc_cada = 0}, "2026-03-10 100"},
                         {2, -1, {.venc_cada = 0}, "2026-03-10 -50, 2026-04-09 -50"},
                         {3, 1, {Date(2024, 1, 10), 30, 10}, "2024-01-10 33.34, 2024-02-10 33.33, 2024-03-10 33.33"},
                         // Thirty days after 1 January it is still January.
                         {3, 1, {Date(2026, 1, 1), 30, 1}, "2026-01-01 33.34, 2026-02-01 33.33, 2026-03-01 33.33"},
                         {2, 1, {Date(2026, 12, 5), 7, 5}, "2026-12-05 50, 2027-01-05 50"},
                         {2, 1, {Date(2026, 3, 31), 30, 31}, "2026-03-31 50, 2026-05-01 50"}}) {
    Voucher voucher = invoice_of({});
    voucher.cbt.imp_total = 100;
    voucher.cbt.cant_cuotas = c.count;
    voucher.type.compromete_factura = c.sign;
    InstalmentPlan plan = c.plan;
    calcular_cuotas(voucher, plan);

    std::vector<std::string> rows;
    for (const Instalment& row : voucher.instalments) rows.push_back(concat(row.fecha_vence_d, " ", listed(row.saldo)));
    EXPECT_EQ(join(rows, ", "), c.expected);
    // The rounded rows must add up to the total exactly, with its sign.
    EXPECT_EQ(total_cuotas(voucher.instalments), 100 * c.sign);
  }
}

}  // namespace
}  // namespace zelvor::testing
