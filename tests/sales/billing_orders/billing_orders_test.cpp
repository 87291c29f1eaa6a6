/*
 * Drives the windows that turn orders into billing orders, and those into delivery notes or
 * invoices, and then reads the database for what was stored. Most tests store orders, tag them in
 * a list, open the form from there and save it; others hand chosen lines straight to a form. What
 * a voucher takes is recorded in cbtes_aplica and lowers the open quantity of the line it came
 * from, which sets the source's state: 1 pending, 2 fulfilled, 3 void, 4 taken in part. Tags and
 * the handover event live in the context between windows, so tests check that both are cleared.
 */
#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "sales/billing_orders/exports.h"
#include "sales/delivery_notes/exports.h"
#include "sales/orders/exports.h"
#include "sales/voucher_dialogs/exports.h"
#include "suite/data/tags.h"
#include "support/invoicing/invoicing_test.h"
#include "tables/cbtes.h"
#include "tables/cbtes_aplica.h"

namespace zelvor::testing {
namespace {

constexpr const char* orders = "?BROWSE:1";
constexpr const char* clearing = "Desea limpiar los cbtes. seleccionados?";

class BillingOrders : public InvoicingTest {
 protected:
  // Registers the programs that the tests reach by name, such as ORDENES_FACTURACION:GENERAR or
  // REMITOS:FICHA. The billing-order windows hand over to the other forms, so those must be in the
  // catalogue too.
  BillingOrders() {
    sales::export_voucher_dialogs(catalogue);
    sales::export_delivery_notes(catalogue);
    sales::export_orders(catalogue);
    sales::export_billing_orders(catalogue);
  }

  // Stores an order, then gives it a customer and its own transaction id as its voucher number.
  // With both numbers equal, one id finds the order in the lists and also appears wherever a
  // window shows the order's number. Customer 2 is the usual one, and customer 3 serves as
  // somebody else.
  int ordered(const std::vector<Goods>& goods, int id_cliente = 2) {
    const int id = order(goods);
    db.execute("update cbtes set id_cliente = ?, comprobante_nro = ? where id_trans = ?", id_cliente, id, id);
    return id;
  }
  // Needs a list of vouchers to be open. The button acts on the selected row, so each row is
  // selected first.
  void tag(const std::vector<int>& ids) {
    for (const int id : ids) {
      user.select_row(orders, std::to_string(id));
      user.press("?TAGONE");
    }
  }
  // The transaction ids in the order shown, so that a comparison checks the sorting as well as the
  // rows. An empty list gives an empty text.
  std::string listed() { return join(user.column(orders, "Trans"), " "); }
  // A billing order of those orders, saved from the generation window.
  int generate(const std::vector<int>& ids) {
    // This window stays open under the form, so a test that goes on to another list presses ?CLOSE
    // after generate.
    open("ORDENES_FACTURACION:GENERAR");
    tag(ids);
    user.press("?GENERAR");
    EXPECT_EQ(user.title(), "Orden de Facturación");
    return save();
  }
  // The links seen from the voucher that took the goods: source voucher, source line, own line and
  // quantity. The fixed sorting by source makes the rows comparable as a whole.
  Rows links_of(int id_trans) {
    return db.rows("select id_trans, item, item_d, cantidad from cbtes_aplica where id_trans_d = ? order by 1, 2",
                   id_trans);
  }
};

TEST_F(BillingOrders, TaggedOrdersMakeOneBillingOrderThatTakesWhatTheyHaveOpen) {
  const int whole = ordered({{"TOR-10", 2, 100}});
  const int part = ordered({{"TOR-10", 3, 100}, {"ADH-25", 1, 200}});
  const int untagged = ordered({{"TOR-10", 1, 100}});
  db.execute("update cbtes_items set bonif = 10 where id_trans = ? and item = 2", part);
  open("ORDENES_FACTURACION:GENERAR");
  EXPECT_EQ(listed(), concat(whole, " ", part, " ", untagged));
  user.press("?GENERAR");
  // answer gives back the message's text and closes it, with the button named or else the one that
  // has the focus.
  EXPECT_EQ(user.answer(), "Debe marcar algún pedido.");
  // A refused press must leave no event behind, or the next form opened would act on it.
  EXPECT_EQ(context().handover.evento, suite::e_Ninguno);
  tag({whole, part});
  user.press("?GENERAR");
  // The two TOR-10 lines are not merged, because each has to be linked to the line of its own
  // order.
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod.", "Cantidad"}),
            (Rows{{"TOR-10", "2,0000"}, {"TOR-10", "3,0000"}, {"ADH-25", "1,0000"}}));
  user.select_row("?CHILDLIST", "ADH-25");
  // Deleting the line from the form leaves its unit open in the order, so that order ends as taken
  // in part (4) while the other is fulfilled (2).
  user.press("?BORRAR");
  user.answer("Sí");
  const int billing = save();

  EXPECT_EQ(links_of(billing),
            (Rows{{std::to_string(whole), "1", "1", "2.0000"}, {std::to_string(part), "1", "2", "3.0000"}}));
  EXPECT_EQ(open_of(part), "0.0000 1.0000");
  EXPECT_EQ(states({whole, part, untagged, billing}), "2 4 1 1");
  EXPECT_EQ(db.rows("select cantidad, cantidad_saldo, id_estado_cbte from cbtes_items where id_trans = ? order by item",
                    billing),
            (Rows{{"2.0000", "2.0000", "2"}, {"3.0000", "3.0000", "2"}}));
  // Five TOR-10 at 100 are 500,00, and 21 % VAT makes 605,00; the deleted line adds nothing.
  EXPECT_EQ(header(billing, "imp_gravado, imp_total"), (Texts{"500.00", "605.00"}));
  // An order with something left open stays in the list, and only the one taken whole leaves it.
  EXPECT_EQ(listed(), concat(part, " ", untagged));
  EXPECT_TRUE(suite::tagged_vouchers(context()).empty());
}

// A seller of several of the orders is the billing order's seller once.
// The pending orders by number read the open orders of each type, not the fulfilled ones that lie between them.
TEST_F(BillingOrders, ThePendingOrdersByNumberReadAsManyRowsWhateverTheFulfilledOnes) {
  // Marks the orders fulfilled directly in the table, since only their state matters to the list,
  // not how they came to it.
  const auto fulfil_new_orders = [&](int count) {
    for (int i = 0; i < count; ++i)
      db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", suite::Est_Cbte_Cumplido,
                 ordered({{"TOR-10", 1, 100}}));
  };
  const auto rows_read_by_number = [&] {
    open("ORDENES_FACTURACION:GENERAR");
    // Counting starts once the window is open, so that only the change of tab and the reading of
    // its list are measured.
    const std::int64_t before = db.rows_read_by_all();
    user.tab("Por Número");
    listed();
    const std::int64_t read = db.rows_read_by_all() - before;
    user.close();
    return read;
  };
  const int first = ordered({{"TOR-10", 2, 100}});
  const int second = ordered({{"TOR-10", 2, 100}});
  // More than the rows that the list samples where it starts.
  fulfil_new_orders(60);
  // The first run is thrown away, so that work done only once does not count in the figure
  // compared.
  rows_read_by_number();
  const std::int64_t before = rows_read_by_number();
  fulfil_new_orders(60);
  const std::int64_t after = rows_read_by_number();
  // Counters stuck at zero would pass the comparison below, so they must first show that they
  // move.
  EXPECT_GT(before, 2) << "The counters do not count";
  EXPECT_LE(after, before + 5) << before;
  open("ORDENES_FACTURACION:GENERAR");
  user.tab("Por Número");
  EXPECT_EQ(listed(), concat(first, " ", second));
}

// Thirty pending orders, one in twenty-five of the orders where each tab's list starts, and then many more fulfilled
// ones after them in every order. Each tab's page of pending orders fetches as many pages whatever the fulfilled ones:
// it is told by the type's pending orders, not by every order of the type.
TEST_F(BillingOrders, EachTabOfThePendingOrdersCostsAsMuchWhateverTheFulfilledOnes) {
  // Numbers, transaction ids and notes all rise with n. Of the 750 orders from 1000 on, every
  // twenty-fifth is pending, which makes 30: 1000, 1025 and so on up to 1725. From 10000 on all of
  // them are fulfilled.
  const auto add_orders = [&](int first, int count, const char* note) {
    db.execute(concat("execute block as declare n int = ", first, "; begin while (n < ", first + count,
                      ") do begin insert into transacciones (id_trans) values (:n);"
                      " insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha,"
                      " fecha_estimada, id_cliente, nota_part1, nota_part2, imp_total) values (:n, 'PED', 1, :n,"
                      " iif(mod(:n, 25) = 0 and :n < 10000, 1, 2), current_date - 1, current_date, 2, '",
                      note, " ' || :n, '", note, " ' || :n, 0); n = n + 1; end end"));
  };
  const char* tabs[] = {"Por Número", "Por Fecha", "Por Transacción", "Por DP. 1", "Por DP. 2"};
  const auto fetched = [&](const char* tab) {
    open("ORDENES_FACTURACION:GENERAR");
    // Starts from a tab that is not measured, so that going to the measured one is a real change
    // each time and loads its list.
    user.tab("Por Cliente");
    const std::int64_t before = db.page_fetches_by_all();
    user.tab(tab);
    const std::string shown = listed();
    const std::int64_t pages = db.page_fetches_by_all() - before;
    user.close();
    return std::pair{pages, shown};
  };
  add_orders(1000, 750, "Obra");
  std::vector<std::pair<std::int64_t, std::string>> among_few;
  for (const char* tab : tabs) {
    fetched(tab);
    among_few.push_back(fetched(tab));
  }
  // "Retira" sorts after "Obra", so on the two note tabs as well the new orders come after all the
  // old ones.
  add_orders(10000, 40000, "Retira");
  for (std::size_t i = 0; i < std::size(tabs); ++i) {
    SCOPED_TRACE(tabs[i]);
    // Runs once unmeasured, as before the orders were added, so that both figures are taken under
    // the same conditions.
    fetched(tabs[i]);
    const auto [pages, shown] = fetched(tabs[i]);
    EXPECT_THAT(among_few[i].second, ::testing::StartsWith("1000 1025 1050"));
    // The same rows must be shown, or a low page count could simply come from a shorter list.
    EXPECT_EQ(shown, among_few[i].second);
    EXPECT_GT(among_few[i].first, 20) << "The counters do not count";
    EXPECT_LE(pages, among_few[i].first + 8) << among_few[i].first << " pages before the fulfilled orders";
  }
}

TEST_F(BillingOrders, ASellerOfTwoOrdersIsTheBillingOrdersSellerOnce) {
  const int first = ordered({{"TOR-10", 2, 100}});
  const int second = ordered({{"ADH-25", 1, 200}});
  // V1 sells both orders and V2 only the second. Copying sellers order by order without a check
  // would add V1 twice.
  for (const auto& [order, seller] : {std::pair{first, "V1"}, {second, "V1"}, {second, "V2"}}) {
    db.execute("insert into cbtes_vend (id_trans, id_vendedor) values (?, ?)", order, seller);
  }
  const int billing = generate({first, second});
  EXPECT_EQ(db.rows("select id_vendedor from cbtes_vend where id_trans = ? order by 1", billing),
            (Rows{{"V1"}, {"V2"}}));
}

TEST_F(BillingOrders, AnEmptyDateKeepsTheFormOpenAtTheDate) {
  const int id = ordered({{"TOR-10", 2, 100}});
  open("ORDENES_FACTURACION:GENERAR");
  tag({id});
  user.press("?GENERAR");
  user.type("?CBT:FECHA_D", "");
  user.press("?OK");
  EXPECT_EQ(user.title(), "Orden de Facturación");
  EXPECT_EQ(user.focused(), "?CBT:FECHA_D");
  // The newest voucher is still the order, so the refused form stored nothing. The same form saves
  // once it has a date.
  EXPECT_EQ(newest_voucher(), id);
  user.type("?CBT:FECHA_D", "18/06/2025");
  EXPECT_NE(save(), id);
}

TEST_F(BillingOrders, OrdersOfTwoCustomersMakeNoBillingOrder) {
  const int mine = ordered({{"TOR-10", 2, 100}});
  const int theirs = ordered({{"TOR-10", 1, 100}}, 3);
  open("ORDENES_FACTURACION:GENERAR");
  tag({mine, theirs});
  user.press("?GENERAR");
  EXPECT_EQ(user.answer(),
            "Los pedidos marcados son de distintos clientes: Ferretería del Sur, Corralón Norte.|"
            "Marque los pedidos de un solo cliente.");
  // The refusal keeps both tags, so that the user can take away the wrong one instead of starting
  // again.
  EXPECT_EQ(suite::tagged_vouchers(context()).size(), 2);
  EXPECT_EQ(states({mine, theirs}), "1 1");
}

TEST_F(BillingOrders, ACancelledFormChangesNoOrderAndMayKeepTheTags) {
  const int first = ordered({{"TOR-10", 2, 100}});
  open("ORDENES_FACTURACION:GENERAR");
  tag({first});
  user.press("?GENERAR");
  user.press("?CANCEL");
  // Two questions follow each other: the first is about leaving the form without saving, the
  // second about clearing the tags. Answering No to the second is what keeps the tag counted
  // below.
  EXPECT_EQ(user.answer("&No"), "¿Desea guardar los cambios antes de salir?");
  EXPECT_EQ(user.answer("&No"), clearing);
  EXPECT_EQ(suite::tagged_vouchers(context()).size(), 1);
  EXPECT_EQ(context().handover.evento, suite::e_Ninguno);
  EXPECT_EQ(states({first}), "1");
  EXPECT_EQ(open_of(first), "2.0000");
}

TEST_F(BillingOrders, LinesAreCutToTheStockThatOtherOrdersLeave) {
  db.set_parameter("Ord_Fac_Val_Stk", 1);
  store({.id_tipo_cbte = "DEV"}, {{"TOR-10", 12, 0}});
  const int mine = ordered({{"TOR-10", 8, 100}});
  // Another order reserves 7 of the 12 in stock; this one's own reservation does not count against it.
  ordered({{"TOR-10", 7, 100}});
  const int billing = generate({mine});
  // 12 in stock less the 7 reserved elsewhere leaves 5 of the 8 ordered. The other 3 stay open, so
  // the order is taken in part and not fulfilled.
  EXPECT_EQ(db.rows("select cantidad from cbtes_items where id_trans = ?", billing), (Rows{{"5.0000"}}));
  EXPECT_EQ(open_of(mine), "3.0000");
  EXPECT_EQ(states({mine}), "4");
}

TEST_F(BillingOrders, PendingBillingOrdersBecomeADeliveryNoteAndAreFulfilled) {
  const int first = ordered({{"TOR-10", 2, 100}});
  const int second = ordered({{"ADH-25", 1, 200}});
  const int billing = generate({first, second});
  user.press("?CLOSE");
  open("ORDENES_FACTURACION:FACTURAR");
  EXPECT_EQ(listed(), std::to_string(billing));
  tag({billing});
  user.press("?REMITO");
  EXPECT_EQ(user.title(), "Remito");
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod.", "Cantidad"}), (Rows{{"TOR-10", "2,0000"}, {"ADH-25", "1,0000"}}));
  const int note = save();
  // The note is linked to the lines of the billing order and not to those of the two orders behind
  // it, whose goods the billing order had already taken.
  EXPECT_EQ(links_of(note),
            (Rows{{std::to_string(billing), "1", "1", "2.0000"}, {std::to_string(billing), "2", "2", "1.0000"}}));
  // The orders were fulfilled when the billing order was saved and stay so; the note fulfils the
  // billing order, which then leaves the list.
  EXPECT_EQ(states({first, second, billing}), "2 2 2");
  EXPECT_EQ(listed(), "");
}

TEST_F(BillingOrders, WithSettledOriginsOnlyBillingOrdersWhoseOriginOrOffspringIsSettledWait) {
  db.set_parameter("Valid_Fact_Cancelada", 1);
  // Customers of type 9 count as employees here, and customer 3 becomes one below.
  db.set_parameter("Clie_Empl_CtaCte", 9);
  const int origin = ordered({{"TOR-10", 2, 100}});
  db.execute("update cbtes set id_estado_cbte = ?, id_cond_pago = 1 where id_trans = ?", suite::Est_Cbte_Parcial,
             origin);
  // Stores the billing order directly, with the order as its origin, so that origin, customer and
  // offspring can be combined freely without the generation window.
  const auto billing_order = [&](int id_cliente) {
    const int id = store({.id_tipo_cbte = "OFA", .id_trans_origen = origin}, {{"TOR-10", 1, 100}});
    db.execute("update cbtes set id_cliente = ? where id_trans = ?", id_cliente, id);
    return id;
  };
  const int waiting = billing_order(2);
  const int offspring_settled = billing_order(2);
  const int of_an_employee = billing_order(3);
  db.execute("update clientes set id_tipo_cli = 9 where id_cliente = 3");
  const int note = store({.id_tipo_cbte = "REM", .id_trans_origen = offspring_settled}, {{"TOR-10", 1, 100}});
  // A fulfilled delivery note made from the billing order settles it, although the origin is still
  // open.
  db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", suite::Est_Cbte_Cumplido, note);
  open("ORDENES_FACTURACION:FACTURAR");
  // The first billing order is held back: its origin is taken only in part, it has no offspring,
  // and its customer is no employee.
  EXPECT_EQ(listed(), concat(offspring_settled, " ", of_an_employee));
  // The payment condition of the origin is all that changes, and it is enough to bring in the
  // billing order held back before. The list is opened anew to read it.
  db.execute("update cbtes set id_cond_pago = 100 where id_trans = ?", origin);
  user.press("?CLOSE");
  open("ORDENES_FACTURACION:FACTURAR");
  EXPECT_EQ(listed(), concat(waiting, " ", offspring_settled, " ", of_an_employee));
}

TEST_F(BillingOrders, APendingBillingOrderIsInvoiced) {
  const int first = ordered({{"TOR-10", 2, 100}});
  const int billing = generate({first});
  user.press("?CLOSE");
  open("ORDENES_FACTURACION:FACTURAR");
  tag({billing});
  user.press("?FACTURAR");
  user.pick("FAA");
  const int invoice = save();
  EXPECT_EQ(links_of(invoice), (Rows{{std::to_string(billing), "1", "1", "2.0000"}}));
  EXPECT_EQ(states({billing}), "2");
  // 2 at 100 plus 21 % VAT.
  EXPECT_EQ(header(invoice, "imp_total"), (Texts{"242.00"}));
}

TEST_F(BillingOrders, AnInvoiceOfTwoBillingOrdersLeavesTheOneItTookInPartPendingAndUntagsBoth) {
  const int first = generate({ordered({{"TOR-10", 2, 100}})});
  user.press("?CLOSE");
  const int second = generate({ordered({{"ADH-25", 1, 200}})});
  user.press("?CLOSE");
  open("ORDENES_FACTURACION:FACTURAR");
  tag({first, second});
  user.press("?FACTURAR");
  user.pick("FAA");
  // Cuts the first billing order's line from 2 to 1. The invoice then holds 100 and 200 net, 300
  // in all, and 363,00 with VAT.
  user.edit_cell("?ITEMS", 0, "Cantidad", "1");
  const int invoice = save();
  EXPECT_EQ(header(invoice, "imp_total"), (Texts{"363.00"}));
  EXPECT_EQ(open_of(first) + " " + open_of(second), "1.0000 0.0000");
  EXPECT_EQ(states({first, second}), "4 2");
  EXPECT_EQ(listed(), std::to_string(first));
  // Both tags go, even that of the billing order still in the list, so that the next invoice does
  // not take it unasked.
  EXPECT_TRUE(suite::tagged_vouchers(context()).empty());
}

TEST_F(BillingOrders, AVoidGivesTheOrdersBackWhatTheBillingOrderTookOnce) {
  const int first = ordered({{"TOR-10", 2, 100}});
  const int second = ordered({{"TOR-10", 3, 100}, {"ADH-25", 1, 200}});
  const int billing = generate({first, second});
  user.press("?CLOSE");
  open("ORDENES_FACTURACION");
  user.select_row(orders, std::to_string(billing));
  user.press("?ANULAR");
  EXPECT_EQ(user.answer("Si"), "Está seguro que quiere anular el Comprobante ?");
  EXPECT_EQ(user.answer(), "Anulación Satisfactoria.");
  // The void opens again exactly what the links had taken, line by line, and so both orders return
  // to pending.
  EXPECT_EQ(open_of(first), "2.0000");
  EXPECT_EQ(open_of(second), "3.0000 1.0000");
  EXPECT_EQ(states({first, second, billing}), "1 1 3");

  // A second void gives nothing back again.
  user.press("?ANULAR");
  // The refusal comes before any quantity is touched; giving back twice would open more than was
  // ordered.
  EXPECT_EQ(user.answer(), "El comprobante ya está anulado.");
  EXPECT_EQ(open_of(second), "3.0000 1.0000");
  // The button for changes refuses a void billing order with its own message.
  user.press("?CAMBIAR");
  EXPECT_EQ(user.answer(), "Solo pueden actualizarse los Órdenes de Facturación en estado pendiente");
}

TEST_F(BillingOrders, TheAdministratorsStateTabOffersItsStatesByTheirWord) {
  open("ORDENES_FACTURACION");
  user.tab("Por Estado");
  EXPECT_EQ(user.shown("?ELEGIRESTADO"), "Elegir Estados");
}

// The question offers "Si" and "No", and Enter answers "No".
TEST_F(BillingOrders, ABillingOrderOfChosenItemsIsNotVoidedByEnter) {
  const int first = ordered({{"TOR-10", 2, 100}});
  const int second = ordered({{"ADH-25", 1, 200}});
  open("ORDENES_FACTURACION:GENERAR");
  tag({first, second});
  user.press("?SELECCIONAR");
  user.press("?MARCARTODOS");
  user.press("?ORDEN");
  const int billing = save();
  open("ORDENES_FACTURACION");
  user.select_row(orders, std::to_string(billing));
  user.press("?ANULAR");
  // The button that has the focus, as Enter takes it.
  EXPECT_EQ(user.answer(), "Está seguro que quiere anular el Comprobante ?");
  // After No there is no further message and the states stay as they were, so nothing was voided.
  EXPECT_FALSE(user.has_message());
  EXPECT_EQ(states({first, second, billing}), "2 2 1");
  user.press("?ANULAR");
  user.answer("Si");
  EXPECT_EQ(user.answer(), "Anulación Satisfactoria.");
  // A billing order made from chosen items gives back its quantities in the same way as one made
  // from whole orders.
  EXPECT_EQ(states({first, second, billing}), "1 1 3");
}

TEST_F(BillingOrders, ACancelledBillingOrderGivesItsOrdersBackWhatItTook) {
  const int first = ordered({{"TOR-10", 2, 100}});
  const int billing = generate({first});
  user.press("?CLOSE");
  open("ORDENES_FACTURACION:FACTURAR");
  user.select_row(orders, std::to_string(billing));
  user.press("?CANCELAR");
  EXPECT_EQ(user.answer("Si"), "Está seguro que desea cancelar la Orden?");
  EXPECT_EQ(listed(), "");
  // Cancelling from this list ends in the same state as a void, 3, and opens the order again.
  EXPECT_EQ(states({first, billing}), "1 3");
  EXPECT_EQ(open_of(first), "2.0000");
}

// Asked again under the lines' locks, so that a note stored meanwhile on another workstation is not robbed.
TEST_F(BillingOrders, ABillingOrderPartlyDrawnOnIsNotCancelled) {
  const int first = ordered({{"TOR-10", 2, 100}});
  const int billing = generate({first});
  user.press("?CLOSE");
  const int note = store({.id_tipo_cbte = "REM"}, {{"TOR-10", 1, 100}});
  // Sets up by hand what a stored delivery note of one unit leaves behind: the link, one of two
  // units still open, and the state of a voucher taken in part.
  db.sql.insert(CbtesAplica{.id_trans = billing, .item = 1, .id_trans_d = note, .item_d = 1, .cantidad = 1});
  db.execute("update cbtes_items set cantidad_saldo = 1 where id_trans = ?", billing);
  db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", suite::Est_Cbte_Parcial, billing);
  open("ORDENES_FACTURACION:FACTURAR");
  user.select_row(orders, std::to_string(billing));
  user.press("?CANCELAR");
  EXPECT_EQ(user.answer("Si"), "Está seguro que desea cancelar la Orden?");
  // The refusal comes only after the user has said yes, and neither the billing order nor its
  // order changes.
  EXPECT_THAT(user.answer(), ::testing::HasSubstr("ya fue remitida o facturada"));
  EXPECT_EQ(states({first, billing}), "2 4");
  EXPECT_EQ(open_of(first), "0.0000");
}

TEST_F(BillingOrders, ABillingOrderThatANoteDrewOnIsNotVoided) {
  const int first = ordered({{"TOR-10", 2, 100}});
  const int billing = generate({first});
  user.press("?CLOSE");
  open("ORDENES_FACTURACION:FACTURAR");
  tag({billing});
  user.press("?REMITO");
  save();
  user.press("?CLOSE");
  open("ORDENES_FACTURACION");
  user.select_row(orders, std::to_string(billing));
  user.press("?ANULAR");
  // Here the refusal is the first message, with no question before it.
  EXPECT_THAT(user.answer(), ::testing::HasSubstr("ya fue remitida o facturada"));
  EXPECT_EQ(open_of(first), "0.0000");
  EXPECT_EQ(states({billing}), "2");
}

TEST_F(BillingOrders, ABillingOrderIsCompletedAndChanged) {
  // With this parameter at 0, a line may not go above the quantity of its order, which the last
  // change below tries.
  db.set_parameter("Super_Cant_Pedi", 0);
  const int first = ordered({{"TOR-10", 2, 100}});
  const int billing = generate({first});
  user.press("?CLOSE");
  open("ORDENES_FACTURACION");
  user.select_row(orders, std::to_string(billing));
  user.press("?VER");
  EXPECT_EQ(user.title(), "Orden de Facturación");
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod.", "Cantidad"}), (Rows{{"TOR-10", "2,0000"}}));
  // A form opened only to look at closes without asking about changes.
  user.press("?CANCEL");
  user.press("?CAMBIAR");
  EXPECT_EQ(user.title(), "Orden de Facturación");
  user.type("?CBT:NOTA_PART1", "Urgente");
  save();
  EXPECT_EQ(header(billing, "nota_part1, id_estado_cbte"), (Texts{"Urgente", "1"}));
  // Saving a change of the note alone must not take the goods a second time or give them back.
  EXPECT_EQ(open_of(first), "0.0000");

  // A lower quantity gives the order back the difference.
  user.press("?CAMBIAR");
  user.edit_cell("?CHILDLIST", 0, "Cantidad", "1,5");
  save();
  // Going from 2 to 1.5 opens 0.5 again. The link is rewritten to the new quantity, so that a
  // later void gives back 1.5 and not 2.
  EXPECT_EQ(open_of(first), "0.5000");
  EXPECT_EQ(links_of(billing), (Rows{{std::to_string(first), "1", "1", "1.5000"}}));
  EXPECT_EQ(states({first}), "4");
  user.press("?CAMBIAR");
  user.edit_cell("?CHILDLIST", 0, "Cantidad", "3");
  // 3 is more than the 2 ordered. The form refuses it and falls back to the quantity before, since
  // after saving there is still 0.5 open.
  EXPECT_EQ(user.answer(), "La cantidad no puede superar la cantidad original del Pedido");
  save();
  EXPECT_EQ(open_of(first), "0.5000");
  user.press("?COMPLETAR");
  EXPECT_EQ(user.answer("Aceptar"), "Está seguro que quiere dar por Completado el Comprobante ?");
  EXPECT_EQ(user.answer(), "Actualización Satisfactoria.");
  // Completing marks the billing order fulfilled although no note or invoice has taken its goods.
  EXPECT_EQ(states({billing}), "2");
}

// The number is taken once: a new billing order takes the counter's, and a change keeps it and takes no other.
TEST_F(BillingOrders, ABillingOrderTakesItsNumberOnceAndAChangeTakesNone) {
  // Sets the counter to 40 with automatic numbering, and turns printing off.
  db.execute("update cbtes_tipos set proximo_nro = 40, tipo_num = 'AUT', flag_imprime = 0 where id_tipo_cbte = 'OFA'");
  // Reads the counter from the table on each call, so that the checks before and after the change
  // see what was really stored.
  const auto counter = [&] {
    return db.sql.value<int>("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'OFA'");
  };
  const int billing = generate({ordered({{"TOR-10", 2, 100}})});
  user.press("?CLOSE");
  EXPECT_EQ(header(billing, "comprobante_nro"), Texts{"40"});
  EXPECT_EQ(counter(), 41);
  open("ORDENES_FACTURACION");
  user.select_row(orders, std::to_string(billing));
  user.press("?CAMBIAR");
  user.type("?CBT:NOTA_PART1", "Urgente");
  save();
  EXPECT_EQ(header(billing, "comprobante_nro"), Texts{"40"});
  EXPECT_EQ(counter(), 41);
}

TEST_F(BillingOrders, ChosenLinesOfTwoOrdersMakeABillingOrderAndTheGenerationStays) {
  const int first = ordered({{"TOR-10", 10, 100}, {"ADH-25", 2, 200}});
  const int second = ordered({{"TOR-10", 3, 100}});
  const int other_customer = ordered({{"TOR-10", 1, 100}}, 3);
  open("ORDENES_FACTURACION:GENERAR");
  tag({first, second, other_customer});
  user.press("?SELECCIONAR");
  EXPECT_EQ(user.title(), "Generación de Ordenes de Facturación");
  // The third order was tagged too but belongs to customer 3, so its line is not offered: a
  // billing order has one customer.
  EXPECT_EQ(user.rows("?DETALLE", {"Producto", "Cantidad", "Nro"}), (Rows{{"ADH-25", "2,00", std::to_string(first)},
                                                                          {"TOR-10", "10,00", std::to_string(first)},
                                                                          {"TOR-10", "3,00", std::to_string(second)}}));
  user.press("?ORDEN");
  EXPECT_EQ(user.answer(), "Debe marcar algún Items.");
  user.click("?DETALLE", 1);
  user.press("?MARCAR");
  // Takes 4 of the 10 open. The two scans then add to this line, the first with the product, and
  // bring it to 6.
  user.type("?GLO:CANTIDAD", "4");
  user.press("?OK");
  // Units scanned go to the first line of their product that has room for them.
  user.press("?CODBARRAS");
  for (int unit = 0; unit < 2; ++unit) user.scan("TOR-10");
  user.press("Aceptar");
  EXPECT_EQ(user.rows("?DETALLE", {"Producto", "Cantidad"}),
            (Rows{{"ADH-25", "2,00"}, {"TOR-10", "6,00"}, {"TOR-10", "3,00"}}));
  user.press("?ORDEN");
  EXPECT_EQ(user.title(), "Orden de Facturación");
  // Only the marked line goes to the form; the others were shown in the window with what they have
  // open, but were not chosen.
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod.", "Cantidad"}), (Rows{{"TOR-10", "6,0000"}}));
  const int billing = save();

  EXPECT_EQ(links_of(billing), (Rows{{std::to_string(first), "1", "1", "6.0000"}}));
  // The purchase order number is the number of the order the line came from. 6 at 100 are 600,00,
  // plus 126,00 VAT.
  EXPECT_EQ(header(billing, "cbte_nro_externo, imp_gravado, imp_iva, imp_total"),
            (Texts{std::to_string(first), "600.00", "126.00", "726.00"}));
  // The first order keeps 4 TOR-10 and both ADH-25 open, and the second was not touched, although
  // it was tagged.
  EXPECT_EQ(states({first, second, other_customer}), "4 1 1");
  EXPECT_EQ(context().handover.evento, suite::e_Ninguno);
  // The list stays for the next, untagged, as after a billing order of whole orders.
  EXPECT_THAT(user.title(), ::testing::StartsWith("Generación de Ordenes de Facturación -Pedidos"));
  EXPECT_EQ(listed(), concat(first, " ", second, " ", other_customer));
  EXPECT_TRUE(suite::tagged_vouchers(context()).empty());
}

// The header is the order's of the first item marked, whose number is the purchase order and whose delivery branch
// it takes; the observation holds only the items' order numbers, whatever the other orders say, and the order number
// field stays as the header was primed.
TEST_F(BillingOrders, ChosenItemsTakeTheHeaderOfTheFirstMarkedItemsOrderOnly) {
  db.set_parameter("Acumula_Pedi_Obse", 1);
  db.execute("insert into clientes_suc (id_cliente, nro, descripcion) values (2, 7, 'Depósito')");
  db.execute("insert into clientes_suc (id_cliente, nro, descripcion) values (2, 8, 'Obra')");
  const int first = ordered({{"TOR-10", 1, 100}});
  const int second = ordered({{"ADH-25", 1, 200}});
  // Each order gets its own external number, branch, observation and order number, so that the
  // saved header shows which of them a value came from.
  for (const auto& [order, external, branch] : {std::tuple{first, "OC-1", 7}, {second, "OC-2", 8}}) {
    db.execute(
        "update cbtes set observacion = ?, cbte_nro_externo = ?, suc_destina = ?, pedido_nro = ?"
        " where id_trans = ?",
        concat("Obs. ", order), external, branch, concat("P-", order), order);
  }
  open("ORDENES_FACTURACION:GENERAR");
  tag({first, second});
  user.press("?SELECCIONAR");
  user.press("?MARCARTODOS");
  user.press("?ORDEN");
  // The external number stored is the first order's own number, not its "OC-1". An order number
  // that is null reads as empty text here, so that it can be compared.
  EXPECT_EQ(header(save(), "cbte_nro_externo, observacion, suc_destina, coalesce(pedido_nro, '')"),
            (Texts{std::to_string(first), concat("/", first, "/", second), "7", ""}));
}

// Chosen items go where their order goes, as a billing order of whole orders does, and the list stays for the next
// both ways.
TEST_F(BillingOrders, ChosenItemsGoWhereTheirOrderGoes) {
  db.execute("insert into clientes_suc (id_cliente, nro, descripcion, direccion) values (2, 2, 'Obra', 'Ruta 9 km 3')");
  for (const bool chosen : {true, false}) {
    // Each pass needs a new order, because the first one is used up by its billing order.
    const int id = ordered({{"TOR-10", 80, 200}});
    db.execute(
        "update cbtes set destinatario = 'Obra del Puerto', suc_destina = 2, id_centro_costo = 'COM',"
        " dir_entrega = 'Ruta 9 km 3', persona_recibe = 'Capataz' where id_trans = ?",
        id);
    open("ORDENES_FACTURACION:GENERAR");
    tag({id});
    if (chosen) {
      user.press("?SELECCIONAR");
      user.press("?MARCARTODOS");
      user.press("?ORDEN");
    } else {
      user.press("?GENERAR");
    }
    // Stops the test here if the form did not open, since the steps after it would press buttons
    // in another window.
    ASSERT_EQ(user.title(), "Orden de Facturación") << chosen;
    EXPECT_EQ(header(save(), "destinatario, suc_destina, id_centro_costo, dir_entrega, persona_recibe"),
              (Texts{"Obra del Puerto", "2", "COM", "Ruta 9 km 3", "Capataz"}))
        << chosen;
    EXPECT_THAT(user.title(), ::testing::StartsWith("Generación de Ordenes de Facturación -Pedidos")) << chosen;
    EXPECT_TRUE(suite::tagged_vouchers(context()).empty()) << chosen;
    user.press("?CLOSE");
  }
}

// The items keep the order of the tagged orders, each order's by product, so that a billing order held to its most
// lines takes those of the first order.
TEST_F(BillingOrders, ChosenItemsKeepTheirOrdersOrderUpToTheMostLines) {
  // The maximum number of lines set for the voucher type holds only with this parameter on.
  db.set_parameter("Limitar_items_fac", 1);
  db.execute("update cbtes_tipos set cant_max_lineas = 2 where id_tipo_cbte = 'OFA'");
  const int first = ordered({{"TOR-10", 1, 100}, {"MOT-05", 1, 100}});
  const int second = ordered({{"ADH-25", 1, 200}});
  open("ORDENES_FACTURACION:GENERAR");
  tag({first, second});
  user.press("?SELECCIONAR");
  // MOT-05 was entered after TOR-10 but comes first by product. ADH-25 comes last although it
  // sorts before both, because its order was tagged second.
  EXPECT_EQ(user.rows("?DETALLE", {"Producto", "Nro"}),
            (Rows{{"MOT-05", concat(first)}, {"TOR-10", concat(first)}, {"ADH-25", concat(second)}}));
  user.press("?MARCARTODOS");
  user.press("?ORDEN");
  EXPECT_EQ(user.answer(), "Ha llegado al límite máximo de lineas en el comprobante.");
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod."}), (Rows{{"MOT-05"}, {"TOR-10"}}));
  const int billing = save();
  // The first line of the billing order is the second of the order, so the link has to carry both
  // line numbers.
  EXPECT_EQ(links_of(billing), (Rows{{concat(first), "1", "2", "1.0000"}, {concat(first), "2", "1", "1.0000"}}));
  // The second order gave nothing and stays pending, ready for another billing order.
  EXPECT_EQ(states({first, second}), "2 1");
}

// Each chosen item is cut to the stock before it counts against the type's most lines (2): MOT-05, of which there is
// none, gives no line and takes no place, so that TOR-10, cut from 5 to the 3 in stock at 12,345 (37,04, 7,78 and
// 44,82), and 2 of MAN-01 at 7,13 (14,26, 2,99 and 17,25) both go in, and nothing is left out to be told of.
TEST_F(BillingOrders, AChosenItemWithoutStockTakesNoPlaceUnderTheMostLines) {
  db.set_parameter("Limitar_items_fac", 1);
  db.set_parameter("Ord_Fac_Val_Stk", 1);
  db.execute("update cbtes_tipos set cant_max_lineas = 2 where id_tipo_cbte = 'OFA'");
  db.execute("update productos set id_iva = '21' where id_producto = 'MAN-01'");
  store({.id_tipo_cbte = "DEV"}, {{"TOR-10", 3, 0}, {"MAN-01", 100, 0}});
  const int id =
      ordered({{"MOT-05", 2, 1000}, {"TOR-10", 5, *Decimal::parse("12.345")}, {"MAN-01", 2, *Decimal::parse("7.13")}});
  // Names the chosen lines by order, line number and quantity, as the selection window would hand
  // them over.
  const sales::SelectedLines chosen_lines{chosen(id, 1, 2), chosen(id, 2, 5), chosen(id, 3, 2)};
  // Opens the form without the selection window, by setting what that window would leave in the
  // context: the chosen lines, the start of the header, the request to insert and the event. All
  // of it must be in place before the call.
  start([=](suite::Context& context) {
    context.state<sales::GqDetalle>() = {chosen_lines};
    context.record<Cbtes>() = {.id_cliente = 2, .id_iva = "1", .id_lista = 1, .cbte_nro_externo = concat(id)};
    context.request = suite::InsertRecord;
    context.handover.evento = suite::e_Items_Seleccionados;
    context.call("ORDENES_FACTURA:FICHA");
  });
  // save() is an argument of the query, so the form is saved before the rows are read. MOT-05 is
  // missing from them because its quantity came down to zero.
  EXPECT_EQ(db.rows("select id_producto, cantidad, imp_gravado, imp_iva, imp_final from cbtes_items"
                    " where id_trans = ? order by item",
                    save()),
            (Rows{{"TOR-10", "3.0000", "37.04", "7.78", "44.82"}, {"MAN-01", "2.0000", "14.26", "2.99", "17.25"}}));
}

// Items left out at the type's most lines are not left out unseen, whether or not the type asks for its lines.
TEST_F(BillingOrders, ItemsBeyondTheMostLinesAreToldOf) {
  db.set_parameter("Limitar_items_fac", 1);
  db.execute("update cbtes_tipos set cant_max_lineas = 2, flag_items_req = 0 where id_tipo_cbte = 'OFA'");
  const int first = ordered({{"TOR-10", 1, 100}, {"MOT-05", 1, 100}, {"ADH-25", 1, 200}});
  open("ORDENES_FACTURACION:GENERAR");
  tag({first});
  user.press("?SELECCIONAR");
  user.press("?MARCARTODOS");
  // The beeps are counted before the press, so that the check finds exactly one new warning.
  const int beeps = user.screen.beeps();
  user.press("?ORDEN");
  EXPECT_EQ(user.answer(), "Ha llegado al límite máximo de lineas en el comprobante.");
  EXPECT_EQ(user.screen.beeps(), beeps + 1);
  // By product the order is ADH-25, MOT-05, TOR-10, so the last is the one left out.
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod."}), (Rows{{"ADH-25"}, {"MOT-05"}}));
}

// A line's VAT comes from its net as stored. The header adds up its lines' VAT by rate, so that two lines of 0,11
// make 0,22 where 21 % of their 1,00 would be 0,21; it counts a line of a rate that it does not have as non-taxed,
// without its VAT, and one of rate 0 as exempt.
TEST_F(BillingOrders, ALinesVatFollowsItsStoredNetAndTheHeaderAddsUpTheLinesVatByRate) {
  const int id = ordered({{"TOR-10", 10, *Decimal::parse("1250.40")},
                          {"TOR-10", 1, *Decimal::parse("0.50")},
                          {"TOR-10", 1, *Decimal::parse("0.50")},
                          {"ADH-25", 2, 200},
                          {"MAN-01", 4, 50}});
  db.execute("update cbtes_items set bonif = 4 where id_trans = ? and item = 1", id);
  // No VAT field of the header stands for a rate of 5 %, so this line goes to the non-taxed
  // amount; the next one, at 0 %, goes to the exempt.
  db.execute("update cbtes_items set porc_iva = 5 where id_trans = ? and item = 4", id);
  db.execute("update cbtes_items set porc_iva = 0 where id_trans = ? and item = 5", id);
  open("ORDENES_FACTURACION:GENERAR");
  tag({id});
  user.press("?GENERAR");
  user.edit_cell("?CHILDLIST", 0, "Cantidad", "6");
  const int billing = save();

  // 6 at 1250.40 less 4 % are 7202.304, stored as 7202.30. VAT on that is 1512.483, stored as
  // 1512.48, and the total adds the two stored amounts.
  EXPECT_EQ(db.rows("select precio_grav, imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ?"
                    " and item in (1, 2) order by item",
                    billing),
            (Rows{{"1200.38400", "7202.30", "1512.48", "8714.78"}, {"0.50000", "0.50", "0.11", "0.61"}}));
  // The taxed net is 7202.30 and twice 0.50. With VAT of 1512.70, the 400 non-taxed and the 200
  // exempt, the total is 9316.00, so the header agrees with its own parts.
  EXPECT_EQ(
      header(billing, "imp_gravado, imp_iva, imp_gravado2, imp_iva2, imp_nogravado, imp_exento, cantidad, imp_total"),
      (Texts{"7203.30", "1512.70", "0.00", "0.00", "400.00", "200.00", "14.0000", "9316.00"}));
}

// Every form that takes order lines chosen in a selection window works their VAT from their net as stored: 3 x 12,345
// is 37,04 net, 7,78 VAT and 44,82 in all, where the whole net 37,035 would give 44,81. The billing order takes its
// product's rate of today, a delivery note and an order the rate of the line chosen; a line cut to the stock is
// worked out the same way.
TEST_F(BillingOrders, AChosenLinesVatFollowsItsStoredNetOnEveryFormThatTakesIt) {
  // The orders' lines go at 21 %; MOT-05 is at 10,5 % today. Of MAN-01, here at 21 %, there are 3 in stock.
  db.execute("update productos set id_iva = '21' where id_producto = 'MAN-01'");
  db.set_parameter("Ord_Fac_Val_Stk", 1);
  store({.id_tipo_cbte = "DEV"}, {{"TOR-10", 100, 0}, {"MOT-05", 100, 0}, {"MAN-01", 3, 0}});
  // Each case gives the first product and the quantity chosen; MOT-05 is always the second line.
  // Of MAN-01, 5 are chosen but 3 are in stock, so it must come to the same amounts as 3 of
  // TOR-10.
  const struct {
    const char* form;
    suite::CallingEvent evento;
    const char* product;
    int chosen;
    Rows lines;
  } cases[] = {
      {"ORDENES_FACTURA:FICHA",
       suite::e_Items_Seleccionados,
       "TOR-10",
       3,
       {{"21.00", "37.04", "7.78", "44.82"}, {"10.50", "100.00", "10.50", "110.50"}}},
      {"ORDENES_FACTURA:FICHA",
       suite::e_Items_Seleccionados,
       "MAN-01",
       5,
       {{"21.00", "37.04", "7.78", "44.82"}, {"10.50", "100.00", "10.50", "110.50"}}},
      {"REMITOS:FICHA",
       suite::e_Items_Seleccionados,
       "TOR-10",
       3,
       {{"21.00", "37.04", "7.78", "44.82"}, {"21.00", "100.00", "21.00", "121.00"}}},
      {"PEDIDOS:FICHA",
       suite::e_Presup_Pedido,
       "TOR-10",
       3,
       {{"21.00", "37.04", "7.78", "44.82"}, {"21.00", "100.00", "21.00", "121.00"}}},
  };
  // Each case stores a new order at 12.345 and opens its form directly with the chosen lines and
  // the event that form expects.
  for (const auto& [form, evento, product, quantity, lines] : cases) {
    const int id = ordered({{product, quantity, *Decimal::parse("12.345")}, {"MOT-05", 1, 100}});
    const sales::SelectedLines chosen_lines{chosen(id, 1, quantity), chosen(id, 2, 1)};
    start([=, name = std::string(form), evento = evento](suite::Context& context) {
      context.state<sales::GqDetalle>() = {chosen_lines};
      context.record<Cbtes>() = {.id_cliente = 2, .id_iva = "1", .id_lista = 1, .cbte_nro_externo = concat(id)};
      context.request = suite::InsertRecord;
      context.handover.evento = evento;
      context.call(name);
    });
    EXPECT_EQ(db.rows("select porc_iva, imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ?"
                      " order by item",
                      save()),
              lines)
        << form << " " << product;
  }
}

// The lines keep their orders' prices and discounts: only quantities, packages, lots and dates are typed.
TEST_F(BillingOrders, TheOrdersPricesAreNotTypedOver) {
  const int id = ordered({{"TOR-10", 2, 100}});
  open("ORDENES_FACTURACION:GENERAR");
  tag({id});
  user.press("?GENERAR");
  for (const char* heading : {"Precio", "Bonif", "Imp. Final"}) {
    // A column that is not open for typing makes the cell edit throw. The quantity below can be
    // edited in the same line, so it is the column that is closed and not the form.
    EXPECT_ANY_THROW(user.edit_cell("?CHILDLIST", 0, heading, "50")) << heading;
  }
  user.edit_cell("?CHILDLIST", 0, "Cantidad", "1");
  EXPECT_EQ(db.rows("select precio, bonif, imp_gravado from cbtes_items where id_trans = ?", save()),
            (Rows{{"100.00000", "0.00", "100.00"}}));
}

// Under a VAT category that charges none every line is exempt; the header's bonification discounts it.
TEST_F(BillingOrders, UnderACategoryWithoutVatEveryLineIsExemptAndTheBonificationDiscountsIt) {
  db.execute("update clientes set id_iva = 'EXP' where id_cliente = 3");
  const int id = ordered({{"TOR-10", 3, 100}, {"ADH-25", 1, 200}}, 3);
  db.execute("update cbtes set id_iva = 'EXP', porc_bonificacion = 10 where id_trans = ?", id);
  // This rate must have no effect: the category of the header decides before the rate of the line.
  db.execute("update cbtes_items set porc_iva = 5 where id_trans = ? and item = 2", id);
  open("ORDENES_FACTURACION:GENERAR");
  tag({id});
  user.press("?GENERAR");
  user.edit_cell("?CHILDLIST", 0, "Cantidad", "2");
  const int billing = save();

  // The lines keep their net before the bonification, 200 each after the first is cut to 2. The
  // header alone takes off the 10 %: 400 less 40 leaves 360 exempt.
  EXPECT_EQ(db.rows("select imp_gravado, imp_iva from cbtes_items where id_trans = ? order by item", billing),
            (Rows{{"200.00", "0.00"}, {"200.00", "0.00"}}));
  EXPECT_EQ(header(billing, "imp_gravado, imp_iva, imp_nogravado, imp_exento, imp_bonificacion, imp_total"),
            (Texts{"0.00", "0.00", "0.00", "360.00", "40.00", "360.00"}));
}

// For a customer whose category carries no VAT, chosen items are rated as tagged orders are, at 0 %: 3 x 12,345 is
// 37,04 and 1 MOT-05 100,00, under an exempt header of 137,04 that is what its lines come to.
TEST_F(BillingOrders, ChosenItemsForACustomerWhoseCategoryCarriesNoVatAreRatedAtNone) {
  db.execute("update clientes set id_iva = 'EXP' where id_cliente = 3");
  store({.id_tipo_cbte = "DEV"}, {{"TOR-10", 100, 0}, {"MOT-05", 100, 0}});
  const int id = ordered({{"TOR-10", 3, *Decimal::parse("12.345")}, {"MOT-05", 1, 100}}, 3);
  db.execute("update cbtes set id_iva = 'EXP' where id_trans = ?", id);
  const sales::SelectedLines chosen_lines{chosen(id, 1, 3), chosen(id, 2, 1)};
  start([=](suite::Context& context) {
    context.state<sales::GqDetalle>() = {chosen_lines};
    // The header handed over carries the category without VAT, which the form must put before the
    // rates of the products.
    context.record<Cbtes>() = {.id_cliente = 3, .id_iva = "EXP", .id_lista = 1, .cbte_nro_externo = concat(id)};
    context.request = suite::InsertRecord;
    context.handover.evento = suite::e_Items_Seleccionados;
    context.call("ORDENES_FACTURA:FICHA");
  });
  const int billing = save();
  EXPECT_EQ(
      db.rows("select porc_iva, imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ? order by item",
              billing),
      (Rows{{"0.00", "37.04", "0.00", "37.04"}, {"0.00", "100.00", "0.00", "100.00"}}));
  EXPECT_EQ(header(billing, "imp_gravado, imp_gravado2, imp_iva, imp_iva2, imp_exento, imp_total"),
            (Texts{"0.00", "0.00", "0.00", "0.00", "137.04", "137.04"}));
}

// Units scanned raise their product's line, up to what its order has open.
TEST_F(BillingOrders, ScannedUnitsRaiseTheirLineUpToWhatTheOrderHasOpen) {
  const int id = ordered({{"TOR-10", 5, 100}});
  open("ORDENES_FACTURACION:GENERAR");
  tag({id});
  user.press("?GENERAR");
  // Lowering the line to 2 of the 5 ordered leaves room for exactly three scans. The fourth is
  // refused and does not count.
  user.edit_cell("?CHILDLIST", 0, "Cantidad", "2");
  user.press("?INGRESARLECTOR");
  for (int unit = 0; unit < 3; ++unit) user.scan("TOR-10");
  user.scan("TOR-10");
  EXPECT_EQ(user.answer(), "Atención: el producto: TOR-10 supera la cantidad pedida. Reingréselo.");
  // A product that is in none of the lines is refused with a message of its own, and adds no line.
  user.scan("MAN-01");
  EXPECT_EQ(user.answer(), "Atención: Código de barra : MAN-01 no corresponde a la orden. Reingréselo.");
  user.press("Aceptar");
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod.", "Cantidad"}), (Rows{{"TOR-10", "5,0000"}}));
  const int billing = save();

  // The amounts must follow the scanned quantity: 5 at 100 are 500,00 and 605,00 with VAT, not the
  // amounts of the 2 typed before.
  EXPECT_EQ(
      db.rows("select cantidad, cantidad_saldo, imp_gravado, imp_final from cbtes_items where id_trans = ?", billing),
      (Rows{{"5.0000", "5.0000", "500.00", "605.00"}}));
  EXPECT_EQ(links_of(billing), (Rows{{std::to_string(id), "1", "1", "5.0000"}}));
  EXPECT_EQ(open_of(id), "0.0000");
  EXPECT_EQ(header(billing, "imp_gravado, imp_total"), (Texts{"500.00", "605.00"}));
}

// A new billing order shows the transaction id it is likely to take; its save takes the id afresh.
TEST_F(BillingOrders, ANewBillingOrderShowsTheNextTransactionId) {
  const int id = ordered({{"TOR-10", 2, 100}});
  // Read after the order is stored, because the order takes a transaction id too. Nothing else
  // takes one before the save, so here the id shown is also the one stored.
  const int next = db.sql.value<int>("select max(id_trans) from transacciones") + 1;
  open("ORDENES_FACTURACION:GENERAR");
  tag({id});
  user.press("?GENERAR");
  EXPECT_EQ(user.shown("?CBT:ID_TRANS"), std::to_string(next));
  EXPECT_EQ(save(), next);
  open("ORDENES_FACTURACION");
  user.select_row(orders, std::to_string(next));
  user.press("?VER");
  EXPECT_EQ(user.shown("?CBT:ID_TRANS"), std::to_string(next));
}

}  // namespace
}  // namespace zelvor::testing
