/*
 * Invoices are made here from orders and delivery notes already in the database, and what the form
 * stores is read back with SQL. A test sets its parameters, stores the source vouchers, opens the
 * form on them through open_tagged or open_selected, picks the voucher type and saves. Parameters
 * and sources must be in place before the form opens, since its questions about prices and stock
 * come up before the type is picked. The column cantidad_saldo ties both ends together: saving an
 * invoice lowers it on the order lines by what was invoiced.
 */
#include <gmock/gmock.h>

#include "sales/invoice_form/invoice_form.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "sales/voucher_rules/line_amounts.h"
#include "suite/data/tags.h"
#include "support/invoicing/invoicing_test.h"
#include "tables/cbtes_vend.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

class InvoiceSources : public InvoicingTest {
 protected:
  // The note goes straight into the database, not through a form. Each one carries the same order
  // number P-7, so tests tell notes apart by their own number.
  int delivery_note(int number, const std::vector<Goods>& goods) {
    return store({.id_tipo_cbte = "REM", .comprobante_nro = number, .id_moneda = "PES", .pedido_nro = "P-7"}, goods);
  }

  // Tags belong to the context and not to the form, so those of an earlier call are cleared first;
  // a test that opens the form in a loop could otherwise carry over the vouchers of the previous
  // case.
  void open_tagged(const std::vector<int>& ids) {
    suite::tagged_vouchers(context()).clear();
    for (const int id : ids) suite::tagged_vouchers(context()).tag(id);
    open_form(suite::InsertRecord, 0, suite::e_Ped_Facturar);
  }

  // The columns become part of the statement text, while the id is bound. The order by item lets a
  // test compare rows by position.
  Rows lines_of(int id_trans, const std::string& columns) {
    return db.rows("select " + columns + " from cbtes_items where id_trans = ? order by item", id_trans);
  }
};

TEST_F(InvoiceSources, TaggedOrdersAreInvoicedForWhatIsOpen) {
  db.set_parameter("Super_Cant_Pedi", 0);
  const int first = order({{"TOR-10", 5, 100}, {"TOR-10", 9, 100}});
  const int second = order({{"ADH-25", 4, 200}});
  db.execute("update cbtes_items set id_estado_cbte = 3 where id_trans = ? and item = 2", first);
  db.execute("update cbtes_items set bonif = 10, precio_grav = 180 where id_trans = ?", second);
  for (const int id : {first, second}) db.sql.insert(CbtesVend{id, "V2"});

  // The orders are tagged in reverse, yet the form's first row is the TOR-10 of the first order.
  open_tagged({second, first});
  user.pick("FAA");
  user.edit_cell("?ITEMS", 0, "Cantidad", "6");
  // 6 is more than the 5 ordered, so the edit is refused and the row stays at 5, which gives the
  // 500.00 below.
  EXPECT_EQ(user.answer(), "La cantidad no puede superar la cantidad original del Pedido");
  user.edit_cell("?ITEMS", 1, "Cantidad", "3");
  const int invoice = save();

  EXPECT_EQ(lines_of(invoice, "id_producto, imp_gravado"), (Rows{{"TOR-10", "500.00"}, {"ADH-25", "540.00"}}));
  // The net is 5 x 100 plus 3 x 180, the price after the 10 percent discount: 1040.00, and with 21
  // percent tax 1258.40.
  EXPECT_EQ(header(invoice, "imp_total, pedido_nro, cbte_nro_externo"), (Texts{"1258.40", "70", "70"}));
  EXPECT_EQ(lines_of(second, "cantidad_saldo"), (Rows{{"1.0000"}}));
  EXPECT_EQ(db.rows("select id_vendedor from cbtes_vend where id_trans = ?", invoice), (Rows{{"V2"}}));
}

// The balance is checked again on saving, not just when the form loads the lines. The form still
// holds 5 when the database has 2 left, so the save is refused until the quantity is cut to 2.
TEST_F(InvoiceSources, WhatAnotherWorkstationTookMeanwhileIsNotInvoicedAgain) {
  db.set_parameter("Super_Cant_Pedi", 0);
  const int ordered = order({{"TOR-10", 5, 100}});
  open_tagged({ordered});
  user.pick("FAA");
  // Another workstation invoices three of the five meanwhile.
  const int other = store({.id_tipo_cbte = "FAA", .comprobante_nro = 7}, {{"TOR-10", 3, 100}});
  // The other invoice is written with its link to the order line, and the balance is lowered by
  // hand, because store does not go through the form that would do both.
  db.execute(
      "insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad, importe) values (?, 1, ?, 1, 3, 300)",
      ordered, other);
  db.execute("update cbtes_items set cantidad_saldo = 2 where id_trans = ?", ordered);

  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Otro puesto tomó mientras tanto parte del item 1 (TOR-10)"));
  // The newest voucher is still the other workstation's, so the refused save stored nothing.
  EXPECT_EQ(newest_voucher(), other);
  EXPECT_EQ(lines_of(ordered, "cantidad_saldo"), (Rows{{"2.0000"}}));

  user.edit_cell("?ITEMS", 0, "Cantidad", "2");
  save();
  EXPECT_EQ(lines_of(ordered, "cantidad_saldo"), (Rows{{"0.0000"}}));
}

// Both notes are invoiced, (1 + 2) x 100 plus 21 percent being 363.00, but the number, the remark
// and the delivery text come from the first one tagged.
TEST_F(InvoiceSources, DeliveryNotesGiveTheNumbersOfTheFirst) {
  db.set_parameter("Acumula_Pedi_Obse", 1);
  db.set_parameter("Guardar_ped_dp1", 1);
  const int first = delivery_note(10, {{"TOR-10", 1, 100}});
  db.execute("update cbtes set observacion = 'Frágil', nota_part1 = 'Portón 2' where id_trans = ?", first);

  open_tagged({first, delivery_note(11, {{"TOR-10", 2, 100}})});
  user.pick("FRA");
  EXPECT_EQ(header(save(), "imp_total, remito_nro, pedido_nro, observacion, nota_part1"),
            (Texts{"363.00", "10", "P-7", "Cbtes: 10    Frágil", "Nro.Pedido: P-7 Portón 2"}));
}

// The external number of an invoice made from a delivery note is the note's number, or with "Utiliza_Orden_Compra" the
// purchase order that the note carries; the form calls it so, not a purchase order whatever it holds.
TEST_F(InvoiceSources, ADeliveryNoteGivesItsNumberOrItsPurchaseOrderAsTheExternalNumber) {
  struct Case {
    int uses_purchase_order;
    int number;
    const char* shown;
  };
  // The notes have different numbers, so remito_nro shows that the note's own number is kept even
  // when the external number is OC-5.
  for (const Case& c : {Case{0, 76, "76"}, Case{1, 77, "OC-5"}}) {
    SCOPED_TRACE(c.uses_purchase_order);
    db.set_parameter("Utiliza_Orden_Compra", c.uses_purchase_order);
    const int note = delivery_note(c.number, {{"TOR-10", 1, 100}});
    db.execute("update cbtes set cbte_nro_externo = 'OC-5' where id_trans = ?", note);
    open_tagged({note});
    user.pick("FRA");
    EXPECT_EQ(user.control("?CBT:CBTE_NRO_EXTERNO").look.label, "Nro. Externo:");
    EXPECT_EQ(user.shown("?CBT:CBTE_NRO_EXTERNO"), c.shown);
    EXPECT_EQ(header(save(), "cbte_nro_externo, remito_nro"), (Texts{c.shown, std::to_string(c.number)}));
    restart();
  }
}

// The type FRA is given the currency DOL, which must not turn an order in PES into dollars. The
// amounts show a rate of 1000: one DOL order of 1000 becomes 1000000.00 in PES, and together with
// a PES order of 1000 it makes 1001000.00.
TEST_F(InvoiceSources, NoCurrencyIsTakenForAnother) {
  db.set_parameter("REC_ITEM_FAC_PED", 0);
  db.execute("update cbtes_tipos set id_moneda = 'DOL' where id_tipo_cbte = 'FRA'");
  const struct {
    int national_only;
    std::vector<std::string> currencies;
    std::string type;
    Texts expected;
  } cases[] = {
      {0, {"DOL"}, "FAA", {"DOL", "1000.00"}},
      {1, {"DOL"}, "FAA", {"PES", "1000000.00"}},
      {0, {"PES", "DOL"}, "FAA", {"PES", "1001000.00"}},
      {0, {"PES"}, "FRA", {"PES", "1000.00"}},
  };
  for (const auto& [national_only, currencies, type, expected] : cases) {
    db.set_parameter("Pesificar_Remi_Pedi", national_only);
    restart();
    std::vector<int> orders;
    for (const std::string& currency : currencies) orders.push_back(order({{"TOR-10", 1, 1000}}, currency));
    open_tagged(orders);
    user.pick(type);
    EXPECT_EQ(header(save(), "id_moneda, imp_gravado"), expected);
  }
}

// Cancelling the list pick does not cancel the repricing. Two units at the order's 80 would come
// to 193.60 with tax; 242.00 is two at 100, from list 1.
TEST_F(InvoiceSources, RepricingKeepsTheOrdersListWhenThePickIsCancelled) {
  db.set_parameter("Actual_Pcios_Remitos", 1);
  db.set_parameter("REC_ITEM_FAC_PED", 0);
  open_tagged({order({{"TOR-10", 2, 80}})});
  EXPECT_THAT(user.answer("Si"), HasSubstr("actualizar los precios"));
  EXPECT_THAT(user.answer("Si"), HasSubstr("nueva Lista"));
  user.press("Cancelar");
  user.pick("FAA");
  EXPECT_EQ(header(save(), "id_lista, imp_total"), (Texts{"1", "242.00"}));
}

// L1 holds 4, but the second line names it for 1, so the first line may take just 3 there and
// finds its other 2 in L2. Taking all 4 would leave the second line without its lot.
TEST_F(InvoiceSources, OrderedGoodsAreSplitOverTheLotsThatOtherLinesLeave) {
  db.set_parameter("Asig_lote_auto", 1);
  store({.id_tipo_cbte = "DEV"}, {{"ADH-25", 4, 0, "L1"}, {"ADH-25", 9, 0, "L2"}});
  const int ordered = order({{"ADH-25", 5, 200}, {"ADH-25", 1, 200, "L1"}});

  open_tagged({ordered});
  user.pick("FAA");
  EXPECT_EQ(lines_of(save(), "lote, cantidad, imp_gravado"),
            (Rows{{"L1", "3.0000", "600.00"}, {"L2", "2.0000", "400.00"}, {"L1", "1.0000", "200.00"}}));
  EXPECT_EQ(lines_of(ordered, "cantidad_saldo"), (Rows{{"0.0000"}, {"0.0000"}}));
}

// TOR-10 and ADH-25 share the external code MOT-05 and end in one line under it, at 3315.00 / 3 =
// 1105.00 each rather than the notes' price of 1. MAN-01 gets no line, and no links to the notes
// are written.
TEST_F(InvoiceSources, TheHealthInsurerIsBilledByItsOwnCodes) {
  db.set_parameter("Id_Cliente_Pami", 2);
  db.execute("update productos set id_producto_externo = 'MOT-05' where id_producto in ('TOR-10', 'ADH-25')");
  open_tagged(
      {delivery_note(1, {{"TOR-10", 7, 1}, {"MAN-01", 1, 1}, {"ADH-25", 2, 1}}), delivery_note(2, {{"TOR-10", 3, 1}})});
  user.pick("FRA");
  EXPECT_EQ(lines_of(save(), "id_producto, cantidad, imp_final"), (Rows{{"MOT-05", "3.0000", "3315.00"}}));
  EXPECT_EQ(db.rows("select count(*) from cbtes_aplica"), (Rows{{"0"}}));
}

// Of 12 in stock, the other order holds 5 and the first selected line takes 4, which leaves 3 for
// the second line's 10. The order's own open quantities do not count against it.
TEST_F(InvoiceSources, SelectedLinesAreCutToTheStockThatIsFree) {
  db.set_parameter("Fac_Ped_Val_Stk", 1);
  db.set_parameter("Acumula_Pedi_Obse", 1);
  store({.id_tipo_cbte = "DEV"}, {{"TOR-10", 12, 0}});
  order({{"TOR-10", 5, 100}});
  const int ordered = order({{"TOR-10", 6, 100}, {"TOR-10", 10, 100}, {"ADH-25", 1, 200}});

  open_selected({chosen(ordered, 1, 4), chosen(ordered, 2, 10), chosen(ordered, 3, 1)});
  EXPECT_EQ(user.answer(), "El Producto TOR-10 tiene Stock insuficiente de 3 para la cantidad solicitada de 10");
  EXPECT_EQ(user.answer(), "El Producto ADH-25 no tiene Stock.");
  user.pick("FAA");
  // 4 + 3 units at 100 make 847.00 with tax. The remark repeats the order number for each selected
  // line, even for the ADH-25 that was dropped.
  EXPECT_EQ(header(save(), "imp_total, observacion"), (Texts{"847.00", "/70/70/70"}));
  EXPECT_EQ(lines_of(ordered, "cantidad_saldo"), (Rows{{"2.0000"}, {"7.0000"}, {"1.0000"}}));
}

// Plain goods without stock are cut or dropped, but a narcotic stops the opening altogether,
// whether the order is tagged whole or its line is selected.
TEST_F(InvoiceSources, ANarcoticWithoutStockKeepsTheFormFromOpening) {
  db.set_parameter("Val_Prod_Estupefa", 1);
  db.execute("update productos set flag_estupefaciente = 1 where id_producto = 'ADH-25'");
  const int ordered = order({{"TOR-10", 1, 100}, {"ADH-25", 1, 200}});

  open_tagged({ordered});
  EXPECT_THAT(user.answer(), HasSubstr("estupefaciente sin Stock"));
  open_selected({chosen(ordered, 2, 1)});
  EXPECT_THAT(user.answer(), HasSubstr("estupefaciente sin Stock"));
  EXPECT_FALSE(user.has_window());
}

}  // namespace
}  // namespace zelvor::testing
