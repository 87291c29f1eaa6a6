#include "order_form_fixture.h"
#include "orders_test.h"

#include "runtime/concat.h"
#include "sales/orders/order_lines.h"
#include "suite/data/tags.h"
#include "tables/prod_formulas.h"
#include "tables/productos_comp.h"

namespace zelvor::testing {
namespace {

class OrderLines : public OrderFormTest {
 protected:
  Rows stored_lines(int id_trans) {
    return db.rows("select id_producto, cantidad, id_cliente from cbtes_items where id_trans = ? order by item",
                   id_trans);
  }

  // MOT-05 is made of four TOR-10.
  void make_pack() {
    db.execute("update productos set flag_compuesto = 1 where id_producto = 'MOT-05'");
    db.sql.insert(ProdFormulas{.id_producto = "MOT-05", .id_formula = "NOW"});
    db.sql.insert(
        ProductosComp{.id_producto = "TOR-10", .id_producto_padre = "MOT-05", .id_formula = "NOW", .cant = 4});
  }
};

TEST_F(OrderLines, TaggedVouchersGiveTheirApprovedLinesWithTheirDiscountAndAreConsumed) {
  const int first = stored_order({{"TOR-10", 5, 100}, {"MAN-01", 2, 50}}, {.cbte_nro_externo = "OC-7"});
  db.execute("update cbtes_items set bonif = 10, precio_grav = 90, imp_gravado = 450 where id_trans = ? and item = 1",
             first);
  db.execute("update cbtes_items set flag_qa = 'A'");
  db.execute("update cbtes_items set flag_qa = 'P' where item = 2");
  const int second = stored_order({{"ADH-25", 3, 200}});
  db.execute("update cbtes_items set flag_qa = 'A', cantidad = 0, cantidad_saldo = 0 where id_trans = ?", second);
  for (const int id : {first, second}) suite::tagged_vouchers(context()).tag(id);

  open_order(suite::InsertRecord, 0, suite::e_Ped_Facturar);
  EXPECT_EQ(user.shown("?CBT:CBTE_NRO_EXTERNO"), "OC-7");
  const int id = save();
  EXPECT_EQ(db.rows("select id_producto, cantidad, bonif, imp_gravado from cbtes_items where id_trans = ?", id),
            (Rows{{"TOR-10", "5.0000", "10.00", "450.00"}}));
  EXPECT_EQ(line_of(first), "5/0");
  EXPECT_EQ(db.rows("select id_trans, item, id_trans_d, cantidad from cbtes_aplica"),
            (Rows{{concat(first), "1", concat(id), "5.0000"}}));
}

// A tagged line keeps its source's prices; its amounts are worked from the net, each stored before the next.
TEST_F(OrderLines, TaggedLinesKeepTheirPricesAndWorkTheirVatFromTheNet) {
  // Whether or not the company reworks the lines taken from orders, the order keeps the sources' prices.
  for (const int reworks : {1, 0}) {
    SCOPED_TRACE(reworks);
    db.set_parameter("REC_ITEM_FAC_PED", reworks);
    restart();
    const int source = stored_order(
        {{"TOR-10", 3, 100}, {"MAN-01", 3, Decimal(3333333) / 100000}, {"ADH-25", 5, Decimal(2009) / 10000}});
    db.execute("update cbtes_items set flag_qa = 'A' where id_trans = ?", source);
    db.execute(
        "update cbtes_items set bonif = 10, precio_grav = 90, imp_gravado = 270, imp_final = 326.70, "
        "imp_iva = 56.70 where id_trans = ? and item = 1",
        source);
    db.execute("update cbtes_items set porc_iva = 10.5, cantidad_saldo = 2 where id_trans = ? and item = 2", source);
    const int note = store({.id_tipo_cbte = "REM"}, {{"MAN-01", 1, 50}});
    db.sql.insert(CbtesAplica{.id_trans = source, .item = 2, .id_trans_d = note, .item_d = 1, .cantidad = 1});
    suite::tagged_vouchers(context()).tag(source);

    open_order(suite::InsertRecord, 0, suite::e_Ped_Facturar);
    const int id = save();
    EXPECT_EQ(db.rows("select cantidad, precio, bonif, precio_grav, imp_gravado, imp_iva, imp_final from cbtes_items "
                      "where id_trans = ? order by item",
                      id),
              (Rows{{"3.0000", "100.00000", "10.00", "90.00000", "270.00", "56.70", "326.70"},
                    {"2.0000", "33.33333", "0.00", "33.33333", "66.67", "7.00", "73.67"},
                    // 1.0045 is stored as 1.00, which bears 0.21, where 1.0045 itself would bear 0.22.
                    {"5.0000", "0.20090", "0.00", "0.20090", "1.00", "0.21", "1.21"}}));
  }
}

// A tagged product comes in with the default quantity, 1, at its list price of 50 less the list's 10 %: 45 net.
TEST_F(OrderLines, ATaggedProductComesWithTheDefaultQuantityAtItsListPrice) {
  db.execute(
      "update prod_listas_precios_items set precio = 50, bonificacion = 10"
      " where id_lista_precio = 1 and id_producto = 'TOR-10'");
  begin();
  user.press("?IMPORTAR");
  user.select_row("?LIST", "TOR-10");
  user.press("?MARCAR");
  user.press("?SELECT");
  const int id = save();
  EXPECT_EQ(db.rows("select cantidad, precio, bonif, precio_grav, imp_gravado, imp_iva, imp_final from cbtes_items"
                    " where id_trans = ?",
                    id),
            (Rows{{"1.0000", "50.00000", "10.00", "45.00000", "45.00", "9.45", "54.45"}}));
}

// Where the company asks for it, a product that takes ten days moves an estimate of 5 March, for an order of 1 March,
// to 11 March; an estimate of 20 March stays.
TEST_F(OrderLines, AProductsLeadTimeMayPutTheEstimatedDateLater) {
  db.set_parameter("Cliente_Omrel", 130);
  db.execute("update productos set dias_entrega = 10 where id_producto = 'TOR-10'");
  struct Case {
    const char *estimated, *shown, *stored;
  };
  for (const Case& c :
       {Case{"05/03/2026", "11/03/2026", "2026-03-11"}, Case{"20/03/2026", "20/03/2026", "2026-03-20"}}) {
    SCOPED_TRACE(c.estimated);
    begin();
    user.type("?CBT:FECHA_D", "01/03/2026");
    user.type("?CBT:FECHA_ESTIMADA_D:2", c.estimated);
    add_line("TOR-10", 1);
    EXPECT_EQ(user.shown("?CBT:FECHA_ESTIMADA_D:2"), c.shown);
    EXPECT_EQ(header(save(), "fecha_estimada"), (Texts{c.stored}));
  }
}

// The order pick list as the clerk uses it: it takes the order of `picked_order`.
int picked_order = 0;
void pick_order(suite::Context& context, int /*id_cliente*/) {
  context.record<Cbtes, 3>() = {.id_trans = picked_order};
  context.response = suite::RequestCompleted;
}

TEST_F(OrderLines, AnotherOrdersOpenLinesComeWithTheirDiscountAndAreTakenFromIt) {
  // Ahead of the module's own, which the catalogue would find first.
  catalogue = {};
  catalogue.add("CBTES:SELECCIONAR:PEDIDOS", pick_order);
  sales::export_orders(catalogue);
  picked_order = stored_order({{"TOR-10", 10, 100}, {"MAN-01", 2, 50}});
  db.execute("update cbtes_items set cantidad_saldo = 0, id_estado_cbte = 2 where id_trans = ? and item = 2",
             picked_order);
  db.execute("update cbtes_items set bonif = 10, precio_grav = 90, imp_gravado = 900 where id_trans = ? and item = 1",
             picked_order);
  const int note = store({.id_tipo_cbte = "REM"}, {{"MAN-01", 2, 50}});
  db.sql.insert(CbtesAplica{.id_trans = picked_order, .item = 2, .id_trans_d = note, .item_d = 1, .cantidad = 2});
  begin();
  user.press("?IMPORTAR:CBTE");
  EXPECT_EQ(user.answer("&Si"), "Desea importar solo cantidades pendientes?");
  const int id = save();
  EXPECT_EQ(db.rows("select id_producto, cantidad, bonif, imp_gravado from cbtes_items where id_trans = ?", id),
            (Rows{{"TOR-10", "10.0000", "10.00", "900.00"}}));
  EXPECT_EQ(line_of(picked_order), "10/0");
}

// Two clerks import one order's open line of five: the one who saves second, having set three, is refused what the
// first took meanwhile and told so, as every save of lines taken from another voucher is; the source keeps its link
// of five alone.
TEST_F(OrderLines, AnotherOrdersLineThatAnotherClerkImportedMeanwhileIsRefused) {
  catalogue = {};
  catalogue.add("CBTES:SELECCIONAR:PEDIDOS", pick_order);
  sales::export_orders(catalogue);
  picked_order = stored_order({{"TOR-10", 5, 100}});
  const auto import = [&] {
    begin();
    user.press("?IMPORTAR:CBTE");
    EXPECT_EQ(user.answer("&Si"), "Desea importar solo cantidades pendientes?");
  };
  import();
  user.type("?LOC:CANTIDAD", "3");
  EXPECT_EQ(user.answer(), "Ultimo item del comprobante.");
  const std::string late = user.title();
  import();
  save();
  EXPECT_EQ(line_of(picked_order), "5/0");

  user.switch_to(late);
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Otro puesto tomó mientras tanto parte del item 1 (TOR-10)"));
  user.press("?CANCEL");
  EXPECT_EQ(user.answer("No"), "¿Desea guardar los cambios antes de salir?");
  EXPECT_EQ(line_of(picked_order), "5/0");
  EXPECT_EQ(db.rows("select sum(cantidad) from cbtes_aplica where id_trans = ?", picked_order), (Rows{{"5.0000"}}));
}

// Under a category that charges VAT a line takes its product's rate, 10.5 for the motor stored at 21; its VAT is worked
// from its net as stored: 5 at 0.2009 is 1.00, with 0.21.
TEST_F(OrderLines, AnotherOrdersLinesTakeTheirProductsRateAndTheirVatFromTheNetAsStored) {
  catalogue = {};
  catalogue.add("CBTES:SELECCIONAR:PEDIDOS", pick_order);
  sales::export_orders(catalogue);
  picked_order = stored_order({{"ADH-25", 5, Decimal(2009) / 10000}, {"MOT-05", 1, 1000}});
  for (const char* answer : {"&Si", "&No"}) {
    SCOPED_TRACE(answer);
    begin();
    user.press("?IMPORTAR:CBTE");
    EXPECT_EQ(user.answer(answer), "Desea importar solo cantidades pendientes?");
    const int id = save();
    EXPECT_EQ(db.rows("select cantidad, porc_iva, imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ?"
                      " order by item",
                      id),
              (Rows{{"5.0000", "21.00", "1.00", "0.21", "1.21"}, {"1.0000", "10.50", "1000.00", "105.00", "1105.00"}}));
    db.execute("update cbtes set id_estado_cbte = 3 where id_trans = ?", id);
    db.execute("delete from cbtes_aplica");
    db.execute("update cbtes_items set cantidad_saldo = cantidad where id_trans = ?", picked_order);
  }
}

// A line may bring another product at a final price, VAT included: one unit of it follows the line, after the units
// given for free, at the line's rate and with its mark, dates and customer. 121.00 at 21 % is 100.00 net and 21.00 of
// VAT; 100.00 at 10.5 % is 90.49774 a unit, 90.50 net and 9.50 of VAT; where the line bears no VAT the price is net.
TEST_F(OrderLines, AnAccompanyingProductFollowsItsLineAtItsFinalPrice) {
  struct Case {
    const char *product, *free, *accompanying, *price;
    Rows lines;
    const char* total;
  };
  const Case cases[] = {
      {"TOR-10",
       "1",
       "MAN-01",
       "121",
       {{"TOR-10", "Tornillo hexagonal 10 mm", "2.0000", "100.00000", "100.00000", "21.00", "200.00", "42.00",
         "242.00"},
        {"TOR-10", "Tornillo hexagonal 10 mm", "1.0000", "0.00000", "0.00000", "21.00", "0.00", "0.00", "0.00"},
        {"MAN-01", "Manual del instalador Prod.: TOR-10", "1.0000", "100.00000", "100.00000", "21.00", "100.00",
         "21.00", "121.00"}},
       "363.00"},
      {"MOT-05",
       "",
       "TOR-10",
       "100",
       {{"MOT-05", "Motor eléctrico 1/2 HP", "2.0000", "1000.00000", "1000.00000", "10.50", "2000.00", "210.00",
         "2210.00"},
        {"TOR-10", "Tornillo hexagonal 10 mm Prod.: MOT-05", "1.0000", "90.49774", "90.49774", "10.50", "90.50", "9.50",
         "100.00"}},
       "2310.00"},
      {"MAN-01",
       "",
       "TOR-10",
       "50",
       {{"MAN-01", "Manual del instalador", "2.0000", "50.00000", "50.00000", "0.00", "100.00", "0.00", "100.00"},
        {"TOR-10", "Tornillo hexagonal 10 mm Prod.: MAN-01", "1.0000", "50.00000", "50.00000", "0.00", "50.00", "0.00",
         "50.00"}},
       "150.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    begin();
    user.press("?AGREGAR");
    user.type("?CBTI:ID_PRODUCTO", c.product);
    user.type("?CBTI:CANTIDAD", "2");
    user.type("?CBTI:CANTIDAD_EQUIV", c.free);
    user.type("?CBTI:ID_PRODUCTO_ACOMP", c.accompanying);
    user.type("?CBTI:PRECIO_ACOMP", c.price);
    user.press("?OK");
    const int id = save();
    EXPECT_EQ(db.rows("select id_producto, descripcion_producto, cantidad, precio, precio_grav, porc_iva, imp_gravado,"
                      " imp_iva, imp_final from cbtes_items where id_trans = ? order by item",
                      id),
              c.lines);
    // Nothing of the product it brought stays on the line, and each line of the entry is for the same customer, of
    // the same day and approved.
    EXPECT_EQ(db.rows("select distinct id_cliente, fecha_qa, flag_qa, bultos, bonif, coalesce(id_producto_acomp, ''),"
                      " coalesce(precio_acomp, 0) from cbtes_items where id_trans = ?",
                      id),
              (Rows{{"2", header(id, "fecha").at(0), "A", "0.0000", "0.00", "", "0.00000"}}));
    EXPECT_EQ(header(id, "imp_total"), (Texts{c.total}));
  }
}

// An order for a customer whose category carries no VAT, or who has none, rates every line it takes at 0 %, as
// every form rates its lines: another order's lines, whole or open, and chosen quote lines alike, whatever rate
// their source or product carries.
TEST_F(OrderLines, LinesTakenForACustomerWithoutVatAreRatedAtNone) {
  const int source = stored_order({{"TOR-10", 2, 100}, {"MOT-05", 1, 1000}});
  const int quote = store({.id_tipo_cbte = "PRE", .id_moneda = "PES", .cotizacion = 1}, {{"TOR-10", 3, 100}});
  using Taking = std::function<void(sales::Voucher&)>;
  const std::pair<const char*, Taking> takings[] = {
      {"another order's open lines",
       [&](sales::Voucher& order) { sales::import_order_lines(context(), order, *db.sql.find<Cbtes>(source), true); }},
      {"another order's whole lines",
       [&](sales::Voucher& order) { sales::import_order_lines(context(), order, *db.sql.find<Cbtes>(source), false); }},
      {"chosen quote lines",
       [&](sales::Voucher& order) {
         context().state<sales::GqDetalle>() = {{chosen(quote, 1, 3)}};
         int added = 0;
         sales::import_selected_quote_lines(context(), order, added);
       }},
  };
  for (const char* category : {"", "EXP"}) {
    for (const auto& [name, take] : takings) {
      SCOPED_TRACE(concat(name, " under \"", category, "\""));
      sales::Voucher order;
      ASSERT_TRUE(sales::set_voucher_type(db.sql, order, "PED"));
      order.cbt.id_cliente = 2;
      order.cbt.id_iva = category;
      order.cbt.id_moneda = "PES";
      order.cbt.cotizacion = 1;
      take(order);
      ASSERT_FALSE(order.lines.empty());
      for (const sales::VoucherLine& line : order.lines) {
        EXPECT_EQ(line.porc_iva.value().to_string(2), "0.00") << line.id_producto;
        EXPECT_EQ(line.imp_final, line.imp_gravado) << line.id_producto;
      }
    }
  }
}

// The free row of a line with an equivalent quantity is the same goods as the line: 2 packages of lot L-77, serial
// S-5 and dispatch D-9 give the free row the same, at no price.
TEST_F(OrderLines, TheFreeRowTakesThePackagesTextsAndDatesOfItsLine) {
  begin();
  user.press("?AGREGAR");
  user.type("?CBTI:ID_PRODUCTO", "TOR-10");
  user.type("?CBTI:CANTIDAD", "4");
  user.type("?CBTI:BULTOS", "2");
  user.type("?CBTI:LOTE", "L-77");
  user.type("?CBTI:SERIE", "S-5");
  user.type("?CBTI:DESPACHO", "D-9");
  user.type("?CBTI:OBSERVACION", "Frágil");
  user.type("?CBTI:CANTIDAD_EQUIV", "5");
  user.press("?OK");
  const int id = save();
  const Texts goods{"2.0000", "L-77", "S-5", "D-9", "Frágil", "A", "21.00"};
  EXPECT_EQ(db.rows("select bultos, lote, serie, despacho, observacion, flag_qa, porc_iva from cbtes_items"
                    " where id_trans = ? order by item",
                    id),
            (Rows{goods, goods}));
  EXPECT_EQ(db.rows("select i.cantidad, i.imp_final from cbtes_items i join cbtes_items f on f.id_trans = i.id_trans"
                    " and f.item = 1 where i.id_trans = ? and i.item = 2 and i.fecha_qa is not distinct from"
                    " f.fecha_qa and i.fecha_venc is not distinct from f.fecha_venc",
                    id),
            (Rows{{"5.0000", "0.00"}}));
}

TEST_F(OrderLines, APacksComponentsTakeItsQuantityAndGoWithItsOwnLineOnly) {
  make_pack();
  db.set_parameter("Acompa_A_Desig", "'X-1', 'TOR-10'");
  restart();
  begin();
  add_line("MOT-05", 2);
  add_line("MOT-05", 1);
  user.select_row("?CHILDLIST:2", "MOT-05");
  user.press("?BORRAR");
  user.answer("Sí");
  const int id = save();
  // The company sends the components listed to nobody in particular.
  EXPECT_EQ(stored_lines(id), (Rows{{"MOT-05", "1.0000", "2"}, {"TOR-10", "4.0000", "0"}}));
}

// The list is only read for its codes: whatever else it holds never reaches a statement.
TEST_F(OrderLines, TheListOfProductsForNobodyIsReadForItsCodesOnly) {
  EXPECT_EQ(sales::listed_products(""), std::set<std::string>{});
  EXPECT_EQ(sales::listed_products("'A-1', \"B-2\",C-3,,"), (std::set<std::string>{"A-1", "B-2", "C-3"}));
  EXPECT_EQ(sales::listed_products("'A-1') or 1=1 --"), std::set<std::string>{"'A-1') or 1=1 --"});
}

TEST_F(OrderLines, QuoteLinesSelectedComeUpToTheTypesMaximumAndNumberTheOrder) {
  db.set_parameter("Acumula_Pedi_Obse", 1);
  db.set_parameter("Limitar_items_fac", 1);
  db.execute("update cbtes_tipos set cant_max_lineas = 2 where id_tipo_cbte = 'PED'");
  const int quote = stored_order({{"TOR-10", 5, 100}, {"MAN-01", 4, 50}, {"ADH-25", 3, 200}}, {.comprobante_nro = 12});
  db.execute("update cbtes set id_tipo_cbte = 'PRE' where id_trans = ?", quote);
  sales::SelectedLines chosen_lines{chosen(quote, 1, 2), chosen(quote, 2, 0), chosen(quote, 3, 3), chosen(quote, 2, 4)};
  for (sales::SelectedLine& line : chosen_lines) line.cbte_nro = 12;
  start([=](suite::Context& context) {
    context.state<sales::GqDetalle>() = {chosen_lines};
    // The quote's window hands over its header.
    context.record<Cbtes>() = {.id_cliente = 2, .destinatario = "Ferretería del Sur", .id_iva = "1"};
    context.request = suite::InsertRecord;
    context.handover.evento = suite::e_Presup_Pedido;
    sales::pedidos_ficha(context);
  });
  EXPECT_EQ(user.answer(), "Ha llegado al límite máximo de lineas en el comprobante.");
  const int id = save();
  EXPECT_EQ(header(id, "observacion, pedido_nro"), (Texts{"/12/12/12/12", "/12/12/12/12"}));
  EXPECT_EQ(stored_lines(id), (Rows{{"TOR-10", "2.0000", "0"}, {"ADH-25", "3.0000", "0"}}));
  EXPECT_EQ(line_of(quote, 1), "5/3");
}

}  // namespace
}  // namespace zelvor::testing
