/*
 * Tests, against a prepared database, the lines that get added to a voucher: those copied from an
 * order, and the extra ones for months, accompanying products, price differences, coupons and
 * surcharges. Most tests set up products and parameters, call one function and compare the line,
 * flattened to text by figures(), with a literal. The expected numbers rest on the fixture's data:
 * TOR-10 lists at 100 with 21 % VAT, MOT-05 at 1000 with 10.5 %, and a dollar is worth 1000 pesos.
 * Parameters are changed through set(), which restarts before context() is used again.
 */
#include "sales/voucher_rules/new_lines.h"

#include "sales/voucher_rules/adjustment_lines.h"
#include "sales/voucher_rules/source_lines.h"
#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

// Product, quantity, discounted price, net, VAT and final amount.
std::string figures(const std::optional<VoucherLine>& line) {
  if (!line) return "none";
  // Quantity and price print without trailing zeros, the three amounts with two decimals, so "100"
  // and "100.00" in an expected text are different fields.
  return join({line->id_producto, line->cantidad.value().to_string(), line->precio_grav.value().to_string(),
               line->imp_gravado.to_string(), line->imp_iva.to_string(), line->imp_final.to_string()},
              " ");
}

class NewLines : public VoucherTest {
 protected:
  void set(std::string_view parameter, const Value& value) {
    db.set_parameter(parameter, value);
    restart();
  }
  // id_iva is the code of a VAT rate, not the rate itself: "105" is the one whose lines come out
  // at 10.5 %.
  void add_product(const std::string& parameter, const std::string& code, const std::string& id_iva) {
    db.sql.insert(Productos{.id_producto = code, .descripcion_resumida = "Ajuste", .id_iva = id_iva});
    set(parameter, code);
  }
};

// Two equal packs: each takes away only its own components.
TEST(RemovedLines, APackTakesOnlyTheComponentsThatFollowIt) {
  const auto line = [](std::string_view product, std::string_view parent) {
    sales::VoucherLine made;
    made.id_producto = product;
    made.item_padre = parent;
    return made;
  };
  const auto products = [](const sales::VoucherLines& lines) {
    std::vector<std::string> codes;
    for (const sales::VoucherLine& each : lines) codes.push_back(each.id_producto.str());
    return join(codes, " ");
  };
  // Indexes count from 0. Removing 2, the second pack, takes along its component at 3 and leaves
  // the first pair whole, though both components name the same parent code. The next removal of 2
  // then hits MAN-01.
  sales::VoucherLines lines{line("MOT-05", ""), line("TOR-10", "MOT-05"), line("MOT-05", ""), line("TOR-10", "MOT-05"),
                            line("MAN-01", "")};
  sales::remove_line(lines, 2);
  EXPECT_EQ(products(lines), "MOT-05 TOR-10 MAN-01");
  sales::remove_line(lines, 2);
  EXPECT_EQ(products(lines), "MOT-05 TOR-10");
  // A component can go by itself: index 1 is TOR-10, and its pack stays.
  sales::remove_line(lines, 1);
  EXPECT_EQ(products(lines), "MOT-05");
}

TEST_F(NewLines, AmountsOfALineTakenFromAnOrder) {
  // Three at 100.37, for which the order promised 364.00.
  const CbtesItems ordered{.id_producto = "TOR-10",
                           .cantidad = 3,
                           .precio_grav = 100.37_d,
                           .porc_iva = 21,
                           .imp_gravado = 301.11_d,
                           .imp_final = 364};
  // Without recomputing, the promised final amount leads and the rest is worked back from it: 364
  // / 1.21 gives a net of 300.83, VAT is the remaining 63.17, and the price is the unrounded net
  // over 3, 100.27548. With one unit open the final amount is a third, 121.33.
  const struct {
    std::string what, expected;
    int recompute = 0, open = 3;
    std::string currency = "PES", letter = "A", id_iva = "1";
    bool reprice = false;
  } cases[] = {
      {.what = "as ordered", .expected = "TOR-10 3 100.27548 300.83 63.17 364.00"},
      {.what = "partly invoiced", .expected = "TOR-10 1 100.27273 100.27 21.06 121.33", .open = 1},
      {.what = "recomputed", .expected = "TOR-10 3 100.37 301.11 63.23 364.34", .recompute = 1},
      {.what = "letter B", .expected = "TOR-10 3 100.37 301.11 61.89 363.00", .recompute = 1, .letter = "B"},
      {.what = "converted", .expected = "TOR-10 3 100370 301110.00 63233.10 364343.10", .currency = "DOL"},
      {.what = "re-priced", .expected = "TOR-10 3 100 300.00 63.00 363.00", .currency = "DOL", .reprice = true},
      {.what = "export", .expected = "TOR-10 3 121.4477 364.34 0.00 364.34", .id_iva = "EXP"},
  };
  set("Incl_Iva_pcios_expor", 1);
  // Recomputing starts from the price instead: 3 x 100.37 = 301.11, plus 63.23 of VAT. Letter B
  // rounds each unit's final price, 121.4477, to 121, so the line comes to 363.00 and its VAT is
  // what that leaves over the net, 61.89.
  for (const auto& c : cases) {
    set("REC_ITEM_FAC_PED", c.recompute);
    Voucher voucher = invoice_of({});
    voucher.type.letra = c.letter;
    voucher.cbt.id_iva = c.id_iva;
    CbtesItems source = ordered;
    source.cantidad_saldo = c.open;
    sales::LineCopier copier(context(), voucher, c.reprice);
    // An order in dollars is converted from its price, not from its promised total: 100.37 x 1000
    // x 3 = 301110. Re-pricing takes the list's 100. For an export the VAT moves into the price,
    // 100.37 x 1.21 = 121.4477, and the line shows none.
    EXPECT_EQ(figures(copier.open_part({.id_moneda = c.currency}, source)), c.expected) << c.what;
  }
}

TEST_F(NewLines, GoodsPricedByThePackageAreInvoicedSo) {
  db.execute("update productos set flag_calc_importe = 'B' where id_producto = 'TOR-10'");
  const int id_order = order_of({{"TOR-10", 24}});
  // Two packages for 200 net make 100 a package. Half of the 24 units is thus one package at 100,
  // where a price by the unit would give 12 x 100.
  db.execute("update cbtes_items set bultos = 2, imp_gravado = 200, imp_final = 242");
  CbtesItems source = db.sql.find<CbtesItems>(id_order, 1).value();
  source.cantidad_saldo = 12;
  CbtesItems chosen = source;
  chosen.cantidad = 12;
  // A chosen part that states no packages must still be charged for the one that its 12 units make
  // up.
  chosen.bultos = 0;

  const Voucher voucher = draft("FAA", {});
  for (const int recompute : {0, 1}) {
    set("REC_ITEM_FAC_PED", recompute);
    sales::LineCopier copier(context(), voucher, false);
    EXPECT_EQ(figures(copier.open_part({}, source)), "TOR-10 12 100 100.00 21.00 121.00");
    EXPECT_EQ(figures(copier.chosen_part({}, chosen)), "TOR-10 12 100 100.00 21.00 121.00");
  }
}

TEST_F(NewLines, LetterBRoundsAChosenLineAsAWhole) {
  // 3 x 10.37 x 1.21 = 37.6431 is rounded once, to 38. Rounding each unit first, as open_part does
  // when it recomputes for letter B, would give 3 x 13 = 39. VAT is the difference from the net of
  // 31.11.
  Voucher voucher = draft("FAB", {});
  const CbtesItems chosen{.id_producto = "TOR-10", .cantidad = 3, .precio_grav = 10.37_d, .porc_iva = 21};
  EXPECT_EQ(figures(sales::LineCopier(context(), voucher, false).chosen_part({}, chosen)),
            "TOR-10 3 10.37 31.11 6.89 38.00");
}

TEST_F(NewLines, TheInsurerIsBilledInTheVouchersCurrency) {
  db.execute("update productos set id_producto_externo = 'MOT-05', id_moneda = 'DOL'");
  const Cbtes note{.id_trans = order_of({{"TOR-10", 7}})};
  const Voucher voucher = draft("FAA", {});
  sales::VoucherLines lines;
  sales::LineCopier(context(), voucher, false).count_for_insurer(note, lines);
  // MOT-05's 1000 counts as dollars here and the voucher is in pesos, hence 1000 x 1000. The line
  // names the external product and has a quantity of 1, although 7 units of TOR-10 were ordered.
  EXPECT_EQ(figures(lines.at(0)), "MOT-05 1 1000000 1000000.00 105000.00 1105000.00");
}

TEST_F(NewLines, ImportedProductIsPricedInTheVouchersCurrency) {
  db.execute("update prod_listas_precios_items set precio = 2, id_moneda = 'DOL' where id_producto = 'TOR-10'");
  // A given price of 0 means that the list's price is used.
  const auto prices = [&](std::string_view currency, const Decimal& given) {
    const VoucherLine line = sales::importar_producto(context(), {.id_lista = 1, .id_moneda = currency},
                                                      *db.sql.find<Productos>("TOR-10"), 0, given);
    return line.precio.value().to_string() + " " + line.precio_grav.value().to_string();
  };
  EXPECT_EQ(prices("PES", 0), "2000 2000");
  EXPECT_EQ(prices("DOL", 0), "2 2");
  // A given price replaces the list's and is taken to be in pesos: 12.5 / 1000 = 0.0125 dollars.
  EXPECT_EQ(prices("DOL", 12.5_d), "0.0125 0.0125");
  set("REC_ITEM_FAC_PED", -1);
  EXPECT_EQ(prices("PES", 0), "2 100");
}

TEST_F(NewLines, MonthsFollowTheFirstAndEndNoEarlierThanTheirOwn) {
  VoucherLine line = line_of(999, 21);
  // Only whole months make a line, so 3.5 gives three.
  line.cantidad = 3.5_d;
  // Starting on the 31st shows that months are counted from the first line: February shortens to
  // the 28th, yet March is back on the 31st, which stepping on from the previous line would lose.
  line.fecha_qa_d = Date(2026, 1, 31);
  line.fecha_venc_d = Date(2026, 3, 15);

  Rows months;
  for (const VoucherLine& month : sales::monthly_lines(context(), invoice_of({}).cbt, line)) {
    months.push_back({month.fecha_qa_d.to_string(), month.fecha_venc_d.to_string(), month.imp_final.to_string()});
  }
  // Each month costs the list's 100 plus VAT, not the 999 of the line passed in. The end stays on
  // 15 March until a month starts after it, and then equals that start.
  EXPECT_EQ(months, (Rows{{"2026-01-31", "2026-03-15", "121.00"},
                          {"2026-02-28", "2026-03-15", "121.00"},
                          {"2026-03-31", "2026-03-31", "121.00"}}));
}

// A product no longer on file still gets its line, which only says what it goes with.
TEST_F(NewLines, AnAccompanyingProductNotOnFileStillGetsItsLine) {
  const VoucherLine unit = sales::accompanying_line(db.sql, line_of(100, 21), "BAJA-01", 121);
  EXPECT_EQ(figures(unit), "BAJA-01 1 100 100.00 21.00 121.00");
  EXPECT_EQ(unit.descripcion_producto, " Prod.: TOR-10");
}

TEST_F(NewLines, PriceDifferenceBringsTheVoucherToTheList) {
  add_product("Prod_Bonif_Pcio", "BON", "21");
  add_product("Prod_Recargo_Pcio", "REC", "21");
  // Both TOR-10 lines count together: 110 against 100 gives back 10 x 4 = 40, and 90 charges 40.
  // The UNLISTED line has the same price but adds nothing. In dollars the list's 100 pesos are
  // 0.10, so 0.35 is 0.25 x 4 = 1 too much.
  const struct {
    Decimal price;
    std::string voucher_currency, list_currency, expected;
  } cases[] = {
      {110, "PES", "PES", "BON 1 -40 -40.00 -8.40 -48.40"},
      {90, "PES", "PES", "REC 1 40 40.00 8.40 48.40"},
      {100, "PES", "PES", "none"},
      {0.35_d, "DOL", "PES", "BON 1 -1 -1.00 -0.21 -1.21"},
      {100, "DOL", "DOL", "none"},
      {110, "PES", "XXX", "none"},
  };
  for (const auto& [price, voucher_currency, list_currency, expected] : cases) {
    db.execute("update prod_listas_precios_items set id_moneda = ?", list_currency);
    Voucher voucher = draft("FAA", {{"TOR-10", 2}, {"TOR-10", 2}, {"UNLISTED", 1}});
    voucher.cbt.id_moneda = voucher_currency;
    voucher.cbt.cotizacion = voucher_currency == "DOL" ? 1000 : 1;
    for (VoucherLine& line : voucher.lines) line.precio_grav = price;

    const auto line = sales::price_difference_line(context(), voucher, 1);
    EXPECT_EQ(figures(line), expected) << price;
    // Once on the voucher, the line makes up for the difference, so a second call must find
    // nothing left to correct.
    if (line) voucher.lines.push_back(*line);
    EXPECT_EQ(figures(sales::price_difference_line(context(), voucher, 1)), "none") << "given twice at " << price;
  }
}

TEST_F(NewLines, CouponLowersTheBaseOfTheLargestLine) {
  add_product("Gen_Prod_Bon_Cup", "CUP21", "21");
  add_product("Gen_Prod_Bon_Cup_T2", "CUP105", "105");
  // The line with the largest amount decides the coupon's product and VAT rate, and on a tie the
  // earlier one does: 80 at 21 % wins over the later 80 at 10.5 %. The total of 121 includes VAT:
  // 121 / 1.21 = 100, and 121 / 1.105 = 109.50226. Without a line above zero there is nothing to
  // lower.
  const struct {
    std::vector<VoucherLine> lines;
    bool for_amount;
    std::string expected;
  } cases[] = {
      {{line_of(50, 10.5_d, "MOT-05"), line_of(80, 21), line_of(80, 10.5_d, "MOT-05")},
       false,
       "CUP21 1 -100 -100.00 -21.00 -121.00"},
      {{line_of(80, 21)}, true, "CUP21 1 -100 -100.00 0.00 -121.00"},
      {{line_of(80, 10.5_d, "MOT-05")}, false, "CUP105 1 -109.50226 -109.50 -11.50 -121.00"},
      {{line_of(0, 21), line_of(-5, 21)}, false, "none"},
  };
  for (const auto& [lines, for_amount, expected] : cases) {
    const sales::CouponCount coupons{.total = 121, .last_is_for_amount = for_amount};
    EXPECT_EQ(figures(sales::coupon_line(context(), invoice_of(lines), coupons)), expected);
  }
}

TEST_F(NewLines, CouponsAreCountedUpToOneForAProductThatIsNotSold) {
  db.execute("insert into valores_tarjetas_cred (id_tarjeta, tipo_cupon) values ('CUPRO', 'P')");
  const auto coupon = [&](std::string_view means, const Decimal& amount, const std::string& product) {
    return suite::PaymentValue{.id_tipo_val = "CUP",
                               .importe = amount,
                               .id_moneda = "PES",
                               .id_tarjeta = means,
                               .id_trans_cupon = order_of({{product, 1}})};
  };
  Voucher voucher = draft("FAA", {{"TOR-10", 1}});
  // CUPON counts even for MOT-05, which is not sold here, and TCRED is passed over. A CUPRO, of
  // type P, needs its product on the voucher: the one for TOR-10 counts, the one for MOT-05 ends
  // the count, and so the last CUPON is left out. That makes 12.10 + 50 = 62.10.
  voucher.values = {coupon("CUPON", 12.1_d, "MOT-05"), coupon("TCRED", 7, "TOR-10"), coupon("CUPRO", 50, "TOR-10"),
                    coupon("CUPRO", 9, "MOT-05"), coupon("CUPON", 1, "TOR-10")};

  sales::CouponCount coupons = sales::count_coupons(db.sql, voucher);
  EXPECT_EQ(coupons.counted, (suite::PaymentValues{voucher.values[0], voucher.values[2]}));
  EXPECT_EQ(coupons.total, 62.1_d);
  EXPECT_TRUE(coupons.wrong_product);
  // Only for_amount goes against the limit, and the 50 tied to a product is not in it. Its 12.10
  // is exactly a tenth of the voucher's 121 and still passes; one cent more does not.
  EXPECT_FALSE(sales::exceeds_coupon_limit(coupons, voucher.cbt));
  coupons.for_amount += 0.01_d;
  EXPECT_TRUE(sales::exceeds_coupon_limit(coupons, voucher.cbt));
}

TEST_F(NewLines, SurchargeComesToItsAmountWithOrWithoutVat) {
  add_product("ID_PROD_RECA_FPAG", "REC", "21");
  // The amount passed in is what the customer pays in the end: with VAT it splits into 100 and 21,
  // and for the exporter all 121 is net.
  EXPECT_EQ(figures(sales::surcharge_line(context(), draft("FAA"), 121)), "REC 1 100 100.00 21.00 121.00");
  EXPECT_EQ(figures(sales::surcharge_line(context(), draft("FAE", {}, exporter), 121)), "REC 1 121 121.00 0.00 121.00");
}

}  // namespace
}  // namespace zelvor::testing
