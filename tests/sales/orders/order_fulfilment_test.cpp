/*
 * Drives the order-fulfilment screen as a clerk would and checks the messages and rows on screen
 * as well as the states, open quantities and links left in the database. Most tests store orders,
 * open PEDIDOS:FACTURAR and tag some of them. From there a delivery note or an invoice is made
 * either from the whole tagged orders or from lines chosen in the item selection, where a quantity
 * is set per line. Saving that voucher is what moves the orders' states, so those checks come
 * after the save. The last tests put a recorder in place of the delivery-note form, to see exactly
 * what the selection passes on.
 */
#include "sales/orders/order_fulfilment.h"

#include <map>

#include "orders_test.h"
#include "runtime/picture.h"
#include "sales/delivery_notes/exports.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "suite/data/tags.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_items.h"

namespace zelvor::testing {
namespace {

constexpr const char* clearing = "Desea limpiar los cbtes. seleccionados?";
constexpr const char* items = "?DETALLE";

class OrderFulfilment : public OrdersTest {
 protected:
  // Passing false keeps the delivery-note module out of the catalogue, which leaves a derived
  // fixture free to register a REMITOS:FICHA of its own.
  explicit OrderFulfilment(bool with_notes = true) {
    if (with_notes) sales::export_delivery_notes(catalogue);
  }

  int ordered(const std::vector<Goods>& goods, int id_cliente = 2) {
    const int id = order(goods);
    // The order's printed number is made equal to its id_trans, so a test can compare pedido_nro
    // or an external number directly with the id returned here.
    db.execute("update cbtes set id_cliente = ?, comprobante_nro = ? where id_trans = ?", id_cliente, id, id);
    return id;
  }
  // The orders screen must already be open and list these ids, since the button acts on the
  // highlighted row and so needs a highlight before each press.
  void tag(const std::vector<int>& ids) {
    for (const int id : ids) {
      highlight(orders, id);
      user.press("?TAGONE");
    }
  }
  // Leaves the form without saving, and answers whether to clear the tags.
  // The voucher was made from the marked orders and is not stored: leaving it asks first.
  std::string cancel_form(std::string_view clear) {
    // Two questions follow in a fixed order: whether to save, answered No here, then whether to
    // clear the tags. The text of the second is returned for the caller to compare with the
    // expected one.
    user.press("?CANCEL");
    EXPECT_EQ(user.answer("&No"), "¿Desea guardar los cambios antes de salir?");
    return user.answer(clear);
  }
  // Marks the line of the item list, taking that quantity.
  void take(int row, std::string_view quantity) {
    // Rows count from 0 in the order shown, which is not the order in which the lines were stored.
    // A refused quantity leaves the quantity window open, and the caller has to cancel it.
    user.click(items, row);
    user.press("?BUTTON3");
    user.type("?GLO:CANTIDAD", quantity);
    user.press("?OK");
  }
};

TEST_F(OrderFulfilment, ListsOnlyOpenOrdersOfTheOrderClass) {
  // Gives type OFA the compromete_pedido flag, so the order of that type stored below shows that
  // the flag alone does not bring a voucher into the list.
  db.execute("update cbtes_tipos set compromete_pedido = 1 where id_tipo_cbte = 'OFA'");
  const int pending = ordered({{"TOR-10", 1, 100}});
  const int partly = ordered({{"TOR-10", 1, 100}});
  db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", suite::Est_Cbte_Parcial, partly);
  // One order for each state that must stay out of the list; only the pending and the partly
  // fulfilled order remain.
  for (const int state :
       {suite::Est_Cbte_Cumplido, suite::Est_Cbte_Anulado, suite::Est_Cbte_Pend_Aprob, suite::Est_Cbte_Suspendido}) {
    const int other = ordered({{"TOR-10", 1, 100}});
    db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", state, other);
  }
  const int billing = ordered({{"TOR-10", 1, 100}});
  db.execute("update cbtes set id_tipo_cbte = 'OFA' where id_trans = ?", billing);
  open("PEDIDOS:FACTURAR");
  EXPECT_EQ(user.title(), "Generación de Remitos - Facturación de Pedidos ");
  EXPECT_EQ(listed(), std::to_string(pending) + " " + std::to_string(partly));

  // Until a date is applied, the tab by delivery date lists only the orders without one.
  db.execute("update cbtes set fecha_estimada = ? where id_trans = ?", today() + 3, pending);
  user.tab("&7) F. Entrega");
  EXPECT_EQ(listed(), std::to_string(partly));
  // The date applied is the pending order's own. That order comes back, and the one without a date
  // stays listed beside it.
  user.type("?LOC:FECHA_ENTREGA", show(today() + 3, "d6"));
  user.press("?APLICARFILTRO");
  EXPECT_EQ(listed(), std::to_string(pending) + " " + std::to_string(partly));
}

TEST_F(OrderFulfilment, TaggedOrdersMakeOneDeliveryNoteAndTakeTheStateOfTheirLines) {
  const int whole = ordered({{"TOR-10", 2, 100}});
  const int part = ordered({{"TOR-10", 3, 100}, {"ADH-25", 1, 200}});
  const int untagged = ordered({{"TOR-10", 1, 100}});
  open("PEDIDOS:FACTURAR");
  // Nothing is tagged yet, so the button only answers with a message and opens no form.
  user.press("?REMITO");
  EXPECT_EQ(user.answer(), "Debe marcar algún pedido.");
  tag({whole, part});
  user.press("?REMITO");
  EXPECT_EQ(user.title(), "Remito");
  // The note holds the lines of both orders. ADH-25 occurs in the second alone, so lowering it
  // from 1 to 0,5 leaves just that order partly open.
  user.select_row("?CHILDLIST", "ADH-25");
  user.press("?CAMBIARITEM");
  user.type("?CBTI:CANTIDAD", "0,5");
  user.press("?OK");
  save();

  // State 2 is an order with nothing left open, 4 one partly drawn on and 1 one not drawn on. The
  // second order delivered its 3 TOR-10 but 0.5 of 1 ADH-25, hence 4 and open quantities of 0 and
  // 0.5.
  EXPECT_EQ(states({whole, part, untagged}), "2 4 1");
  EXPECT_EQ(open_of(part), "0.0000 0.5000");
  EXPECT_EQ(listed(), std::to_string(part) + " " + std::to_string(untagged));
  // Saving the voucher uses up the tags, so the next one does not start from the same orders.
  EXPECT_TRUE(suite::tagged_vouchers(context()).empty());
}

TEST_F(OrderFulfilment, AnOrderThatNoVoucherDrewOnKeepsItsStateAfterANote) {
  const int untouched = ordered({{"TOR-10", 2, 100}});
  const int drawn = ordered({{"TOR-10", 2, 100}, {"ADH-25", 1, 200}});
  const int note = store({.id_tipo_cbte = "REM"}, {{"TOR-10", 2, 100}});
  // The link and the open quantity are written by hand because no form saves this note. Both are
  // needed for a consistent order: the link says that 2 were drawn from item 1, and the update
  // below brings its balance to 0.
  db.sql.insert(CbtesAplica{.id_trans = drawn, .item = 1, .id_trans_d = note, .item_d = 1, .cantidad = 2});
  db.execute("update cbtes_items set cantidad_saldo = 0 where id_trans = ? and item = 1", drawn);
  start([=](suite::Context& context) { sales::set_fulfilled_states(context, {untouched, drawn}, false); });
  // Both orders are passed to the call, but the one without a link stays at 1. The other has item
  // 1 used up and item 2 still open, which makes it 4.
  EXPECT_EQ(states({untouched, drawn}), "1 4");
}

TEST_F(OrderFulfilment, AnInvoiceOfTaggedOrdersMaySuspendAnOrderLeftOpen) {
  // With this parameter on, saving asks which state to give an order that is left with open
  // quantities.
  db.set_parameter("Elegir_Est_Ped_Pend", 1);
  const int whole = ordered({{"TOR-10", 2, 100}});
  const int part = ordered({{"TOR-10", 3, 100}});
  open("PEDIDOS:FACTURAR");
  tag({whole, part});
  user.press("?FACTURAR");
  user.pick("FAA");
  // Row 1 is the second order's line: 1 of its 3 is invoiced and 2 stay open, so the question
  // concerns that order and not the first.
  user.edit_cell("?ITEMS", 1, "Cantidad", "1");
  user.press("?OK");
  EXPECT_EQ(user.answer("SUSPENDIDO"), "Seleccione el Estado del Pedido en que lo desea guardar?");

  EXPECT_EQ(states({whole, part}), "2 " + std::to_string(suite::Est_Cbte_Suspendido));
  // The first order is fulfilled and the second suspended, and neither state is listed.
  EXPECT_EQ(listed(), "");
}

TEST_F(OrderFulfilment, ACancelledFormChangesNoOrderAndMayKeepTheTags) {
  const int first = ordered({{"TOR-10", 2, 100}});
  open("PEDIDOS:FACTURAR");
  tag({first});
  user.press("?FACTURAR");
  user.pick("FAA");
  EXPECT_EQ(cancel_form("&No"), clearing);
  EXPECT_EQ(suite::tagged_vouchers(context()).size(), 1);
  // Works without tagging again because the first cancel kept the tag; otherwise the button would
  // answer that no order is marked.
  user.press("?REMITO");
  EXPECT_EQ(cancel_form("&Si"), clearing);
  EXPECT_TRUE(suite::tagged_vouchers(context()).empty());
  EXPECT_EQ(states({first}), "1");
}

TEST_F(OrderFulfilment, ChosenLinesOfTwoOrdersAreInvoicedAndTheListShowsWhatIsLeft) {
  // With this parameter at 0, asking for 12 of an order line of 10 brings a warning, and the line
  // keeps 10.
  db.set_parameter("Super_Cant_Pedi", 0);
  // The one colour added is AZ while ADH-25 is pointed at ZZ, so a lookup of that product's colour
  // finds no row.
  db.execute("insert into tab_colores values ('AZ', 'Azul')");
  db.execute("update productos set id_color = 'ZZ' where id_producto = 'ADH-25'");
  const int first = ordered({{"TOR-10", 10, 100}, {"ADH-25", 2, 200}});
  // Three decimals show that the list only rounds for display: the row reads 0,13, yet the
  // quantity typed, stored and settled is 0.125.
  const int second = ordered({{"TOR-10", *Decimal::parse("0.125"), 100}});
  const int other_customer = ordered({{"TOR-10", 1, 100}}, 3);
  open("PEDIDOS:FACTURAR");
  tag({first, second, other_customer});
  user.press("?FACTURAR:2");
  EXPECT_EQ(user.title(), "Selección de Items a Remitir / Facturar");
  // A product whose colour has no row is offered all the same; the other customer's order is not.
  EXPECT_EQ(user.rows(items, {"Producto", "Cantidad", "Trans.Orig"}),
            (Rows{{"ADH-25", "2,00", std::to_string(first)},
                  {"TOR-10", "10,00", std::to_string(first)},
                  {"TOR-10", "0,13", std::to_string(second)}}));
  user.press("?FACTURAR");
  EXPECT_EQ(user.answer(), "Debe marcar algún Items.");
  take(1, "0");
  EXPECT_EQ(user.answer(), "La cantidad debe ser mayor que cero.");
  user.press("?CANCEL");
  take(1, "12");
  EXPECT_EQ(user.answer(), "Atención: esta facturando una cantidad mayor a la del Pedido");
  EXPECT_EQ(user.rows(items, {"Cantidad"})[1], (Texts{"10,00"}));
  // The line is still marked from the attempt with 12. Pressing the button on it again releases
  // it, so that take can mark it anew with 4.
  user.click(items, 1);
  user.press("?BUTTON3");
  take(1, "4");
  take(2, "0,125");
  user.press("?FACTURAR");
  user.pick("FAA");
  const int invoice = save();

  EXPECT_EQ(
      db.rows("select id_trans, item, cantidad from cbtes_aplica where id_trans_d = ? order by id_trans", invoice),
      (Rows{{std::to_string(first), "1", "4.0000"}, {std::to_string(second), "1", "0.1250"}}));
  // The first order gave 4 of 10 and none of its ADH-25, so it is partly open; the second gave its
  // whole 0.125; the third belongs to another customer and was not touched.
  EXPECT_EQ(states({first, second, other_customer}), "4 2 1");
  EXPECT_EQ(listed(), concat(first, " ", other_customer));
}

TEST_F(OrderFulfilment, ChosenLinesOfTwoOrdersAreDeliveredAndTheOrdersFollowTheirLines) {
  const int first = ordered({{"TOR-10", 10, 100}, {"ADH-25", 2, 200}});
  const int second = ordered({{"TOR-10", 3, 100}});
  open("PEDIDOS:FACTURAR");
  tag({first, second});
  user.press("?FACTURAR:2");
  // The rows are sorted by product: row 0 is ADH-25, item 2 of the first order, and row 2 is the
  // second order's TOR-10. The links checked below therefore name items 2 and 1.
  take(0, "2");
  take(2, "3");
  user.press("?FACTURAR:2");
  EXPECT_EQ(user.title(), "Remito");
  const int note = save();

  EXPECT_EQ(db.rows("select id_trans, item, cantidad from cbtes_aplica where id_trans_d = ? order by id_trans", note),
            (Rows{{std::to_string(first), "2", "2.0000"}, {std::to_string(second), "1", "3.0000"}}));
  EXPECT_EQ(open_of(first), "10.0000 0.0000");
  EXPECT_EQ(states({first, second}), "4 2");
  EXPECT_EQ(listed(), std::to_string(first));
}

// A voucher of chosen items goes where its order goes, as one of the whole order does, and the list stays open for
// the next: the recipient, the customer's branch, the cost centre, the delivery address, who receives and the order's
// numbers. An order without a purchase order gives a note without an external number, and an invoice its number.
TEST_F(OrderFulfilment, AVoucherOfChosenItemsTakesItsOrdersHeaderAsAVoucherOfTheWholeOrder) {
  db.execute("insert into clientes_suc (id_cliente, nro, descripcion, direccion) values (2, 2, 'Obra', 'Ruta 9 km 3')");
  // An absent external number is read as an empty text, so both ways of making the voucher can be
  // compared as plain texts.
  const std::string columns =
      "destinatario, suc_destina, id_centro_costo, dir_entrega, persona_recibe, pedido_nro,"
      " coalesce(cbte_nro_externo, '')";
  struct Case {
    const char* whole_button;
    const char* chosen_button;
    const char* title;
    const char* type;
    // An invoice is made out to the customer by name, wherever the goods went.
    const char* recipient;
  };
  for (const Case& voucher : {Case{"?REMITO", "?FACTURAR:2", "Remito", nullptr, "Obra del Puerto"},
                              Case{"?FACTURAR", "?FACTURAR", "Factura", "FAA", "Ferretería del Sur"}}) {
    std::map<bool, Texts> headers;
    for (const bool chosen : {true, false}) {
      // A new order for each pass, since the voucher saved in the pass before has drawn on its
      // own. Choosing takes 30 of the 80, the other way all of them.
      const int id = ordered({{"TOR-10", 80, 200}});
      db.execute(
          "update cbtes set destinatario = 'Obra del Puerto', suc_destina = 2, id_centro_costo = 'COM',"
          " dir_entrega = 'Ruta 9 km 3', persona_recibe = 'Capataz' where id_trans = ?",
          id);
      open("PEDIDOS:FACTURAR");
      tag({id});
      if (chosen) {
        user.press("?FACTURAR:2");
        take(0, "30");
        user.press(voucher.chosen_button);
      } else {
        user.press(voucher.whole_button);
      }
      // Only the invoice asks for a voucher type; a null type stands for the note, which opens its
      // form at once.
      if (voucher.type != nullptr) user.pick(voucher.type);
      ASSERT_THAT(user.title(), HasSubstr(voucher.title)) << chosen;
      const int saved = save();
      Texts header_of = header(saved, columns);
      EXPECT_EQ(Texts(header_of.begin(), header_of.begin() + 5),
                (Texts{voucher.recipient, "2", "COM", "Ruta 9 km 3", "Capataz"}))
          << voucher.title << " " << chosen;
      EXPECT_EQ(header_of[5], std::to_string(id)) << voucher.title << " " << chosen;
      // The numbers differ from one order to the next; what is compared is whether each is the order's own.
      for (std::string& field : header_of) {
        if (field == std::to_string(id)) field = "order";
      }
      headers[chosen] = header_of;
      EXPECT_EQ(user.title(), "Generación de Remitos - Facturación de Pedidos ") << chosen;
      user.press("?CLOSE");
    }
    // Equality alone would also hold if both ways lost the same field, so the values themselves
    // are checked inside the loop and the external number below.
    EXPECT_EQ(headers[true], headers[false]) << voucher.title;
    EXPECT_EQ(headers[true].back(), voucher.type == nullptr ? "" : "order") << voucher.title;
  }
}

// What the selection hands to the delivery-note form, which here keeps it and answers that it saved a note.
struct Handed {
  suite::CallingEvent evento;
  int id_cliente;
  Cbtes cbt;
  sales::SelectedLines lines;
};
// Kept outside the fixture because the form is registered as a plain function pointer, whose
// lambda can capture nothing. The fixture's constructor empties it, so a test cannot pass on what
// an earlier one left.
std::optional<Handed> handed;

class SelectionHandOver : public OrderFulfilment {
 protected:
  SelectionHandOver() : OrderFulfilment(false) {
    handed.reset();
    catalogue.add(
        "REMITOS:FICHA", +[](suite::Context& context) {
          // Copied while the form is being called: the event is back to e_Ninguno once the
          // selection has returned. The values follow the field order of Handed.
          handed = {context.handover.evento, context.handover.id_cliente, context.record<Cbtes>(),
                    context.state<sales::GqDetalle>()};
          // An id together with a completed request is how the caller learns that a note was
          // saved; no voucher is stored under 999.
          context.record<Cbtes>().id_trans = 999;
          context.response = suite::RequestCompleted;
        });
  }
};

TEST_F(SelectionHandOver, EachScannedSerialTakesALineOfItsOwn) {
  db.set_parameter("Pedir_Nro_Serie", 1);
  db.execute("update productos set flag_trazable = 1 where id_producto = 'MOT-05'");
  const int id = ordered({{"MOT-05", 2, 900}, {"TOR-10", 5, 100}});
  open("PEDIDOS:FACTURAR");
  tag({id});
  user.press("?FACTURAR:2");
  user.press("?BUTTON8");
  // For a traceable product the scans go in pairs, product code and then serial number. Two pairs
  // split the order's single line of 2 into two rows of 1, both still pointing at item 1. TOR-10
  // was not scanned and drops out of the list.
  for (const char* typed : {"MOT-05", "SN-1", "MOT-05", "SN-2"}) user.scan(typed);
  user.press("Aceptar");
  EXPECT_EQ(user.rows(items, {"Producto", "Serie", "Cantidad", "Item Orig"}),
            (Rows{{"MOT-05", "SN-1", "1,00", "1"}, {"MOT-05", "SN-2", "1,00", "1"}}));
}

TEST_F(SelectionHandOver, ScansAreAddedUpPerProductAndSpreadOverItsLines) {
  const int first = ordered({{"TOR-10", 2, 100}, {"ADH-25", 1, 200}});
  const int second = ordered({{"TOR-10", 2, 100}});
  // The second order alone gets packages and a lot of 23 characters, and the first alone a remark.
  // This shows which order each value handed over came from, and that the lot is not cut short.
  db.execute("update cbtes_items set bultos = 3, lote = 'L-0123456789-0123456789' where id_trans = ?", second);
  db.execute("update cbtes set observacion = 'Entregar por la tarde' where id_trans = ?", first);
  open("PEDIDOS:FACTURAR");
  tag({first, second});
  user.press("?FACTURAR:2");
  user.press("?BUTTON8");
  for (int unit = 0; unit < 3; ++unit) user.scan("TOR-10");
  user.press("Aceptar");
  // Three units are spread in order: the first order's line is filled with its 2, and the 1 left
  // over goes to the second order's line.
  EXPECT_EQ(user.rows(items, {"Producto", "Cantidad", "Trans.Orig"}),
            (Rows{{"TOR-10", "2,00", std::to_string(first)}, {"TOR-10", "1,00", std::to_string(second)}}));
  user.press("?FACTURAR:2");

  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->evento, suite::e_Items_Seleccionados);
  EXPECT_EQ(handed->id_cliente, 2);
  EXPECT_EQ(handed->cbt.observacion, "Entregar por la tarde");
  EXPECT_EQ(handed->cbt.cbte_nro_externo, std::to_string(first));
  ASSERT_EQ(handed->lines.size(), 2U);
  EXPECT_EQ(handed->lines[1].bultos, 3);
  EXPECT_EQ(handed->lines[1].lote, "L-0123456789-0123456789");
  // The net amount is worked out again for the 1 unit taken, not carried over from the 2 ordered,
  // whereas the packages stay at the line's 3.
  EXPECT_EQ(handed->lines[1].imp_gravado, handed->lines[1].precio_grav * 1);
  // The event is cleared after the call, so a form opened later is not taken for one called with
  // selected items.
  EXPECT_EQ(context().handover.evento, suite::e_Ninguno);
  EXPECT_EQ(user.title(), "Generación de Remitos - Facturación de Pedidos ");
}

}  // namespace
}  // namespace zelvor::testing
