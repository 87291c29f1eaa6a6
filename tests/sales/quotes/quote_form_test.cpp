#include "quotes_test.h"
#include "runtime/picture.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_items.h"

namespace zelvor::testing {
namespace {

using QuoteForm = QuotesTest;

constexpr const char* lines = "?CHILDLIST:2";

TEST_F(QuoteForm, ANewQuoteWaitsForApprovalWithItsVatByRateAndIsPrinted) {
  begin();
  EXPECT_EQ(user.shown("?CBT:ID_TIPO_CBTE"), "PRE");
  EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), "7");
  add_line("TOR-10", 2);
  add_line("MOT-05", 1);
  EXPECT_EQ(user.rows(lines, {"Cod.", "Importe", "% Iva", "Importe Final"}),
            (Rows{{"TOR-10", "$200,00", "21,00", "242,00"}, {"MOT-05", "$1.000,00", "10,50", "1.105,00"}}));
  const int id = save();

  EXPECT_EQ(header(id, "comprobante_nro, id_cliente, id_estado_cbte, destinatario, cantidad"),
            (Texts{"7", "2", "5", "Ferretería del Sur", "3.0000"}));
  EXPECT_EQ(header(id, "imp_gravado, imp_gravado2, imp_exento, imp_iva, imp_iva2, imp_total, saldo"),
            (Texts{"200.00", "1000.00", "0.00", "42.00", "105.00", "1347.00", "1347.00"}));
  EXPECT_EQ(db.rows("select item, cantidad_saldo, id_estado_cbte, flag_qa, precio from cbtes_items where id_trans = ?"
                    " order by item",
                    id),
            (Rows{{"1", "2.0000", "5", "P", "100.00000"}, {"2", "1.0000", "5", "P", "1000.00000"}}));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'PRE'"), (Rows{{"8"}}));
  ASSERT_EQ(user.screen.printed().size(), 1U);
  EXPECT_EQ(response(), suite::RequestCompleted);
}

// As on the order, each currency accepted brings its rate (dollars at 1000 to the peso) over one typed before.
TEST_F(QuoteForm, EachCurrencyAcceptedBringsItsRate) {
  begin();
  user.type("?CBT:ID_MONEDA", "DOL");
  EXPECT_EQ(user.shown("?CBT:COTIZACION"), "1000,0000");
  user.type("?CBT:COTIZACION", "1200");
  user.type("?CBT:ID_MONEDA", "DOL");
  EXPECT_EQ(user.shown("?CBT:COTIZACION"), "1000,0000");
}

TEST_F(QuoteForm, AQuoteWithoutLinesIsNotStoredAndTheItemFormOpens) {
  begin();
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Debe cargar algún item en la solapa detalle.");
  EXPECT_EQ(user.title(), "Agregar Item al Presupuesto");
  user.press("?CANCEL");
  abandon();
  EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte = 'PRE'"), (Rows{{"0"}}));
  EXPECT_TRUE(user.screen.printed().empty());
}

// A typed number of a type numbered by hand or half so stays; only a change of type proposes another.
TEST_F(QuoteForm, ANumberTypedOnASemiAutomaticTypeIsTheOneStored) {
  db.execute("update cbtes_tipos set tipo_num = 'SEM' where id_tipo_cbte = 'PRE'");
  begin();
  user.type("?CBT:COMPROBANTE_NRO", "55");
  add_line("TOR-10", 1);
  const int id = save();
  EXPECT_EQ(header(id, "comprobante_nro"), (Texts{"55"}));
}

// A quote of 10 of which 6 were ordered, raised to 16, has 10 open: never more than was quoted is ordered.
// The number is typed only on a new quote whose type is numbered by hand or proposes a number; "DEP" proposes none.
TEST_F(QuoteForm, OnlyANewQuoteOfAManualOrSemiAutomaticTypeHasItsNumberTyped) {
  struct Case {
    std::string kind;
    bool typed;
    std::string number;
  };
  for (const Case& c :
       {Case{"AUT", false, "7"}, Case{"SEM", true, "7"}, Case{"MAN", true, "0"}, Case{"DEP", false, "0"}}) {
    SCOPED_TRACE(c.kind);
    db.execute("update cbtes_tipos set tipo_num = ? where id_tipo_cbte = 'PRE'", c.kind);
    begin();
    EXPECT_EQ(user.is_enabled("?CBT:COMPROBANTE_NRO"), c.typed);
    EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), c.number);
    abandon();
  }
  db.execute("update cbtes_tipos set tipo_num = 'MAN' where id_tipo_cbte = 'PRE'");
  open_quote(quote({{"TOR-10", 2, 100}}));
  EXPECT_FALSE(user.is_enabled("?CBT:COMPROBANTE_NRO"));
  EXPECT_FALSE(user.is_enabled("?ELEGIRTIPOCBTE"));
}

// The type proposed as the form opens may still be chosen, once; it brings its observation and number, and leaves
// the payment condition to the customer.
TEST_F(QuoteForm, TheTypeIsChosenOnceAndBringsItsObservationButNoTerms) {
  db.execute(
      "update cbtes_tipos set observacion_defecto = 'Validez: 15 días', id_cond_pago = 3"
      " where id_tipo_cbte = 'PRE'");
  db.execute("update clientes set id_cond_pago = 2 where id_cliente = 2");
  begin();
  EXPECT_TRUE(user.is_enabled("?ELEGIRTIPOCBTE"));
  user.type("?CBT:OBSERVACION", "Otra");
  user.press("?ELEGIRTIPOCBTE");
  user.pick("PRE");
  EXPECT_EQ(user.shown("?CBT:OBSERVACION"), "Validez: 15 días");
  EXPECT_FALSE(user.is_enabled("?ELEGIRTIPOCBTE"));
  EXPECT_FALSE(user.is_enabled("?CBT:ID_TIPO_CBTE"));
  add_line("TOR-10", 1);
  const int id = save();
  EXPECT_EQ(header(id, "id_cond_pago, observacion, comprobante_nro"), (Texts{"2", "Validez: 15 días", "7"}));
}

// Unlike a sale's, a quote's type is chosen with no customer yet.
TEST_F(QuoteForm, TheTypeIsChosenWithoutACustomer) {
  open("PRESUPUESTO:NUEVO");
  user.close();
  const std::string form = user.title();
  user.press("?ELEGIRTIPOCBTE");
  ASSERT_NE(user.title(), form);
  user.pick("PRE");
  EXPECT_EQ(user.title(), form);
  EXPECT_EQ(user.shown("?CBT:ID_CLIENTE"), "");
  EXPECT_FALSE(user.is_enabled("?ELEGIRTIPOCBTE"));
}

// A customer without contacts brings their carrier; one who names none leaves the quote the carrier it had.
TEST_F(QuoteForm, ACustomerWithoutContactsBringsTheirCarrierOrKeepsTheQuotes) {
  db.set_parameter("Presu_Car_Contac", 1);
  db.execute("update clientes set id_transporte = 1 where id_cliente = 2");
  begin();
  user.type("?CBT:ID_CLIENTE", "3");
  add_line("TOR-10", 1);
  const int id = save();
  EXPECT_EQ(header(id, "id_cliente, id_transportista"), (Texts{"3", "1"}));
}

TEST_F(QuoteForm, AChangeKeepsWhatOrdersTookOfALineAndTheLinesNumber) {
  const int id = quote({{"ADH-25", 1, 200}, {"TOR-10", 10, 100}}, suite::Est_Cbte_Parcial, "A");
  const int order = store({.id_tipo_cbte = "PED"}, {{"TOR-10", 6, 100}});
  db.execute("update cbtes_items set cantidad_saldo = 4 where id_trans = ? and item = 2", id);
  db.sql.insert(CbtesAplica{.id_trans = id, .item = 2, .id_trans_d = order, .item_d = 1, .cantidad = 6});
  open_quote(id);
  user.tab("&2) Detalle");
  user.click(lines, 0);
  user.press("?BORRAR");
  user.edit_cell(lines, 0, "Cantidad", "16");
  EXPECT_EQ(user.rows(lines, {"Cod.", "Importe", "Importe Final"}), (Rows{{"TOR-10", "$1.600,00", "1.936,00"}}));
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select item, cantidad, cantidad_saldo, flag_qa from cbtes_items where id_trans = ?", id),
            (Rows{{"2", "16.0000", "10.0000", "A"}}));
  EXPECT_EQ(header(id, "imp_gravado, imp_iva, imp_total, id_estado_cbte"),
            (Texts{"1600.00", "336.00", "1936.00", "4"}));
  EXPECT_TRUE(user.screen.printed().empty());
}

TEST_F(QuoteForm, AQuoteOpenedToBeSeenChangesNothing) {
  const int id = quote({{"TOR-10", 2, 100}});
  open_quote(id, suite::ViewRecord);
  EXPECT_EQ(user.shown("?CANCEL"), "Cerrar");
  EXPECT_FALSE(user.is_visible("?OK"));
  user.press("?CANCEL");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), suite::RequestCancelled);
  EXPECT_EQ(header(id, "imp_total"), (Texts{"0.00"}));
}

// "Cambiar" keeps what the item form does not show.
TEST_F(QuoteForm, ChangingALineKeepsWhatTheItemFormDoesNotShow) {
  const int id = quote({{"TOR-10", 2, 100}});
  db.execute("update cbtes_items set serie = 'S-1', lote = 'L-9', id_cliente = 2 where id_trans = ?", id);
  open_quote(id);
  user.tab("&2) Detalle");
  user.click(lines, 0);
  user.press("?CAMBIAR");
  user.type("?CBTI:CANTIDAD", "3");
  user.press("?OK");
  user.press("?OK");
  EXPECT_EQ(db.rows("select cantidad, serie, lote, id_cliente, imp_gravado, imp_final from cbtes_items"
                    " where id_trans = ?",
                    id),
            (Rows{{"3.0000", "S-1", "L-9", "2", "300.00", "363.00"}}));
}

TEST_F(QuoteForm, AnotherQuoteOfTheCustomerIsImportedWithoutItsEmptyLines) {
  const int earlier =
      quote({{"TOR-10", 2, 100}, {"ADH-25", 0, 200}, {"MOT-05", 1, 1000}}, suite::Est_Cbte_Pendiente, "A");
  begin();
  user.tab("&2) Detalle");
  user.press("?IMPORTAR");
  highlight("?BROWSE:1", earlier, "Id Trans");
  user.press("?SELECT");
  EXPECT_EQ(user.rows(lines, {"Cod.", "Cantidad", "% Iva", "Importe Final"}),
            (Rows{{"TOR-10", "2,00", "21,00", "242,00"}, {"MOT-05", "1,00", "10,50", "1.105,00"}}));
  const int id = save();
  EXPECT_EQ(db.rows("select flag_qa from cbtes_items where id_trans = ? order by item", id), (Rows{{"A"}, {"A"}}));
  EXPECT_EQ(header(id, "imp_total"), (Texts{"1347.00"}));
}

// An imported line's final amount is worked from its net as stored, 1.00 for 5 at 0.2009, and the totals keep it;
// a quantity edited in place gives the line its amount, VAT and final amount again: 4 at 0.2009 is 0.80 and 0.97.
TEST_F(QuoteForm, AnImportedLineKeepsItsFinalAmountUntilItsQuantityIsEdited) {
  const int earlier = quote({{"TOR-10", 5, Decimal(2009) / 10000}}, suite::Est_Cbte_Pendiente, "A");
  begin();
  user.tab("&2) Detalle");
  user.press("?IMPORTAR");
  highlight("?BROWSE:1", earlier, "Id Trans");
  user.press("?SELECT");
  EXPECT_EQ(user.rows(lines, {"Importe", "Importe Final"}), (Rows{{"$1,00", "1,21"}}));
  user.edit_cell(lines, 0, "Cantidad", "4");
  EXPECT_EQ(user.rows(lines, {"Importe", "Importe Final"}), (Rows{{"$0,80", "0,97"}}));
  // So does its rate: 0.80 at 10.5 % is 0.88.
  user.edit_cell(lines, 0, "% Iva", "10,5");
  const int id = save();
  EXPECT_EQ(db.rows("select imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ?", id),
            (Rows{{"0.80", "0.08", "0.88"}}));
}

// The date of a new quote gives both its periods the first day of its month: 17/03/2026 gives 01/03/2026, and a
// date left as proposed gives the first of this month. A period already given stays.
TEST_F(QuoteForm, TheDateGivesEmptyPeriodsTheFirstDayOfItsMonth) {
  begin();
  user.type("?CBT:FECHA_D", "17/03/2026");
  EXPECT_EQ(user.shown("?CBT:PERIODO_IVA_D"), "01/03/2026");
  user.type("?CBT:FECHA_D", "02/04/2026");
  EXPECT_EQ(user.shown("?CBT:PERIODO_IVA_D"), "01/03/2026");
  add_line("TOR-10", 1);
  const int typed = save();
  EXPECT_EQ(header(typed, "periodo_iva, periodo"), (Texts{"2026-03-01", "2026-03-01"}));

  begin();
  add_line("TOR-10", 1);
  const int proposed = save();
  const std::string first = Picture("d10-").show(today().first_of_month());
  EXPECT_EQ(header(proposed, "periodo_iva, periodo"), (Texts{first, first}));
}

// A wording of the clerk's own is proposed for the next line; a product's own name is not.
TEST_F(QuoteForm, TheNextLineIsProposedTheWordingOfTheLastButNotItsProductsName) {
  begin();
  add_line("TOR-10", 1);
  user.press("?AGREGAR");
  EXPECT_EQ(user.shown("?LOC:TEXTO"), "Tornillo hexagonal 10 mm");
  user.type("?CBTI:ID_PRODUCTO", "MOT-05");
  EXPECT_EQ(user.shown("?LOC:TEXTO"), "Motor eléctrico 1/2 HP");
  user.type("?LOC:TEXTO", "Provisión e instalación");
  user.press("?OK");
  user.press("?AGREGAR");
  user.type("?CBTI:ID_PRODUCTO", "MAN-01");
  EXPECT_EQ(user.shown("?LOC:TEXTO"), "Provisión e instalación");
  user.press("?OK");
  EXPECT_EQ(user.column(lines, "Descripción producto"),
            (Texts{"Tornillo hexagonal 10 mm", "Provisión e instalación", "Provisión e instalación"}));
  abandon();
}

TEST_F(QuoteForm, TheWalkInCustomerTypesItsNameAndPaysCash) {
  db.execute("update clientes set razon_social = 'NO DEFINIDO' where id_cliente = 1");
  begin("NO DEFINIDO");
  EXPECT_EQ(user.title(), "Generando Presupuesto a Clientes Varios.");
  EXPECT_EQ(user.shown("?CBT:DESTINATARIO"), "");
  EXPECT_EQ(user.shown("?CBT:ID_IVA"), "");
  user.type("?CBT:DESTINATARIO", "Juan Pérez");
  user.type("?CBT:ID_IVA", "CF");
  add_line("TOR-10", 1);
  const int id = save();
  EXPECT_EQ(header(id, "destinatario, id_iva, id_cond_pago"), (Texts{"Juan Pérez", "CF", "1"}));
}

// The customer's statistics open beside the quote when its number is typed, one customer's at a time, and close with
// the quote; a customer taken through the pick list brings none.
TEST_F(QuoteForm, TypingTheCustomersNumberShowsItsStatisticsBesideTheQuoteUntilItCloses) {
  db.execute("update xparametros set valor_integer = 1 where idparametro = 'Ped_Usar_Estadis'");
  db.execute("update clientes set fecha_vto_cuit = ?", today());
  begin();
  EXPECT_EQ(user.screen.windows().size(), 1U);
  const std::string quote = user.title();

  user.type("?CBT:ID_CLIENTE", "3");
  EXPECT_EQ(user.title(), "Estadistica de Cliente");
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Corralón Norte");
  user.switch_to(quote);
  user.type("?CBT:ID_CLIENTE", "2");
  ASSERT_EQ(user.screen.windows().size(), 2U);
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Ferretería del Sur");

  user.switch_to(quote);
  add_line("TOR-10", 1);
  const int id = save();
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(header(id, "id_cliente"), (Texts{"2"}));
}

// A final consumer's tax id is cleared and may stay empty; any other category of the occasional customer needs one.
TEST_F(QuoteForm, TheWalkInCustomersTaxIdIsRequiredUnlessAFinalConsumer) {
  begin("Consumidor Final");
  user.type("?CBT:CUIT", "20123456786");
  user.type("?CBT:ID_IVA", "1");
  EXPECT_TRUE(user.control("?CBT:CUIT").look.required);
  user.fill("?CBT:CUIT", "");
  add_line("TOR-10", 1);
  user.press("?OK");
  EXPECT_EQ(user.focused(), "?CBT:CUIT");
  EXPECT_EQ(db.rows("select count(*) from cbtes where id_tipo_cbte = 'PRE'"), (Rows{{"0"}}));

  user.type("?CBT:CUIT", "20123456786");
  user.type("?CBT:ID_IVA", "CF");
  EXPECT_FALSE(user.control("?CBT:CUIT").look.required);
  EXPECT_EQ(user.shown("?CBT:CUIT"), "");
  const int id = save();
  EXPECT_EQ(header(id, "id_iva, cuit"), (Texts{"CF", ""}));
}

TEST_F(QuoteForm, TheOpenerUnderTheQuotesNameOpensNothingForAnIdWithoutVoucher) {
  open("PRESUPUESTOS:FICHA:PARAM", {"999"});
  EXPECT_THAT(user.answer(), HasSubstr("No existe el comprobante de la transacción 999"));
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), suite::RequestCancelled);
}

}  // namespace
}  // namespace zelvor::testing
