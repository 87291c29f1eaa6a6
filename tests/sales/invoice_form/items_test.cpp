/*
 * Plays a clerk at the invoice form and checks what becomes of a voucher's lines, from typing,
 * grid edits and imports to lots, packs, bonuses, coupons and surcharges. A test prepares
 * parameters and rows through db, opens a voucher, enters lines through user, and compares either
 * the screen or the rows stored by the save. Messages have to be answered in the order in which
 * the form raises them. The expected amounts rest on the fixture's prices: TOR-10 is 100 net and
 * 121 with 21% VAT, ADH-25 is 200 net, MOT-05 is 1000 net, and MAN-01 is 50 with no VAT added.
 */
#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "support/invoicing/invoicing_test.h"
#include "tables/prod_formulas.h"
#include "tables/productos.h"
#include "tables/productos_comp.h"

namespace zelvor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds to the invoicing fixture the entries that these tests repeat. The helpers that drive the
// form leave its messages unanswered, so a test that provokes one has to answer it before it goes
// on.
class InvoiceLines : public InvoicingTest {
 protected:
  // The customer is number 2, whose lines carry 21% VAT and no perception, so totals here are
  // plain sums. Tests that need a perception start the voucher for customer 3 instead.
  void begin(std::string_view type = "FAA") { start_voucher(type, "Ferretería del Sur"); }
  Rows grid(const Texts& headings) { return user.rows("?ITEMS", headings); }

  // Enters a line with one field beyond product and quantity. That field is typed last, after the
  // product and the quantity, and ?OK closes the line, not the voucher.
  void add_line_with(std::string_view product, int quantity, std::string_view field, std::string_view text) {
    user.press("?AGREGAR");
    user.type("?CBTI:ID_PRODUCTO", product);
    user.type("?CBTI:CANTIDAD", concat(quantity));
    user.type(field, text);
    user.press("?OK");
  }

  // A credit note brings them into stock.
  void receive_lots() {
    // Leaves 7 units of ADH-25 in stock, 4 in L1 and 3 in L2. The lot tests count on these amounts
    // and on L1 being used up before L2.
    begin("NCA");
    add_line_with("ADH-25", 4, "?CBTI:LOTE", "L1");
    add_line_with("ADH-25", 3, "?CBTI:LOTE", "L2");
    save();
  }

  // Creates a product for a line that the form adds by itself and names it in the parameter where
  // the form looks for it. The price is net at 21% VAT; it stays 0 where the form works out the
  // amount, as for a bonus, coupon or surcharge.
  void add_product(std::string_view parameter, std::string_view code, int price = 0) {
    db.sql.insert(Productos{.id_producto = code,
                            .descripcion_resumida = "Ajuste",
                            .id_iva = "21",
                            .precio_gravado = price,
                            .id_alias_cta_cont = 4101});
    db.set_parameter(parameter, code);
  }

  // Stores a coupon as a voucher of type CUPO in state 1, worth 121, the final price of one
  // TOR-10. The caller picks id_trans, so it must still be free: add coupons before any voucher is
  // saved.
  void add_coupon(int id_trans, std::string_view code) {
    db.execute("insert into transacciones (id_trans) values (?)", id_trans);
    db.execute(
        "insert into cbtes (id_trans, id_tipo_cbte, cbte_nro_externo, id_estado_cbte, imp_exento, imp_total)"
        " values (?, 'CUPO', ?, 1, 121, 121)",
        id_trans, code);
  }

  // Enters the coupon as a payment value. The last ?OK accepts the value alone; the voucher still
  // has to be confirmed by the test.
  void pay_with_coupon(std::string_view code) {
    user.press("?VALORES:AGREGAR");
    user.choose("?VAL:ID_TIPO_VAL", "Cupón de descuento");
    user.type("?VAL:CODIGO_CUPON", code);
    user.press("?OK");
  }
};

// ?SUBIR and ?CAMBIARITEM act on the line added last, so MOT-05 moves above MAN-01 and gets
// quantity 3. With TOR-10 deleted, the total is 3 x 1000 plus 10.5% VAT, 3315, and 50 for MAN-01:
// 3365. The stored order by item must follow the order on screen.
TEST_F(InvoiceLines, AreAddedChangedMovedAndDeleted) {
  begin();
  add_line("TOR-10", 2);
  add_line("MAN-01", 1);
  add_line("MOT-05", 1);
  // Once the voucher has lines its price list is locked, as they were priced by it.
  EXPECT_FALSE(user.is_enabled("?CBT:ID_LISTA"));
  user.press("?SUBIR");
  user.press("?CAMBIARITEM");
  user.type("?CBTI:CANTIDAD", "3");
  user.press("?OK");
  user.select_row("?ITEMS", "TOR-10");
  user.press("?DELETECHILDBUTTON:3");
  EXPECT_EQ(user.answer("Sí"), "Esta seguro que desea eliminar el Item?");

  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "3.365,00");
  EXPECT_EQ(db.rows("select id_producto, cantidad from cbtes_items where id_trans = ? order by item", save()),
            (Rows{{"MOT-05", "3.0000"}, {"MAN-01", "1.0000"}}));
}

// Enter on a line opens it to be changed, on an invoice as on a credit note.
TEST_F(InvoiceLines, EnterOnALineChangesIt) {
  for (const char* type : {"FAA", "NCA"}) {
    begin(type);
    add_line("TOR-10", 2);
    add_line("MAN-01", 1);
    // Home moves to the first line, since the line added last would otherwise be the one that
    // Enter opens.
    user.focus("?ITEMS");
    user.key(ui::keys::home);
    user.key(ui::keys::enter);
    user.type("?CBTI:CANTIDAD", "3");
    user.press("?OK");
    EXPECT_EQ(grid({"Cod.", "Cantidad"}), (Rows{{"TOR-10", "3,00"}, {"MAN-01", "1,00"}})) << type;
    abandon();
  }
}

// The steps build on each other in one line, so their order matters. After quantity 2, 10% off and
// price 200, the discounted price is 180 and the total 180 x 2 x 1.21 = 435.60. A typed final
// amount works backwards: 121 / 1.21 / 2 = 50 net. With quantity 0 there is nothing to spread a
// final amount over, so 500 is dropped and the price stays at 50.
TEST_F(InvoiceLines, TypedCellsRecalculateTheLineAndTheTotal) {
  db.set_parameter("Camb_Imp_Fin_item", 1);
  begin();
  add_line("TOR-10", 1);
  const struct {
    std::string heading, typed, precio_grav, total;
  } steps[] = {
      {"Cantidad", "2", "100,00000", "242,00"}, {"Bonif", "10", "90,00000", "217,80"},
      {"Precio", "200", "180,00000", "435,60"}, {"Imp. Final", "121", "50,00000", "121,00"},
      {"Cantidad", "0", "50,00000", "0,00"},    {"Imp. Final", "500", "50,00000", "0,00"},
  };
  for (const auto& [heading, typed, precio_grav, total] : steps) {
    user.edit_cell("?ITEMS", 0, heading, typed);
    EXPECT_EQ(grid({"Pcio.Bonific.", "Imp. Final"}), (Rows{{precio_grav, total}})) << heading;
    EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), total) << heading;
  }
}

// The line is entered first with 10% off, giving 90. Typing 95 in the price cell is refused for
// this session, and both the price and the discounted price derived from it must come back, not
// just the cell that was typed in.
TEST_F(InvoiceLines, ARefusedPriceLeavesTheLineAsItWas) {
  db.set_parameter("Porcentaje_Utilidad", 20);
  restart(2);
  begin();
  add_line_with("TOR-10", 1, "?CBTI:BONIF", "10");
  user.edit_cell("?ITEMS", 0, "Precio", "95");
  EXPECT_EQ(user.answer(), "No tiene permiso para modificar los precios");
  EXPECT_EQ(grid({"Precio", "Pcio.Bonific."}), (Rows{{"100,00000", "90,00000"}}));
}

// The form reads each product once as its lines come in; the save reads them again, and what it stores goes by them.
TEST_F(InvoiceLines, AProductChangedWhileTheVoucherIsOpenIsSavedAsItIsNow) {
  db.execute("insert into cbtes_reten_tipos (id_tipo_reten, tipo_imp) values ('INT', 'I')");
  db.execute("insert into imp_internos (id_imp_internos, porc, id_tipo_reten) values ('MOTORES', 8, 'INT')");
  start_voucher("FAA", "Corralón Norte");
  add_line("TOR-10", 10);
  add_line("MOT-05", 1);
  // The change falls between two TOR-10 lines, yet the internal tax covers both: 11 units x 100 x
  // 8% = 88. The 3% perception is taken on all goods, 1100 + 1000, which gives 63.
  db.execute("update productos set id_imp_internos = 'MOTORES' where id_producto = 'TOR-10'");
  add_line("TOR-10", 1);
  const int id = save();
  EXPECT_EQ(db.rows("select id_tipo_reten, importe from cbtes_reten where id_trans = ? order by 1", id),
            (Rows{{"IIBB", "63.00"}, {"INT", "88.00"}}));
}

// The save asks for the versions of the lines' products and reads again in full only one whose row changed since its
// line came in; what it stores goes by it.
TEST_F(InvoiceLines, TheSaveReadsAgainOnlyTheProductsChangedSinceTheirLines) {
  db.execute("insert into cbtes_reten_tipos (id_tipo_reten, tipo_imp) values ('INT', 'I')");
  db.execute("insert into imp_internos (id_imp_internos, porc, id_tipo_reten) values ('MOTORES', 8, 'INT')");
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed" : "unchanged");
    start_voucher("FAA", "Corralón Norte");
    add_line("TOR-10", 10);
    add_line("MOT-05", 1);
    // Made after the lines are in, so the form still holds the old row. In the changed round the
    // save must find the tax, 1000 x 8% = 80; in the other round no INT row may appear.
    if (changed) db.execute("update productos set id_imp_internos = 'MOTORES' where id_producto = 'TOR-10'");
    int versions = 0;
    int full = 0;
    // Installed after the last line so that the save's reads alone are counted. The spaces around
    // the table name keep productos_comp from matching, and a statement that names id_imp_internos
    // counts as a full read, any other as a question for versions.
    db.time_statements([&](const StatementMonitor::Timing& timing) {
      const std::string statement = lower(timing.statement);
      if (statement.find(" from productos ") == std::string::npos) return;
      ++(statement.find("id_imp_internos") == std::string::npos ? versions : full);
    });
    const int id = save();
    // The callback holds references to this round's counters, so it has to be removed before they
    // go out of scope.
    db.time_statements({});
    EXPECT_EQ(versions, 1);
    EXPECT_EQ(full, changed ? 1 : 0);
    EXPECT_EQ(db.rows("select id_tipo_reten, importe from cbtes_reten where id_trans = ? order by 1", id),
              changed ? (Rows{{"IIBB", "60.00"}, {"INT", "80.00"}}) : (Rows{{"IIBB", "60.00"}}));
  }
}

// The rows that the entry's rules come from are read while the clerk types; the save reads the lines' products once,
// in its checks, and the entry and the lines go by them.
TEST_F(InvoiceLines, TheSaveReadsTheProductsOnceAndTheEntrysRulesAheadOfIt) {
  // Gives customer 2 an account of its own, so the entry's debit shows whether the customer's rule
  // was applied: 1202 must be stored although the save itself reads no account row.
  db.execute("update clientes set id_alias_cta_cont_venta = 1202 where id_cliente = 2");
  begin();
  add_line("TOR-10", 10);
  add_line("MOT-05", 1);
  std::vector<std::string> reads;
  db.time_statements([&](const StatementMonitor::Timing& timing) {
    for (const std::string_view table : {" from productos ", " from plan_ctas_cuentas_contables "}) {
      if (lower(timing.statement).find(table) != std::string::npos) reads.emplace_back(table);
    }
  });
  const int id = save();
  db.time_statements({});
  // An exact list, so it fails on a second read of the products as well as on a read of the
  // accounts during the save.
  EXPECT_THAT(reads, ElementsAre(" from productos "));
  EXPECT_EQ(db.rows("select alias from cbtes_ctas_contables where id_trans = ? and debe > 0", id), (Rows{{"1202"}}));
}

// Of the 7 units in stock the first line takes 4 from L1 and 1 from L2, so a line of 5 becomes
// two. The next 5 find 2 left in L2, and 3 stay out; after that nothing is left. Lots taken by
// lines not yet saved must therefore count as used. The total is 7 x 200 x 1.21 = 1694.
TEST_F(InvoiceLines, LotsAreAssignedAsLinesAreEntered) {
  db.set_parameter("Asig_lote_auto", 1);
  receive_lots();
  begin();
  add_line("ADH-25", 5);
  add_line("ADH-25", 5);
  EXPECT_THAT(user.answer(), HasSubstr("Quedan fuera del comprobante 3 de 5"));
  add_line("ADH-25", 1);
  EXPECT_EQ(user.answer(), "Item: ADH-25  no posee Lotes para asignar");

  EXPECT_EQ(grid({"Lote", "Cantidad"}), (Rows{{"L1", "4,00"}, {"L2", "1,00"}, {"L2", "2,00"}}));
  EXPECT_EQ(header(save(), "imp_total"), Texts{"1694.00"});
}

// Without the automatic parameter the 6 units come in with no lot. ?ASIGLOTE works on the selected
// line: TOR-10 has no lots and stays as it is, while ADH-25 splits where it stands into 4 from L1
// and 2 from L2. The first part remains selected, so pressing again reports its lot L1.
TEST_F(InvoiceLines, ALineIsSplitInPlaceAndStaysWhenThereIsNoLot) {
  receive_lots();
  begin();
  add_line("ADH-25", 6);
  add_line("TOR-10", 1);
  user.check("?LOC:ITEMS_AVANZADO");
  user.press("?ASIGLOTE");
  EXPECT_THAT(user.answer(), HasSubstr("no posee Lotes"));
  user.click("?ITEMS", 0);
  user.press("?ASIGLOTE");
  EXPECT_EQ(grid({"Cod.", "Lote", "Importe"}),
            (Rows{{"ADH-25", "L1", "800,00"}, {"ADH-25", "L2", "400,00"}, {"TOR-10", "", "100,00"}}));
  user.press("?ASIGLOTE");
  EXPECT_THAT(user.answer(), HasSubstr("ya tiene lote asignado.|L1"));
}

// The credit note gives analysis number A-1 a movement, and it is saved before MOT-05 becomes a
// pack, so that it brings in no components. Later A-1 is accepted once and refused as a duplicate,
// and A-2 is refused for having no movements.
TEST_F(InvoiceLines, APackBringsItsComponentsUnlessItsAnalysisNumberIsRefused) {
  begin("NCA");
  add_line_with("MOT-05", 1, "?CBTI:ANALISIS", "A-1");
  save();
  db.execute("update productos set flag_compuesto = 1 where id_producto = 'MOT-05'");
  // OLD ended yesterday and NOW has no end, so NOW is the formula in force. Its 4 TOR-10 per pack
  // make 8 for 2 packs, at no price because the pack's own line carries it.
  db.sql.insert(ProdFormulas{.id_producto = "MOT-05", .id_formula = "OLD", .fecha_hasta = today() - 1});
  db.sql.insert(ProdFormulas{.id_producto = "MOT-05", .id_formula = "NOW"});
  db.sql.insert(ProductosComp{.id_producto = "TOR-10", .id_producto_padre = "MOT-05", .id_formula = "NOW", .cant = 4});
  db.set_parameter("Validar_Nro_Analisis", 1);
  restart();

  begin();
  add_line_with("MOT-05", 2, "?CBTI:ANALISIS", "A-1");
  add_line_with("MOT-05", 1, "?CBTI:ANALISIS", "A-1");
  EXPECT_THAT(user.answer(), HasSubstr("item ya ingresado"));
  add_line_with("MOT-05", 1, "?CBTI:ANALISIS", "A-2");
  EXPECT_THAT(user.answer(), HasSubstr("ITEM SIN MOVIMIENTOS"));
  EXPECT_EQ(grid({"Cod.", "Cantidad", "Importe"}), (Rows{{"MOT-05", "2,00", "2.000,00"}, {"TOR-10", "8,00", "0,00"}}));

  // Deleting the pack's line must take its components along; a TOR-10 left behind would be goods
  // that nobody is charged for.
  user.click("?ITEMS", 0);
  user.key(ui::keys::del);
  user.answer("Sí");
  EXPECT_EQ(grid({"Cod."}), Rows{});
}

// ?CBTI:CANTIDAD_EQUIV adds the free units as a line of their own. The paid line keeps its empty
// lot while the free one takes L1, even though automatic assignment is not switched on.
TEST_F(InvoiceLines, FreeUnitsComeFromTheLotsAtNoPrice) {
  receive_lots();
  begin();
  add_line_with("ADH-25", 2, "?CBTI:CANTIDAD_EQUIV", "1");
  EXPECT_EQ(grid({"Lote", "Cantidad", "Importe"}), (Rows{{"", "2,00", "400,00"}, {"L1", "1,00", "0,00"}}));
}

// The free units of a line are the same goods: 2 packages of lot L-77, serial S-5 and dispatch D-9 give the free
// line the same, at no price.
TEST_F(InvoiceLines, FreeUnitsAreTheSameGoodsAsTheirLine) {
  begin();
  user.press("?AGREGAR");
  user.type("?CBTI:ID_PRODUCTO", "TOR-10");
  user.type("?CBTI:CANTIDAD", "4");
  user.type("?CBTI:BULTOS", "2");
  user.type("?CBTI:LOTE", "L-77");
  user.type("?CBTI:SERIE", "S-5");
  user.type("?CBTI:DESPACHO", "D-9");
  // The 5 free units take over the 2 packages unchanged, not in proportion to the quantity. The
  // paid line alone carries the amount, 4 x 121 = 484.
  user.type("?CBTI:CANTIDAD_EQUIV", "5");
  user.press("?OK");
  EXPECT_EQ(
      db.rows("select cantidad, bultos, lote, serie, despacho, imp_final from cbtes_items where id_trans = ?"
              " order by item",
              save()),
      (Rows{{"4.0000", "2.0000", "L-77", "S-5", "D-9", "484.00"}, {"5.0000", "2.0000", "L-77", "S-5", "D-9", "0.00"}}));
}

// The product is scanned once and each customer and price pair becomes a line of one unit, with no
// extra line for the product itself. scan names no field, so the entries must come in the order in
// which the form asks for them. 50.5 x 1.21 = 61.105 is stored as 61.11.
TEST_F(InvoiceLines, EachDiscountIsAUnitForItsOwnCustomer) {
  begin();
  user.press("?AGREGAR");
  user.scan("TOR-10");
  for (const auto& [customer, price] : {std::pair{"2", "80"}, std::pair{"3", "50,5"}}) {
    user.press("?AGREGARDESCUENTO");
    user.scan(customer);
    user.scan(price);
  }
  user.press("?OK");
  EXPECT_EQ(db.rows("select id_cliente, cantidad, imp_final from cbtes_items where id_trans = ? order by item", save()),
            (Rows{{"2", "1.0000", "96.80"}, {"3", "1.0000", "61.11"}}));
}

// After the import the quantity field passes from line to line with each scan, and the message
// marks the last one. Both lines get 2, so the total is 242 + 100 = 342 whichever comes first.
TEST_F(InvoiceLines, ImportedProductsTakeTheirQuantitiesOneAfterAnother) {
  begin();
  user.press("?IMPORTARPROD");
  // Chosen at the prices that the lines will take.
  EXPECT_EQ(user.rows("?LIST", {"Código", "Precio sin IVA"}).at(3), (Texts{"TOR-10", "100,00"}));
  for (const char* product : {"TOR-10", "MAN-01"}) {
    user.select_row("?LIST", product);
    user.press("?MARCAR");
  }
  user.press("?SELECT");
  user.check("?LOC:ITEMS_AVANZADO");
  user.focus("?LOC:CANTIDAD");
  user.scan("2");
  user.scan("2");
  EXPECT_EQ(user.answer(), "Ultimo item del comprobante.");
  EXPECT_EQ(header(save(), "imp_total"), Texts{"342.00"});
}

// Cbte_Anticipo makes FRA the type whose vouchers count as advances, so importing one subtracts
// it: 605 - 242 = 363. The two questions are independent: the payment terms are declined and the
// observation is still taken over.
TEST_F(InvoiceLines, AnImportedAdvanceIsDeducted) {
  db.set_parameter("Cbte_Anticipo", "FRA");
  const int advance = invoice("FRA", "Ferretería del Sur", "TOR-10", 2);
  db.execute("update cbtes set observacion = 'Anticipo', email = '' where id_trans = ?", advance);

  begin();
  add_line("TOR-10", 5);
  user.press("?IMPORTARCBTE");
  user.key(ui::keys::enter);
  EXPECT_THAT(user.answer("No"), HasSubstr("Cond. de Pago"));
  EXPECT_EQ(user.answer("Si"), "¿Desea importar la siguiente observación?||Anticipo");
  EXPECT_EQ(header(save(), "imp_total, observacion"), (Texts{"363.00", "Anticipo"}));
}

// The first invoice is made before the customers are switched to payment terms 1, so it keeps its
// terms on account. Accepting those terms on import must remove the value already entered, and the
// whole 242 + 121 stays open as the balance.
TEST_F(InvoiceLines, ImportedTermsOnAccountDropTheValuesAlreadyEntered) {
  invoice("FAA", "Ferretería del Sur", "TOR-10", 2);
  db.execute("update cbtes set email = ''");
  db.execute("update clientes set id_cond_pago = 1");
  begin();
  add_line("TOR-10", 1);
  user.press("?VALORES:AGREGAR");
  user.press("?OK");
  user.press("?IMPORTARCBTE");
  user.key(ui::keys::enter);
  user.answer("Si");
  EXPECT_EQ(header(save(), "saldo"), Texts{"363.00"});
  EXPECT_EQ(db.rows("select importe from valores"), Rows{});
}

// Lines merge by price, wherever they stand: the two at 100 show as 4 units and the one at 90 as
// 2. That makes two printed lines against a limit of 1, which is a warning and no refusal. The
// save keeps the full net amount, 200 + 180 + 200 = 580.
TEST_F(InvoiceLines, ThePreviewMergesEqualPricesAndWarnsOfTooManyLines) {
  db.set_parameter("CANT_RENG_FACT", 1);
  db.set_parameter("Val_Factor_Zelvor", 1);
  begin();
  for (const char* price : {"100", "90", "100"}) add_line("TOR-10", 2, price);
  user.press("?VISTAPREVIAITEMS");
  EXPECT_EQ(user.column("?DETALLE", "Cantidad"), (Texts{"4", "2"}));
  user.close();
  EXPECT_THAT(user.answer(), HasSubstr("superado la cantidad de líneas"));
  EXPECT_EQ(header(save(), "imp_gravado"), Texts{"580.00"});
}

// The 10% on 1000 net moves out of the header into a line of -1 unit at 100 net, -121 with VAT.
// The header's percentage must go back to 0, or the bonus would be taken twice; the total stays at
// 1089.
TEST_F(InvoiceLines, TheSaveTurnsTheBonusIntoALine) {
  add_product("Gen_Prod_Bonif", "BON");
  db.set_parameter("Tope_Porc_Bon_Fac", 50);
  begin();
  add_line("TOR-10", 10);
  user.type("?CBT:PORC_BONIFICACION:3", "10");
  const int id = save();
  EXPECT_EQ(header(id, "porc_bonificacion, imp_total"), (Texts{"0.00", "1089.00"}));
  EXPECT_EQ(db.rows("select descripcion_producto, cantidad, imp_final from cbtes_items where item = 2"),
            (Rows{{"Ajuste 10 %", "-1.0000", "-121.00"}}));
}

// The same parameters as for the bonus line, but with an amount typed in the header and no lines.
// Then no line is made and the 10% stays in the header: 900 x 1.21 = 1089.
TEST_F(InvoiceLines, TypedAmountsKeepTheirBonusInTheHeader) {
  add_product("Gen_Prod_Bonif", "BON");
  db.set_parameter("Tope_Porc_Bon_Fac", 50);
  begin("NDG");
  user.type("?CBT:IMP_GRAVADO", "1000");
  user.type("?CBT:PORC_BONIFICACION:2", "10");
  EXPECT_EQ(header(save(), "porc_bonificacion, imp_total"), (Texts{"10.00", "1089.00"}));
}

// 2 x 100 against 1 x 200 comes to nothing, so the save adds the product named by Id_Prod_Cambio,
// 1 net and 1.21 with VAT. A value of type AJU for the same amount settles it, without the clerk
// entering a payment.
TEST_F(InvoiceLines, AnEvenExchangeInCashIsSettledByAnAdjustment) {
  add_product("Id_Prod_Cambio", "CAM", 1);
  db.execute("update clientes set id_cond_pago = 1");
  begin();
  add_line("TOR-10", 2);
  add_line("ADH-25", -1);
  EXPECT_EQ(header(save(), "imp_total"), Texts{"1.21"});
  EXPECT_EQ(db.rows("select id_tipo_val, importe from valores"), (Rows{{"AJU", "1.21"}}));
}

// The surcharge is typed with VAT, so 121 becomes a line of 100 net and the taxable amount rises
// from 1000 to 1100. One value pays goods and surcharge together. ?OK is pressed directly instead
// of through save, so the id comes from newest_voucher.
TEST_F(InvoiceLines, ThePaymentsSurchargeBecomesALine) {
  add_product("ID_PROD_RECA_FPAG", "REC");
  db.execute("update clientes set id_cond_pago = 1");
  begin();
  add_line("TOR-10", 10);
  user.type("?LOC:IMP_RECARGO", "121");
  user.press("?ACEPEFE");
  user.press("?OK");
  EXPECT_EQ(header(newest_voucher(), "imp_gravado, imp_total"), (Texts{"1100.00", "1331.00"}));
  EXPECT_EQ(db.rows("select importe from valores"), (Rows{{"1331.00"}}));
}

TEST_F(InvoiceLines, ACouponCountsOnceAndIsRedeemedOnlyWithTheSale) {
  add_product("Gen_Prod_Bon_Cup", "CUP");
  add_coupon(1, "UNO");
  add_coupon(2, "DOS");
  db.execute("update clientes set id_cond_pago = 1");
  // Runs the query on each call, so the same check works before and after the sale. The coupons
  // hold id_trans 1 and 2, which is why the limit is 3.
  const auto states = [&] { return db.rows("select id_estado_cbte from cbtes where id_trans < 3 order by id_trans"); };
  begin();
  add_line("TOR-10", 10);

  // Unpaid, the sale is refused after its coupon has become a line.
  for (int attempt = 0; attempt < 2; ++attempt) {
    pay_with_coupon("UNO");
    user.press("?OK");
    user.press("?CANCEL");
    // The coupon takes 121 off 1210. Trying again with the same coupon must leave 1089 and not go
    // down to 968, so its line must not be added a second time.
    EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "1.089,00");
  }
  EXPECT_EQ(states(), (Rows{{"1"}, {"1"}}));

  // The second coupon goes over the permitted maximum and is refused. Its value is removed, cash
  // pays the rest, and the sale goes through; only UNO moves to state 7, while DOS stays at 1 and
  // can still be used.
  pay_with_coupon("DOS");
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("supera el máximo permitido"));
  user.click("?LISTVALORES", 1);
  user.press("?VALORES:BORRAR");
  user.press("?ACEPEFE");
  user.press("?OK");

  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(header(newest_voucher(), "imp_total"), Texts{"1089.00"});
  EXPECT_EQ(states(), (Rows{{"7"}, {"1"}}));
}

TEST_F(InvoiceLines, ACouponForAnotherProductPaysNothing) {
  add_coupon(1, "UNO");
  db.execute("update valores_tarjetas_cred set tipo_cupon = 'P' where tipo_cupon = 'I'");
  db.execute("update clientes set id_cond_pago = 1");
  begin();
  add_line("TOR-10", 1);
  pay_with_coupon("UNO");
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("no corresponde al Producto"));
  ASSERT_TRUE(user.has_window());
  user.press("?OK");
  save();
  EXPECT_EQ(db.rows("select id_tipo_val, importe from valores"), (Rows{{"EFE", "121.00"}}));
}

}  // namespace
}  // namespace zelvor::testing
