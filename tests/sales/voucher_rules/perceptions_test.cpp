/*
 * Tests which perceptions a voucher gets, on what base and for what amount, and how they enter its
 * total. The in-memory tests hand perceptions_of() a set of rules; the stored ones run
 * calcular_percepciones() over database rows, on a voucher whose perceptions draft() has already
 * computed once. That function updates the voucher's rows and total in place and returns messages,
 * so an empty result means that nothing was reported, not that nothing was perceived. Rows are
 * compared as text through listed().
 */
#include "sales/voucher_rules/perceptions.h"

#include "runtime/concat.h"
#include "sales/voucher_rules/totals.h"
#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using namespace sales;

// "type base amount" of each row.
std::string listed(const std::vector<Perception>& rows) {
  std::vector<std::string> texts;
  for (const Perception& row : rows) {
    texts.push_back(concat(row.id_tipo_reten, " ", row.imp_base_imponible.value().to_string(), " ",
                           row.importe.value().to_string()));
  }
  return join(texts, ", ");
}

TEST(Perceptions, BaseRateAndMinimums) {
  struct Case {
    CbtesRetenTipos type;
    const char* expected;
    ClientesReten setting = {};
  };
  Voucher voucher = invoice_of({line_of(1000, 21, "LISTED"), line_of(200, 0, "EXEMPT"), line_of(40, 5, "FREIGHT")});
  apply_totals(voucher, {});
  PerceptionRules rules{
      .products = LineProducts(
          {{.id_producto = "LISTED", .tipo = "T"}, {.id_producto = "EXEMPT", .tipo = "S"}, {.id_producto = "FREIGHT"}}),
      .product_types = {{"LISTED", "P"}, {"EXEMPT", "OTHER"}}};

  // The 1450 of "ENGIPR" is the three nets, 1240, plus the first line's VAT of 210. "X" takes the
  // lines whose product type is the perception's own, here the 1000 of LISTED. With "GK" the base
  // is a count of units and the rate an amount for each: 2 x 3 = 6.
  for (Case c : std::vector<Case>{{{.reten_sobre = "G"}, "P 1000 30"},
                                  {{.reten_sobre = "ENGIPR"}, "P 1450 43.5"},
                                  {{.reten_sobre = "X"}, "P 1000 30"},
                                  {{.reten_sobre = "GK"}, "P 2 6"},
                                  {{.reten_sobre = "G"}, "P 500 12.5", {.porc = 2.5_d, .coeficiente = 0.5_d}},
                                  {{.reten_sobre = "G", .minimo_imp = 1000}, ""},
                                  {{.reten_sobre = "G", .minimo_imp = 2000, .minimo_retener = 29}, "P 1000 30"},
                                  {{.reten_sobre = "G", .minimo_retener = 30}, ""},
                                  {{.reten_sobre = "G", .minimo_imp = 2000, .flag_minimo = 1}, "P 1000 30"},
                                  {{.reten_sobre = "G", .signo_cbte = -1}, ""},
                                  {{.clase = "R", .reten_sobre = "G"}, ""}}) {
    // This id has to match the "P" that product_types gives LISTED, or "X" would find no base. The
    // rate of 3 yields 30 on 1000 unless the customer's setting brings its own figures: 1000 x 0.5
    // = 500, at 2.5 % is 12.5.
    c.type.id_tipo_reten = "P";
    c.type.porc = 3;
    rules.of_customer = {{c.setting, c.type}};
    // A minimum has to be exceeded, not just reached: a base of 1000 against 1000, or an amount of
    // 30 against 30, gives no row. With both set and no flag_minimo, passing one is enough, as 30
    // over 29 does while 1000 stays below 2000.
    EXPECT_EQ(listed(perceptions_of(voucher, rules)), c.expected) << c.type.reten_sobre;
  }
}

// The order's: no product bases, any sign, and units for "K" on a voucher that does not charge.
TEST(Perceptions, OfAnOrder) {
  Voucher voucher = invoice_of({line_of(1000, 21, "LISTED"), line_of(200, 0, "EXEMPT"), line_of(40, 5, "FREIGHT")});
  // At 0, the invoice's rules treat "GK" as a percentage, 3 % of 1000, instead of by the unit as
  // they do for a voucher that charges.
  voucher.type.compromete_factura = 0;
  apply_totals(voucher, {});
  PerceptionRules rules{
      .products = LineProducts(
          {{.id_producto = "LISTED", .tipo = "T"}, {.id_producto = "EXEMPT", .tipo = "S"}, {.id_producto = "FREIGHT"}}),
      .product_types = {{"LISTED", "P"}}};
  struct Case {
    CbtesRetenTipos type;
    const char* of_invoice;
    const char* of_order;
  };
  for (Case c : std::vector<Case>{{{.reten_sobre = "X"}, "P 1000 30", ""},
                                  {{.reten_sobre = "GK"}, "P 1000 30", "P 2 6"},
                                  {{.reten_sobre = "G", .signo_cbte = -1}, "", "P 1000 30"},
                                  // Deducing a minimum of none leaves nothing to perceive.
                                  {{.reten_sobre = "G", .flag_minimo = 1}, "", ""}}) {
    c.type.id_tipo_reten = "P";
    c.type.porc = 3;
    rules.of_customer = {{{}, c.type}};
    // The rules are shared by all cases, so the order's kind left by the previous one has to be
    // reset before the invoice's turn.
    rules.kind = {};
    EXPECT_EQ(listed(perceptions_of(voucher, rules)), c.of_invoice) << c.type.reten_sobre;
    rules.kind = PerceptionKind::of_order();
    EXPECT_EQ(listed(perceptions_of(voucher, rules)), c.of_order) << c.type.reten_sobre;
  }
}

using StoredPerceptions = VoucherTest;

// Nor does an order look at exemptions, tell of a missing type, or drop its rows when it loses its lines.
TEST_F(StoredPerceptions, OfAnOrder) {
  // The exemption covers the voucher's own day, on which an invoice would get no IIBB row, so the
  // 3 perceived below shows that an order passes over it.
  db.execute(
      "insert into clientes_reten_exclusiones (id_cliente, id_tipo_reten, fecha_desde, fecha_hasta)"
      " values (3, 'IIBB', '2026-01-01', ?)",
      sale_day);
  Voucher voucher = draft("FAA", {{"TOR-10", 1}}, corralon_with_iibb);
  // Added after draft(), so that the call below is the first to meet a customer's perception whose
  // type cannot be read.
  db.execute("insert into clientes_reten (id_cliente, id_tipo_reten) values (3, 'GONE')");
  const PerceptionOptions order{.needs_lines = true, .kind = PerceptionKind::of_order()};
  EXPECT_THAT(calcular_percepciones(context(), voucher, order), IsEmpty());
  EXPECT_EQ(listed(voucher.perceptions), "IIBB 100 3");

  voucher.lines.clear();
  EXPECT_THAT(calcular_percepciones(context(), voucher, order), IsEmpty());
  EXPECT_EQ(listed(voucher.perceptions), "IIBB 100 3");
  // The total is left alone as well: 121 plus the perception of 3, although no line remains.
  EXPECT_EQ(voucher.cbt.imp_total, 124);
}

TEST_F(StoredPerceptions, AreInNationalCurrencyAndInternalTaxesStayOutOfTheTotal) {
  db.execute("insert into cbtes_reten_tipos (id_tipo_reten, tipo_imp) values ('INT', 'I')");
  db.execute("insert into imp_internos (id_imp_internos, porc, id_tipo_reten) values ('MOTORES', 8, 'INT')");
  // MOT-05 bears internal tax and is kept out of the perception's base, so IIBB rests on the 1000
  // of TOR-10 alone. Having MOT-05 on two lines shows that their tax is gathered in one row.
  db.execute("update productos set id_imp_internos = 'MOTORES', flag_excl_percep = 1 where id_producto = 'MOT-05'");
  Voucher voucher = draft("FAA", {{"MOT-05", 1}, {"TOR-10", 10}, {"MOT-05", 1}}, corralon_with_iibb);

  // Rows are in national currency, the total in the voucher's: 1000 x 40 = 40000 at 3 % is 1200,
  // which enters the total as 1200 / 40 = 30. The internal tax, 8 % of 2000 x 40 = 6400, has a row
  // but is not added: 3000 net + 420 VAT + 30 = 3450.
  voucher.cbt.cotizacion = 40;
  EXPECT_THAT(calcular_percepciones(context(), voucher), IsEmpty());
  EXPECT_EQ(listed(voucher.perceptions), "IIBB 40000 1200, INT 0 6400");
  EXPECT_EQ(voucher.cbt.imp_percep, 30);
  EXPECT_EQ(voucher.cbt.imp_total, 3450);

  // A rate of exchange of 0 works as 1, so the tax is 160 and not nothing. With
  // compromete_impuestos at 0 the IIBB row goes, while the internal tax keeps its own.
  voucher.cbt.cotizacion = 0;
  voucher.type.compromete_impuestos = 0;
  EXPECT_THAT(calcular_percepciones(context(), voucher), IsEmpty());
  EXPECT_EQ(listed(voucher.perceptions), "INT 0 160");
}

// The products that a form keeps are read once each, and again only when the form asks, as its save does.
TEST_F(StoredPerceptions, KeptProductsAreReadOnceUntilTheyAreReadAgain) {
  db.execute("insert into cbtes_reten_tipos (id_tipo_reten, tipo_imp) values ('INT', 'I')");
  db.execute("insert into imp_internos (id_imp_internos, porc, id_tipo_reten) values ('MOTORES', 8, 'INT')");
  Voucher voucher = draft("FAA", {{"TOR-10", 10}}, corralon_with_iibb);
  LineProducts kept;
  // The options only point to kept, which must outlive each call that uses them.
  const PerceptionOptions keeping{.known_products = &kept};
  EXPECT_THAT(calcular_percepciones(context(), voucher, keeping), IsEmpty());
  EXPECT_TRUE(kept.has(voucher.lines.at(0)));
  // The result tells whether the products read now differ from those kept; nothing has changed
  // yet.
  EXPECT_FALSE(kept.read_again(context().sql, voucher.lines));

  // The next calculation still goes by the kept TOR-10, which bears no internal tax, while MOT-05
  // is new to kept and gets read then.
  db.execute("update productos set id_imp_internos = 'MOTORES' where id_producto = 'TOR-10'");
  voucher.lines.push_back(draft("FAA", {{"MOT-05", 1}}, corralon_with_iibb).lines.at(0));
  EXPECT_THAT(calcular_percepciones(context(), voucher, keeping), IsEmpty());
  EXPECT_EQ(listed(voucher.perceptions), "IIBB 2000 60");
  EXPECT_TRUE(kept.has(voucher.lines.at(1)));
  // Without kept products the change shows at once: 8 % of TOR-10's 1000 is 80. This call leaves
  // kept as it was, which is why read_again() below still finds a difference.
  EXPECT_THAT(calcular_percepciones(context(), voucher), IsEmpty());
  EXPECT_EQ(listed(voucher.perceptions), "IIBB 2000 60, INT 0 80");

  EXPECT_TRUE(kept.read_again(context().sql, voucher.lines));
  EXPECT_FALSE(kept.read_again(context().sql, voucher.lines));
  EXPECT_THAT(calcular_percepciones(context(), voucher, keeping), IsEmpty());
  EXPECT_EQ(listed(voucher.perceptions), "IIBB 2000 60, INT 0 80");
}

TEST_F(StoredPerceptions, AnExemptionIncludesItsLastDay) {
  db.execute(
      "insert into clientes_reten_exclusiones (id_cliente, id_tipo_reten, fecha_desde, fecha_hasta)"
      " values (3, 'IIBB', '2026-01-01', ?)",
      sale_day);
  Voucher voucher = draft("FAA", {{"TOR-10", 1}}, corralon_with_iibb);
  EXPECT_THAT(voucher.perceptions, IsEmpty());

  // One day past fecha_hasta, the 3 % on 100 is due again.
  voucher.cbt.fecha_d = sale_day + 1;
  EXPECT_THAT(calcular_percepciones(context(), voucher), IsEmpty());
  EXPECT_EQ(listed(voucher.perceptions), "IIBB 100 3");
}

TEST_F(StoredPerceptions, RowsTypedByHandStandOnRequestAndAMissingTypeIsReported) {
  Voucher voucher = draft("FAA", {{"TOR-10", 1}}, corralon_with_iibb);
  db.execute("insert into clientes_reten (id_cliente, id_tipo_reten) values (3, 'GONE')");
  // Overwrites the computed 3. With keep_rows the row stays and only the total follows it, 121 + 9
  // = 130, and the unreadable type goes unreported.
  voucher.perceptions.at(0).importe = 9;
  EXPECT_THAT(calcular_percepciones(context(), voucher, {.keep_rows = true}), IsEmpty());
  EXPECT_EQ(voucher.cbt.imp_total, 130);

  // A full calculation puts the 3 back in place of the 9. The type that cannot be read gives a
  // message but does not keep the other row from being computed.
  EXPECT_THAT(calcular_percepciones(context(), voucher), ::testing::ElementsAre("Error en al leer la retencion: GONE"));
  EXPECT_EQ(voucher.cbt.imp_total, 124);
}

}  // namespace
}  // namespace zelvor::testing
