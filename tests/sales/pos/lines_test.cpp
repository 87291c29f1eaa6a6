// The lines of a counter sale: options of composite products, quantities, deletions and what follows them.

#include <gmock/gmock.h>

#include "counter_test.h"
#include "runtime/picture.h"
#include "sales/pos/product_options.h"
#include "support/reports/report_text.h"

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Rows;
using testing::Texts;

// A combo of a burger with a choice of one drink and up to two extras.
class CounterLines : public testing::CounterTest {
 protected:
  CounterLines() {
    add_product("COMBO", "Combo", 500);
    add_product("BEBIDA", "Bebida", 0, true);
    add_product("EXTRA", "Extras", 0, true);
    add_product("AGUA", "Agua", 0, true);
    add_product("GASEOSA", "Gaseosa", 0, true);
    add_product("QUESO", "Queso", 0, true);
    add_product("PANCETA", "Panceta", 0, true);
    add_product("HUEVO", "Huevo", 0, true);
    add_component("COMBO", "F1", "BEBIDA", 1);
    add_component("COMBO", "F1", "EXTRA", 2);
    add_component("BEBIDA", "F1", "AGUA", 1);
    add_component("BEBIDA", "F1", "GASEOSA", 1);
    for (const char* extra : {"QUESO", "PANCETA", "HUEVO"}) add_component("EXTRA", "F1", extra, 1);
  }

  void choose(std::initializer_list<std::string_view> options) {
    for (const std::string_view option : options) {
      // An option of the product sold stands under its group, three levels in.
      user.select_row("?OPCIONES", std::string(12, ' ') + std::string(option));
      user.key(ui::keys::space);
    }
  }

  Texts products() { return user.column("?ITEMSPOS", "Producto"); }
};

TEST_F(CounterLines, TheOptionsFollowTheirProductWithItsQuantityAndNoAmount) {
  open_sale();
  user.type("?LOC:CODBARRA_CANTIDAD", "2");
  user.scan("COMBO");
  user.press("?OPCIONESCONFIRMAR");
  EXPECT_EQ(user.answer(), "Debe elegir una opción del grupo         Bebida");
  choose({"Agua", "Gaseosa", "Queso", "Panceta", "Huevo"});
  EXPECT_EQ(user.answer(), "Alcanzo el n° maximo de opciones.");
  choose({"Queso"});
  user.key(ui::Key{U'm'});
  user.press("?OPCIONESCONFIRMAR");
  EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto", "Cantidad", "Importe"}), (Rows{{"COMBO", "2,00", "1.210,00"},
                                                                               {"GASEOSA", "2,00", "0,00"},
                                                                               {"PANCETA", "2,00", "0,00"},
                                                                               {"QUESO", "2,00", "0,00"}}));
  EXPECT_EQ(user.shown("?LOC:CODBARRA_CANTIDAD"), "1");
  pay_in_cash();
  EXPECT_EQ(db.rows("select id_producto, cantidad, imp_final from cbtes_items order by item"),
            (Rows{{"COMBO", "2.0000", "1210.00"},
                  {"GASEOSA", "2.0000", "0.00"},
                  {"PANCETA", "2.0000", "0.00"},
                  {"QUESO", "2.0000", "0.00"}}));
}

TEST_F(CounterLines, CancellingTheOptionsTakesTheProductAway) {
  open_sale();
  user.scan("COMBO");
  user.press("?OPCIONESCANCELAR");
  EXPECT_THAT(products(), IsEmpty());
  EXPECT_EQ(total(), "0,00");
  user.scan("COMBO");
  user.close();
  EXPECT_THAT(products(), ElementsAre("COMBO"));
}

// Each product is deleted with its own options, whatever was added or deleted before it.
TEST_F(CounterLines, DeletingAProductTakesOnlyItsOwnOptions) {
  open_sale();
  const auto sell_combo = [this](std::string_view drink) {
    user.scan("COMBO");
    choose({drink, "Queso"});
    user.press("?OPCIONESCONFIRMAR");
  };
  sell_combo("Agua");
  user.scan("TOR-10");
  sell_combo("Gaseosa");
  user.select_row("?ITEMSPOS", "AGUA");
  user.press("?BORRARITEMPOS");
  EXPECT_THAT(products(), ElementsAre("TOR-10", "COMBO", "GASEOSA", "QUESO"));
  sell_combo("Agua");
  user.select_row("?ITEMSPOS", "AGUA");
  user.press("?BORRARITEMPOS");
  EXPECT_THAT(products(), ElementsAre("TOR-10", "COMBO", "GASEOSA", "QUESO"));
  EXPECT_EQ(total(), "726,00");
}

TEST_F(CounterLines, AProductThatContainsItselfIsOfferedOnce) {
  add_component("AGUA", "F1", "BEBIDA", 1);
  const ProductOptions options = product_options(db.sql, "COMBO");
  std::vector<std::string> rows;
  for (const ProductOption& option : options)
    rows.push_back(trim(option.id_producto) + "/" + std::to_string(option.nivel));
  EXPECT_THAT(rows, ElementsAre("BEBIDA/2", "AGUA/3", "GASEOSA/3", "EXTRA/2", "HUEVO/3", "PANCETA/3", "QUESO/3"));
}

// Another module fills its own queue: the whole tree from the product sold, then one group on its own, appended.
TEST_F(CounterLines, TheOptionsAreExportedIntoTheCallersQueue) {
  context().call("FACTURAS:POS:OPCIONES", {"", "COMBO", 0, 0});
  context().call("FACTURAS:POS:OPCIONES", {"COMBO", "EXTRA", 2, 1});
  Rows rows;
  for (const ProductOption& row : context().state<ProductOptions>()) {
    rows.push_back({row.descripcion, row.id_producto.str(), std::to_string(row.es_grupo), std::to_string(row.cant_max),
                    row.id_producto_padre.str(), std::to_string(row.nivel)});
  }
  const std::string group(8, ' ');
  const std::string option(12, ' ');
  EXPECT_EQ(rows, (Rows{{group + "Bebida", "BEBIDA", "2", "1", "COMBO", "2"},
                        {option + "Agua", "AGUA", "0", "1", "BEBIDA", "3"},
                        {option + "Gaseosa", "GASEOSA", "0", "1", "BEBIDA", "3"},
                        {group + "Extras", "EXTRA", "3", "2", "COMBO", "2"},
                        {option + "Huevo", "HUEVO", "0", "1", "EXTRA", "3"},
                        {option + "Panceta", "PANCETA", "0", "1", "EXTRA", "3"},
                        {option + "Queso", "QUESO", "0", "1", "EXTRA", "3"},
                        {group + "Extras", "EXTRA", "3", "2", "COMBO", "2"},
                        {option + "Huevo", "HUEVO", "0", "1", "EXTRA", "3"},
                        {option + "Panceta", "PANCETA", "0", "1", "EXTRA", "3"},
                        {option + "Queso", "QUESO", "0", "1", "EXTRA", "3"}}));
}

// A code that is no product's opens the pick list searching for it, and the clerk corrects it there.
TEST_F(CounterLines, AWrongCodeIsKeptInThePickListsSearch) {
  open_sale();
  user.scan("XYZ-99");
  EXPECT_EQ(user.title(), "Elegir Producto");
  EXPECT_EQ(user.shown(user.focused()), "XYZ-99");
  user.type(user.focused(), "TOR-10");
  user.key(ui::keys::enter);
  EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto", "Cantidad"}), (Rows{{"TOR-10", "1,00"}}));
}

// The clerk types "dos", or less than nothing, and goes on to scan: the quantity stays 1, and the scan after the
// refusal is sold. Zero scans one unit, as a blank does.
TEST_F(CounterLines, AQuantityThatIsNoNumberOrLessThanNothingSendsTheClerkOnToTheCode) {
  open_sale();
  for (const auto& [typed, refusal] :
       {std::pair{"dos", "«dos» no es una cantidad válida."}, {"-3", "La cantidad debe ser mayor que cero."}}) {
    user.type("?LOC:CODBARRA_CANTIDAD", typed);
    EXPECT_EQ(user.answer(), refusal);
    EXPECT_EQ(user.focused(), "?LOC:CODIGOBARRA");
    user.scan("TOR-10");
  }
  user.type("?LOC:CODBARRA_CANTIDAD", "0");
  user.scan("MOT-05");
  EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto", "Cantidad"}),
            (Rows{{"TOR-10", "1,00"}, {"TOR-10", "1,00"}, {"MOT-05", "1,00"}}));
}

TEST_F(CounterLines, QuantitiesChangeByKeyAndByDialog) {
  open_sale();
  user.scan("TOR-10");
  user.key(ui::keys::f(11));
  user.key(ui::keys::keypad_plus);
  user.key(ui::keys::keypad_plus);
  EXPECT_EQ(total(), "363,00");
  user.key(ui::keys::keypad_minus);
  EXPECT_EQ(total(), "242,00");
  // The dialog's one field takes the quantity, and one Enter accepts it.
  user.key(ui::keys::alt(U'c'));
  user.type("?QCANTIDAD", "5");
  user.key(ui::keys::enter);
  EXPECT_EQ(total(), "605,00");
  EXPECT_EQ(user.focused(), "?LOC:CODIGOBARRA");
}

// On a sale of MOT-05 (1.105,00) and TOR-10 (121,00), TOR-10 is given 0 or less by the dialog, or one less by the
// key and the button: the line takes what the dialog is given, so that a sale can give goods back, and one less stops
// at nothing. A line of nothing stays in the sale.
TEST_F(CounterLines, AQuantityOfNothingOrLessStaysOnItsLine) {
  const std::function<void()> dialog_zero = [this] {
    user.key(ui::keys::alt(U'c'));
    user.type("?QCANTIDAD", "0");
    user.key(ui::keys::enter);
  };
  const struct {
    const char* path;
    std::function<void()> change;
    Texts line;
    const char* sale;
  } cases[] = {
      {"Alt+C 0", dialog_zero, {"0,00", "0,00", "0,00", "0,00"}, "1.105,00"},
      {"Alt+C -1",
       [this] {
         user.key(ui::keys::alt(U'c'));
         user.type("?QCANTIDAD", "-1");
         user.key(ui::keys::enter);
       },
       {"-1,00", "-100,00", "-21,00", "-121,00"},
       "984,00"},
      {"the minus key", [this] { user.key(ui::keys::keypad_minus); }, {"0,00", "0,00", "0,00", "0,00"}, "1.105,00"},
      {"the minus button twice",
       [this] {
         user.press("?MENOS");
         user.press("?MENOS");
       },
       {"0,00", "0,00", "0,00", "0,00"},
       "1.105,00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    open_sale();
    user.scan("MOT-05");
    user.scan("TOR-10");
    EXPECT_EQ(total(), "1.226,00");
    user.key(ui::keys::f(11));
    c.change();
    EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto"}), (Rows{{"MOT-05"}, {"TOR-10"}}));
    EXPECT_EQ(user.rows("?ITEMS", {"Cantidad", "Importe", "Imp. Iva", "Imp. Final"}).back(), c.line);
    EXPECT_EQ(total(), c.sale);
    user.close();
    while (user.has_message()) user.answer("No");
  }
  // A sale that gives one back is paid and stored as it shows.
  open_sale();
  user.scan("MOT-05");
  user.scan("TOR-10");
  user.key(ui::keys::alt(U'c'));
  user.type("?QCANTIDAD", "-1");
  user.key(ui::keys::enter);
  pay_in_cash();
  const int sale = newest_voucher();
  EXPECT_EQ(db.rows("select id_producto, cantidad, imp_final from cbtes_items where id_trans = ? order by item", sale),
            (Rows{{"MOT-05", "1.0000", "1105.00"}, {"TOR-10", "-1.0000", "-121.00"}}));
  EXPECT_EQ(header(sale, "imp_total"), Texts{"984.00"});
}

// At the counter only a price under cost plus the margin is stopped (TOR-10 costs 60: 72 at 20 %), and the key of
// "Permiso_cambio_pcio" lets it through; a price off the list that leaves the margin needs no right.
TEST_F(CounterLines, APriceUnderTheMarginTakesTheKey) {
  db.set_parameter("Porcentaje_Utilidad", 20);
  const struct {
    const char* key;
    const char* typed;
    const char* kept;
  } cases[] = {{"", "80", "96,80"}, {"", "70", "121,00"}, {"4321", "70", "84,70"}};
  for (const auto& [key, typed, kept] : cases) {
    db.set_parameter("Permiso_cambio_pcio", key);
    restart();
    open_sale();
    user.scan("TOR-10");
    user.tab("&2) Detalle");
    user.edit_cell("?ITEMS", 0, "Precio", typed);
    if (std::string_view(typed) == "70") {
      if (*key == 0) {
        EXPECT_EQ(user.answer(), "Atención : Precio Inválido");
      } else {
        EXPECT_EQ(user.answer(), "Atención : Precio Inválido, Ingrese la Clave de Autorización");
        user.type("?LOC:CLAVE", key);
        user.press("?CLOSE");
      }
    }
    EXPECT_EQ(total(), kept) << key << " " << typed;
    user.close();
    while (user.has_message()) user.answer();
  }
}

TEST_F(CounterLines, DeletingALineRecomputesThePerceptions) {
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  open_sale();
  user.pick("Corralón Norte");
  user.scan("TOR-10");
  user.scan("MOT-05");
  EXPECT_EQ(user.shown("?CBT:IMP_PERCEP"), "33,00");
  user.select_row("?ITEMSPOS", "MOT-05");
  user.press("?BORRARITEMPOS");
  EXPECT_EQ(user.shown("?CBT:IMP_PERCEP"), "3,00");
  EXPECT_EQ(total(), "124,00");
}

TEST_F(CounterLines, OneProductAtATimeIsPaidInCashAtOnce) {
  db.set_parameter("Zlv_Pos_Mult", 0);
  open_loop();
  user.press("?BPOS:1");
  user.press("?OK");
  EXPECT_THAT(header(newest_voucher(), "imp_total, id_estado_cbte"), ElementsAre("121.00", "2"));
  EXPECT_THAT(products(), IsEmpty());
  user.press("?CANCEL");
}

TEST_F(CounterLines, TheHeaderBonusBecomesALineThatTheTotalCounts) {
  add_product("BON", "Ajuste", 0);
  db.set_parameter("Gen_Prod_Bonif", "BON");
  db.set_parameter("Tope_Porc_Bon_Fac", 50);
  open_sale();
  user.scan("TOR-10");
  user.tab("&1) Cabecera");
  user.type("?CBT:PORC_BONIFICACION", "10");
  EXPECT_EQ(total(), "108,90");
  pay_in_cash();
  EXPECT_FALSE(user.has_window());
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "porc_bonificacion, imp_total"), ElementsAre("0.00", "108.90"));
  EXPECT_EQ(db.rows("select importe from cajas_mov where id_trans = ?", id), (Rows{{"108.90"}}));
}

TEST_F(CounterLines, PagesShowTheirOwnButtons) {
  open_sale();
  EXPECT_EQ(user.shown("?BPOS:1"), "Tornillo");
  user.press("?POSANT");
  EXPECT_EQ(user.shown("?LOC:PAGINA"), "1");
  user.press("?POSPROX");
  EXPECT_FALSE(user.is_visible("?BPOS:1"));
  EXPECT_TRUE(user.is_visible("?BPOS:5"));
  user.press("?BPOS:5");
  EXPECT_THAT(products(), ElementsAre("MAN-01"));
}

// 2 x TOR-10 at 100,00, whose list has since gone down to 90,00: "Generer Item" adds the bonus of the difference,
// 20,00 and its VAT, and the sale comes to 217,80.
TEST_F(CounterLines, TheDifferenceWithTheCustomersListIsAddedAsALine) {
  add_product("BON-PC", "Bonificación por precio", 0);
  db.set_parameter("Prod_Bonif_Pcio", "BON-PC");
  db.set_parameter("Gen_Bonif_Dif_Pcio", 1);
  show_advanced_options();
  open_sale();
  user.type("?LOC:CODBARRA_CANTIDAD", "2");
  user.scan("TOR-10");
  db.execute("update prod_listas_precios_items set precio = 90 where id_producto = 'TOR-10'");
  user.tab("&2) Detalle");
  user.press("?ASIGLOTE:2");
  EXPECT_EQ(total(), "217,80");
  pay_in_cash();
  EXPECT_EQ(db.rows("select id_producto, imp_gravado, imp_iva, imp_final from cbtes_items order by item"),
            (Rows{{"TOR-10", "200.00", "42.00", "242.00"}, {"BON-PC", "-20.00", "-4.20", "-24.20"}}));
}

// A new sale keeps "Ver Opciones Avanzadas" as it stands; a stored sale opened again sets it for the sales after it.
TEST_F(CounterLines, TheAdvancedOptionsAreSetOnAStoredSale) {
  open_sale();
  user.scan("TOR-10");
  user.tab("&2) Detalle");
  EXPECT_FALSE(user.is_enabled("?LOC:ITEMS_AVANZADO"));
  EXPECT_FALSE(user.is_visible("?GITEMSAVAN"));
  pay_in_cash();
  const int sale = newest_voucher();
  restart();

  open_sale(ChangeRecord, sale);
  user.check("?LOC:ITEMS_AVANZADO");
  user.close();
  if (user.has_message()) user.answer("No");
  restart();
  open_sale();
  user.tab("&2) Detalle");
  EXPECT_TRUE(user.is_visible("?GITEMSAVAN"));
}

// The three options of the detail tab are kept for the user as the sale closes; "Asignar Lote automáticamente" opens
// as "Asig_lote_auto" says, whatever was kept of it.
TEST_F(CounterLines, TheDetailsOptionsAreKeptForTheUser) {
  const auto kept = [this] {
    return db.rows(
        "select nombre_variable, valor from seg_usuarios_var where procedimiento = 'Facturas:Pos'"
        " order by nombre_variable");
  };
  show_advanced_options();
  db.execute(
      "insert into seg_usuarios_var (id_usuario, procedimiento, id_preset, nombre_variable, valor)"
      " values (1, 'Facturas:Pos', 0, 'LOC:ASIGNO_LOTE', '1')");
  const struct {
    int asig_lote_auto;
    bool ticks;
    bool opens_ticked;
    const char* stored;
  } cases[] = {{0, false, false, "0"}, {0, true, false, "1"}, {1, false, true, "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.asig_lote_auto << " " << c.ticks);
    db.set_parameter("Asig_lote_auto", c.asig_lote_auto);
    restart();
    open_sale();
    user.tab("&2) Detalle");
    EXPECT_EQ(user.is_checked("?LOC:ASIGNO_LOTE"), c.opens_ticked);
    if (c.ticks) user.check("?LOC:ASIGNO_LOTE");
    user.close();
    while (user.has_message()) user.answer("No");
    EXPECT_EQ(kept(),
              (Rows{{"LOC:ASIGNO_LOTE", c.stored}, {"Loc:Items_Avanzado", "1"}, {"Loc:NoRecalcularItems", "0"}}));
  }
}

// With the preview required, a sale is stored only after its lines were previewed, and each new sale asks again.
TEST_F(CounterLines, TheSaleWaitsForThePreviewWhenTheCompanyAsksForIt) {
  db.set_parameter("Val_Factor_Zelvor", 1);
  show_advanced_options();
  for (const char* product : {"TOR-10", "MOT-05"}) {
    open_sale();
    user.scan(product);
    pay_in_cash();
    EXPECT_EQ(user.answer(), "Verifique la vista previa de los items.");
    user.tab("&2) Detalle");
    user.press("?VISTAPREVIAITEMS");
    EXPECT_EQ(user.column("?DETALLE", "Producto"), Texts{product});
    user.close();
    // The cash was taken at the first try: F8 now stores the sale.
    user.key(ui::keys::f(8));
  }
  EXPECT_EQ(db.rows("select id_producto from cbtes_items order by id_trans"), (Rows{{"TOR-10"}, {"MOT-05"}}));
}

// TOR-10 at 100,00 of its own: the cashier is told when the sale's list prices it at 0, or when the list leaves it
// out and it has no price of its own, unless it may cost nothing or the company does not want to know.
TEST_F(CounterLines, AProductThatTheListLeavesWithoutAPriceIsPointedOut) {
  const struct {
    const char* setting;
    bool warned;
  } cases[] = {
      {"update prod_listas_precios_items set precio = 80 where id_producto = 'TOR-10'", false},
      {"update prod_listas_precios_items set precio = 0 where id_producto = 'TOR-10'", true},
      {"delete from prod_listas_precios_items where id_producto = 'TOR-10'", false},
      {"update productos set precio_gravado = 0 where id_producto = 'TOR-10'", true},
      {"update productos set flag_precio_cero = 1 where id_producto = 'TOR-10'", false},
  };
  for (const auto& [setting, warned] : cases) {
    db.execute(setting);
    restart();
    open_sale();
    user.scan("TOR-10");
    EXPECT_EQ(user.has_message(), warned) << setting;
    if (warned) {
      EXPECT_EQ(user.answer(), "Debe configurar el precio para el concepto seleccionado.");
    }
    user.press("?CANCEL");
    user.answer("Sí");
  }
  db.set_parameter("Pos_Precio_Cero_Men", 1);
  db.execute("update productos set flag_precio_cero = 0 where id_producto = 'TOR-10'");
  restart();
  open_sale();
  user.scan("TOR-10");
  EXPECT_FALSE(user.has_message());
}

// A button stored without a sector is the buttons' of a register of no sector: shown and sold there. This one asks
// for the customer of the sale first, though the counter has its own.
TEST_F(CounterLines, AButtonWithoutASectorAsksForTheCustomer) {
  db.execute(
      "insert into xproduc_fact_rapida (id_campo, descripcion, id_producto, orden, flag_pedir_cliente, id_sector) "
      "values (4, 'Adhesivo', 'ADH-25', 4, 1, null)");
  open_sale();
  user.press("?BPOS:4");
  EXPECT_EQ(user.title(), "Elegir Cliente");
  user.pick("Ferretería del Sur");
  EXPECT_THAT(products(), ElementsAre("ADH-25"));
  EXPECT_EQ(user.shown("?CBT:ID_CLIENTE"), "2");
}

}  // namespace
}  // namespace zelvor::sales

namespace zelvor::sales {
namespace {

using testing::Rows;

class CounterAfterSave : public testing::CounterTest {
 protected:
  // A line of that product given away, at price 0, typed in the detail.
  void add_gift(std::string_view product, std::string_view quantity) {
    user.tab("&2) Detalle");
    user.press("?AGREGAR");
    user.type("?CBTI:ID_PRODUCTO", product);
    user.type("?CBTI:CANTIDAD", quantity);
    user.type("?CBTI:PRECIO", "0");
    user.press("?OK");
  }
};

TEST_F(CounterAfterSave, AGiftPricedThroughItsPartsMovesThemOutOfTheStock) {
  db.execute("update cbtes_tipos set genera_asiento = 0 where id_tipo_cbte = 'EGR'");
  add_component("MOT-05", "F1", "TOR-10", 4);
  open_sale();
  user.scan("TOR-10");
  add_gift("MOT-05", "2");
  pay_in_cash();
  const int sale = newest_voucher() - 1;
  EXPECT_EQ(db.rows("select c.id_tipo_cbte, i.id_producto, i.cantidad from cbtes c join cbtes_items i on i.id_trans = "
                    "c.id_trans where c.id_trans > ? order by i.item",
                    sale),
            (Rows{{"EGR", "TOR-10", "8.0000"}}));
  EXPECT_EQ(db.rows("select id_trans, id_trans_d from cbtes_aplica"),
            (Rows{{std::to_string(sale), std::to_string(sale + 1)}}));
}

// Two kits, each of one and a half A and one B, where an A is made of two C: the movement takes A 3, B 2 and C 6.
// It is born pending, its lines fulfilled.
TEST_F(CounterAfterSave, ComponentsOfComponentsMoveInAVoucherBornPending) {
  db.execute("update cbtes_tipos set genera_asiento = 0 where id_tipo_cbte = 'EGR'");
  for (const char* code : {"KIT", "A", "B", "C"}) add_product(code, code, 10);
  add_component("KIT", "F", "A", Decimal::from_scaled(15, 1));
  add_component("KIT", "F", "B", 1);
  add_component("A", "F", "C", 2);
  open_sale();
  user.scan("TOR-10");
  add_gift("KIT", "2");
  pay_in_cash();
  const int movement = newest_voucher();
  EXPECT_EQ(db.rows("select id_tipo_cbte, id_estado_cbte from cbtes where id_trans = ?", movement),
            (Rows{{"EGR", "1"}}));
  EXPECT_EQ(db.rows("select item, id_producto, cantidad, cantidad_saldo, id_estado_cbte from cbtes_items "
                    "where id_trans = ? order by item",
                    movement),
            (Rows{{"1", "A", "3.0000", "3.0000", "2"},
                  {"2", "B", "2.0000", "2.0000", "2"},
                  {"3", "C", "6.0000", "6.0000", "2"}}));
}

// A credit note gives its gift back to the stock: its components come in on the stock's incoming type.
TEST_F(CounterAfterSave, AReturnedGiftBringsItsPartsBackIn) {
  db.execute("update cbtes_tipos set genera_asiento = 0 where id_tipo_cbte in ('ING', 'NCB')");
  db.set_parameter("CBTE_FACT_RAPIDA", "NCB");
  add_component("MOT-05", "F1", "TOR-10", 4);
  open_sale();
  user.scan("TOR-10");
  add_gift("MOT-05", "1");
  pay_in_cash();
  EXPECT_EQ(db.rows("select c.id_tipo_cbte, c.id_estado_cbte, i.id_producto, i.cantidad from cbtes c "
                    "join cbtes_items i on i.id_trans = c.id_trans where c.id_trans = ?",
                    newest_voucher()),
            (Rows{{"ING", "1", "TOR-10", "4.0000"}}));
}

// Every voucher that the counter derives from a sale, the financing's credit and the movement of a gift's parts, out
// or back in, is a number of its own: its group is 1, whatever the sale's.
TEST_F(CounterAfterSave, EveryVoucherDerivedFromASaleIsNumberedOnItsOwn) {
  db.execute("update cbtes_tipos set genera_asiento = 0 where id_tipo_cbte in ('EGR', 'ING', 'NCB', 'NDA')");
  db.execute("update valores_tarjetas_cred set flag_credito_auto = 1 where id_tarjeta = 'CREDI'");
  db.set_parameter("CREDI_COND_PAGO", 2);
  db.set_parameter("CREDI_Tipo_Cbte", "NDA");
  add_component("MOT-05", "F1", "TOR-10", 4);
  struct Case {
    const char* sale_type;
    bool financed;
    Rows vouchers;
  };
  for (const Case& c : {Case{"FAB", true, {{"FAB", "0"}, {"NDA", "1"}, {"EGR", "1"}}},
                        Case{"NCB", false, {{"NCB", "0"}, {"ING", "1"}}}}) {
    SCOPED_TRACE(c.sale_type);
    db.set_parameter("CBTE_FACT_RAPIDA", c.sale_type);
    const int before = newest_voucher();
    open_sale();
    user.type("?LOC:CODBARRA_CANTIDAD", "6");
    user.scan("MAN-01");
    add_gift("MOT-05", "1");
    user.key(ui::keys::f(8));
    if (c.financed) {
      user.choose("?VAL:ID_TIPO_VAL", "Financiación");
      user.type("?VAL:CANT_CUOTAS:2", "3");
    }
    user.press("?OK");
    ASSERT_FALSE(user.has_window());
    EXPECT_EQ(db.rows("select id_tipo_cbte, cbte_grupo from cbtes where id_trans > ? order by id_trans", before),
              c.vouchers);
    restart();
  }
}

// The sale's own save closes the counter's entry in the audit trail, as the last thing before its commit.
TEST_F(CounterAfterSave, TheSaleClosesTheEntryOfTheAuditTrailInItsOwnTransaction) {
  open_sale();
  user.scan("TOR-10");
  std::vector<std::pair<std::string, bool>> seen;
  db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
    if (!timing.statement.starts_with("select")) seen.emplace_back(timing.statement, timing.in_transaction);
  });
  pay_in_cash();
  db.time_statements({});
  const auto closing =
      std::ranges::find_if(seen, [](const auto& s) { return s.first.starts_with("update seg_auditoria"); });
  ASSERT_NE(closing, seen.end());
  EXPECT_TRUE(closing->second);
  ASSERT_NE(closing + 1, seen.end());
  EXPECT_EQ((closing + 1)->first, "commit");
  EXPECT_EQ(db.rows("select respuesta from seg_auditoria where procedimiento = 'Facturas:Pos' and fin is not null"),
            (Rows{{"1"}}));
}

// At the counter the credit invoice follows a printed sale of any letter but export.
TEST_F(CounterAfterSave, APrintedSaleFromTheMinimumOnIsAlsoPrintedAsACreditInvoice) {
  db.set_parameter("CBTE_FACT_RAPIDA", "FIA");
  db.set_parameter("FacCre_Usar", 1);
  db.set_parameter("FacCre_Imp_Min", 100);
  open_sale();
  user.scan("TOR-10");
  pay_in_cash();
  const auto printed = user.screen.printed();
  ASSERT_EQ(printed.size(), 2U);
  EXPECT_THAT(testing::text_of(printed[1].report), ::testing::HasSubstr("FACTURA DE CRÉDITO"));
}

TEST_F(CounterAfterSave, APrintedSaleIsNumberedByItsPrintingAndFulfilled) {
  db.set_parameter("CBTE_FACT_RAPIDA", "FIA");
  open_sale();
  EXPECT_TRUE(user.is_checked("?LOC:IMPRIMIR"));
  user.scan("TOR-10");
  pay_in_cash();
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "comprobante_nro, id_estado_cbte"), ::testing::ElementsAre("1", "2"));
  EXPECT_EQ(user.screen.printed().size(), 1U);
}

}  // namespace
}  // namespace zelvor::sales

namespace zelvor::sales {
namespace {

using ::testing::HasSubstr;
using testing::Rows;

class CounterLots : public testing::CounterTest {
 protected:
  // A return of Ferretería del Sur puts lots L1 of 4 and L2 of 3 in stock.
  void receive_lots() {
    start_voucher("NCA", "Ferretería del Sur");
    for (const auto& [lot, quantity] : {std::pair{"L1", "4"}, {"L2", "3"}}) {
      user.press("?AGREGAR");
      user.type("?CBTI:ID_PRODUCTO", "ADH-25");
      user.type("?CBTI:CANTIDAD", quantity);
      user.type("?CBTI:LOTE", lot);
      user.press("?OK");
    }
    save();
  }
};

TEST_F(CounterLots, ScannedGoodsTakeTheLotsInStockAndWhatIsLeftOverIsSaid) {
  db.set_parameter("Asig_lote_auto", 1);
  receive_lots();
  open_sale();
  user.type("?LOC:CODBARRA_CANTIDAD", "5");
  user.scan("2000000000046");
  user.type("?LOC:CODBARRA_CANTIDAD", "5");
  user.scan("ADH-25");
  EXPECT_THAT(user.answer(), HasSubstr("Quedan fuera del comprobante 3 de 5"));
  pay_in_cash();
  EXPECT_EQ(db.rows("select lote, cantidad from cbtes_items where id_trans = ? order by item", newest_voucher()),
            (Rows{{"L1", "4.0000"}, {"L2", "1.0000"}, {"L2", "2.0000"}}));
}

class CounterDates : public testing::CounterTest {};

// A product sold by the month asks for its period, and one sold for a stretch of time for its dates.
TEST_F(CounterDates, AProductSoldByPeriodOrRangeAsksForItsDates) {
  add_product("CUOTA", "Cuota social", 100);
  add_product("ALQ", "Alquiler", 100);
  db.execute("update productos set flag_periodo = 1 where id_producto = 'CUOTA'");
  db.execute("update productos set flag_rango_fechas = 1 where id_producto = 'ALQ'");
  open_sale();
  user.scan("CUOTA");
  EXPECT_EQ(user.title(), "Período");
  user.type("?GLO:FECHA_DESDE", "17/03/2026");
  user.press("?OKBUTTON");
  user.scan("ALQ");
  EXPECT_EQ(user.title(), "Rango de Fechas");
  user.type("?GLO:FECHA_DESDE", "05/04/2026");
  user.type("?GLO:FECHA_HASTA", "20/04/2026");
  user.press("?OKBUTTON");
  user.scan("CUOTA");
  user.press("?CANCELAR");
  pay_in_cash();
  EXPECT_EQ(db.rows("select id_producto, fecha_qa, fecha_venc from cbtes_items order by item"),
            (Rows{{"CUOTA", "2026-03-01", "NULL"}, {"ALQ", "2026-04-05", "2026-04-20"}}));
}

// At "Zlv_Item_Periodo" 0, the sale's default, a line's period is the sale's date: one entered through the item form
// without a date takes the day of the sale, not the first of its month.
TEST_F(CounterDates, ALineEnteredWithoutAPeriodTakesTheDateOfTheSale) {
  const Date sale_day(today().year(), today().month(), 17);
  open_sale();
  user.tab("&1) Cabecera");
  user.type("?CBT:FECHA_D", show(sale_day, "d6"));
  user.tab("&2) Detalle");
  add_line_without_date("MOT-05", 2);
  pay_in_cash();
  EXPECT_EQ(db.rows("select c.fecha, i.fecha_qa from cbtes_items i join cbtes c on c.id_trans = i.id_trans"),
            (Rows{{sale_day.to_string(), sale_day.to_string()}}));
}

}  // namespace
}  // namespace zelvor::sales
