#include "notes_test.h"

#include "runtime/concat.h"
#include "sales/delivery_notes/analysis_movements.h"
#include "sales/delivery_notes/delivery_note_form.h"
#include "suite/data/tags.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

class NoteForm : public NotesTest {
 protected:
  // A new note as the browse starts it, for Ferretería del Sur, whose code the clerk types rather than pick.
  void begin() {
    open_empty();
    user.type("?CBT:ID_CLIENTE", "2");
  }
  // The customer pick list with which a new note opens, left.
  void open_empty() {
    open("REMITOS");
    user.press("?INSERT");
    EXPECT_EQ(user.title(), "Elegir Cliente");
    user.press("?CANCEL");
  }

  // Opens the stored note, gives its first line that quantity and saves it.
  void change_quantity(int note, std::string_view quantity) {
    open("REMITOS:FICHA:PARAM", {concat(note)});
    user.press("?CAMBIARITEM");
    user.type("?CBTI:CANTIDAD", quantity);
    user.press("?OK");
    save();
  }
};

TEST_F(NoteForm, ANewNoteTakesTheCompanysTypeItsNumberAndDeliveredLines) {
  begin();
  EXPECT_EQ(user.shown("?CBT:ID_TIPO_CBTE"), "REM");
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Ferretería del Sur");
  add_line("TOR-10", 3);
  add_line("MAN-01", 2);
  user.type("?CBT:IMP_NOGRAVADO", "5000");
  const int id = save();

  EXPECT_EQ(db.rows("select id_tipo_cbte, id_cliente, id_estado_cbte, destinatario, id_dep_fisico, id_dep_logico,"
                    " remito_nro = comprobante_nro, comprobante_nro > 0 from cbtes where id_trans = ?",
                    id),
            (Rows{{"REM", "2", "1", "Ferretería del Sur", "CEN", "CEN", "1", "1"}}));
  EXPECT_EQ(db.rows("select item, id_producto, cantidad, cantidad_saldo, id_estado_cbte, flag_qa, imp_gravado"
                    " from cbtes_items where id_trans = ? order by item",
                    id),
            (Rows{{"1", "TOR-10", "3.0000", "3.0000", "2", "A", "300.00"},
                  {"2", "MAN-01", "2.0000", "2.0000", "2", "A", "100.00"}}));
  // The declared value is the clerk's; the rest follows the lines.
  EXPECT_EQ(header(id, "imp_nogravado, imp_gravado, imp_exento, imp_iva, imp_total"),
            (Texts{"5000.00", "300.00", "100.00", "63.00", "5463.00"}));
}

TEST_F(NoteForm, ANameTypedForTheCustomerOpensThePickListOnIt) {
  open_empty();
  user.type("?CBT:ID_CLIENTE", "ferreteria del");
  user.pick("Ferretería del Sur");
  EXPECT_EQ(user.shown("?CBT:ID_CLIENTE"), "2");
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Ferretería del Sur");
  add_line("TOR-10", 1);
  EXPECT_EQ(header(save(), "id_cliente"), Texts{"2"});
}

// The number shown is only proposed: the note takes the counter's inside its save, as another workstation may have
// taken the one proposed meanwhile.
TEST_F(NoteForm, TheNumberIsTakenAtTheSave) {
  db.execute("update cbtes_tipos set proximo_nro = 501 where id_tipo_cbte = 'REM'");
  begin();
  EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), "501");
  add_line("TOR-10", 1);
  db.execute("update cbtes_tipos set proximo_nro = 502 where id_tipo_cbte = 'REM'");
  const int note = save();
  EXPECT_EQ(header(note, "comprobante_nro, remito_nro"), (Texts{"502", "502"}));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'REM'"), (Rows{{"503"}}));
}

TEST_F(NoteForm, AChangeKeepsWhatWasInvoicedOfItsLines) {
  const int note = add("REM", {}, 10, 4);
  link(note, add("FAA", {}, 6, 6), 6);
  change_quantity(note, "12");
  EXPECT_EQ(line_of(note), "12/6");
}

// Lowered below what its invoice took and raised again, the line is open only for what the invoice left.
TEST_F(NoteForm, ALineLoweredBelowWhatWasInvoicedAndRaisedAgainKeepsTheInvoiceDrawn) {
  const int note = add("REM", {}, 10, 4);
  link(note, add("FAA", {}, 6, 6), 6);
  change_quantity(note, "5");
  EXPECT_EQ(line_of(note), "5/0");
  change_quantity(note, "10");
  EXPECT_EQ(line_of(note), "10/4");
}

TEST_F(NoteForm, StockIsCheckedForAllLinesOfAProductTogetherAndANoteDoesNotCountAgainstItself) {
  db.set_parameter("VAL_STK_REMITOS", 1);
  const int bought =
      store({.id_tipo_cbte = "NCA", .id_dep_fisico = "CEN", .id_dep_logico = "CEN"}, {{"TOR-10", 10, 100}});
  db.execute("update cbtes_items set flag_qa = 'A' where id_trans = ?", bought);
  begin();
  add_line("TOR-10", 6);
  add_line("TOR-10", 6);
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Atencion: Producto sin Stock, Cod: TOR-10");
  user.select_row("?CHILDLIST", "TOR-10");
  user.press("?BORRARITEM");
  user.answer("Sí");
  const int note = save();

  change_quantity(note, "9");
  EXPECT_EQ(line_of(note), "9/9");
}

// The total shows the four places that the quantities are stored with.
// A note's quantities have four places, in its total and in its lines alike.
TEST_F(NoteForm, TheTotalQuantityShowsWhatIsStored) {
  const int note = add("REM");
  db.execute("update cbtes_items set cantidad = 0.1485, cantidad_saldo = 0.1485 where id_trans = ?", note);
  open("REMITOS:FICHA:PARAM", {concat(note)});
  EXPECT_EQ(user.shown("?CBT:CANTIDAD"), "0,1485");
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cantidad"}), (Rows{{"0,1485"}}));
}

// A type of at most four lines: a line with a lot or a customs dispatch prints on two, on any letter, and "&Agregar"
// is refused every time the note is at the limit.
TEST_F(NoteForm, AddingALineStopsAtTheTypesMostPrintedLines) {
  const struct {
    const char* letter;
    const char* second_line;
    bool refused;
  } cases[] = {{"A", "lote = 'L1'", true}, {"B", "despacho = 'D1'", true}, {"B", "lote = ''", false}};
  for (const auto& [letter, second_line, refused] : cases) {
    SCOPED_TRACE(concat(letter, " ", second_line));
    db.execute("update cbtes_tipos set cant_max_lineas = 4, letra = ? where id_tipo_cbte = 'REM'", letter);
    const int note = add("REM");
    db.execute("update cbtes_items set lote = 'L0' where id_trans = ?", note);
    db.execute(
        "insert into cbtes_items (id_trans, item, id_producto, cantidad, cantidad_saldo, id_estado_cbte)"
        " values (?, 2, 'MAN-01', 1, 1, 2)",
        note);
    db.execute(concat("update cbtes_items set ", second_line, " where id_trans = ? and item = 2"), note);
    open("REMITOS:FICHA:PARAM", {concat(note)});
    for (int press = 0; press < 2; ++press) {
      user.press("?AGREGAR");
      if (refused) {
        EXPECT_EQ(user.answer(), "Ha llegado al límite máximo de lineas en el comprobante.");
      } else {
        EXPECT_NE(user.title().find("Item"), std::string::npos) << user.title();
        user.press("?CANCEL");
      }
    }
    user.press("?CANCEL");
  }
}

// A note delivers goods: a line of less than nothing would put them back and stay open for less than nothing.
TEST_F(NoteForm, ALineOfANegativeQuantityIsRefusedAsOnAnOrder) {
  begin();
  add_line("TOR-10", -5);
  user.press("?OK");
  EXPECT_EQ(user.answer(), "La cantidad del producto TOR-10 no puede ser negativa.");
  EXPECT_EQ(db.sql.value<int>("select count(*) from cbtes"), 0);
  user.press("?CAMBIARITEM");
  user.type("?CBTI:CANTIDAD", "5");
  user.press("?OK");
  EXPECT_EQ(line_of(save()), "5/5");
}

TEST_F(NoteForm, ANoteWithoutCustomerOrLinesIsRefused) {
  open_empty();
  user.press("?OK");
  EXPECT_EQ(user.title(), "Remito");
  user.type("?CBT:ID_CLIENTE", "2");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Debe especificarse algún producto!");
  EXPECT_EQ(db.sql.value<int>("select count(*) from cbtes"), 0);
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

class NoteFromOrders : public NotesTest {
 protected:
  // The form as turning tagged orders into a note opens it.
  void deliver(std::initializer_list<int> orders) {
    start([orders](suite::Context& context) {
      for (const int id : orders) suite::tagged_vouchers(context).tag(id);
      context.request = suite::InsertRecord;
      context.handover.evento = suite::e_Ped_Remitir;
      sales::remitos_ficha(context);
    });
  }
};

TEST_F(NoteFromOrders, TheOpenLinesAreDeliveredAndLinkedAndAHandAddedLineIsNot) {
  const int ordered = order({{"TOR-10", 10, 100}, {"MAN-01", 4, 50}});
  db.execute("update cbtes_items set cantidad_saldo = 6 where id_trans = ? and item = 1", ordered);
  db.execute(
      "update cbtes_items set bonif = 10, precio = precio_grav, precio_grav = precio_grav * 0.9 where id_trans = ?",
      ordered);
  const int delivered = store({.id_tipo_cbte = "REM"}, {{"TOR-10", 4, 100}});
  link(ordered, delivered, 4);
  deliver({ordered});
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Ferretería del Sur");
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod.", "Cantidad"}), (Rows{{"TOR-10", "6,0000"}, {"MAN-01", "4,0000"}}));
  // A changed quantity keeps the net price of the order.
  user.select_row("?CHILDLIST", "MAN-01");
  user.press("?CAMBIARITEM");
  user.type("?CBTI:CANTIDAD", "4");
  user.press("?OK");
  add_line("MOT-05", 1);
  const int note = save();
  EXPECT_EQ(db.rows("select precio_grav from cbtes_items where id_trans = ? and item = 2", note), (Rows{{"45.00000"}}));

  EXPECT_EQ(db.rows("select id_producto, cantidad, bonif from cbtes_items where id_trans = ? order by item", note),
            (Rows{{"TOR-10", "6.0000", "10.00"}, {"MAN-01", "4.0000", "10.00"}, {"MOT-05", "1.0000", "0.00"}}));
  EXPECT_EQ(db.rows("select item, item_d, cantidad from cbtes_aplica where id_trans_d = ? order by item", note),
            (Rows{{"1", "1", "6.0000"}, {"2", "2", "4.0000"}}));
  EXPECT_EQ(db.rows("select cantidad_saldo from cbtes_items where id_trans = ? order by item", ordered),
            (Rows{{"0.0000"}, {"0.0000"}}));
  EXPECT_EQ(state_of(ordered), suite::Est_Cbte_Cumplido);
}

// Line by line, a delivery beyond what the order has open closes its line; the link carries the net amount delivered.
TEST_F(NoteFromOrders, MoreThanTheOpenQuantityClosesTheOrderLineAndTheLinkCarriesTheNetAmount) {
  const int ordered = order({{"TOR-10", 10, 100}});
  db.execute("update cbtes_items set cantidad_saldo = 6 where id_trans = ?", ordered);
  link(ordered, store({.id_tipo_cbte = "REM"}, {{"TOR-10", 4, 100}}), 4);
  deliver({ordered});
  user.press("?CAMBIARITEM");
  user.type("?CBTI:CANTIDAD", "8");
  user.press("?OK");
  const int note = save();
  EXPECT_EQ(db.rows("select cantidad, imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ?", note),
            (Rows{{"8.0000", "800.00", "168.00", "968.00"}}));
  EXPECT_EQ(db.rows("select cantidad, importe from cbtes_aplica where id_trans = ? and id_trans_d = ?", ordered, note),
            (Rows{{"8.0000", "800.00"}}));
  EXPECT_EQ(db.rows("select cantidad_saldo, id_estado_cbte from cbtes_items where id_trans = ?", ordered),
            (Rows{{"0.0000", "2"}}));
  EXPECT_EQ(state_of(ordered), suite::Est_Cbte_Cumplido);
}

// Without leave to deliver more than ordered, a line of an order with 8 open given 10 falls back to 8, however the
// quantity is given: in its cell, typed down the lines, or in the item form; with leave, the 10 stays. What is stored
// is what was shown, and the order is linked no more than it had open.
TEST_F(NoteFromOrders, ALineTakesNoMoreThanItsOrderHasOpenUnlessTheCompanyAllowsIt) {
  enum class Way { cell, quick_quantity, item_form };
  for (const Way way : {Way::cell, Way::quick_quantity, Way::item_form}) {
    for (const auto& [allowed, kept, linked] : {std::tuple{0, "8,0000", "8.0000"}, {1, "10,0000", "10.0000"}}) {
      SCOPED_TRACE(concat(static_cast<int>(way), " ", allowed));
      db.set_parameter("Super_Cant_Pedi", allowed);
      restart();
      const int ordered = order({{"TOR-10", 10, 100}});
      db.execute("update cbtes_items set cantidad_saldo = 8 where id_trans = ?", ordered);
      link(ordered, store({.id_tipo_cbte = "REM"}, {{"TOR-10", 2, 100}}), 2);
      deliver({ordered});
      if (way == Way::cell) user.edit_cell("?CHILDLIST", 0, "Cantidad", "10");
      if (way == Way::quick_quantity) user.type("?LOC:CANTIDAD", "10");
      if (way == Way::item_form) {
        user.press("?CAMBIARITEM");
        user.type("?CBTI:CANTIDAD", "10");
        user.press("?OK");
      }
      if (allowed == 0) {
        EXPECT_EQ(user.answer(), "La cantidad no puede superar la cantidad original del Pedido");
      }
      if (way == Way::quick_quantity) {
        EXPECT_EQ(user.answer(), "Ultimo item del comprobante.");
      }
      EXPECT_EQ(user.rows("?CHILDLIST", {"Cantidad"}), (Rows{{kept}}));
      const int note = save();
      EXPECT_EQ(db.rows("select cantidad from cbtes_aplica where id_trans = ? and id_trans_d = ?", ordered, note),
                (Rows{{linked}}));
    }
  }
}

// The order came from a quote, and the quote from an earlier order: delivering it marks that earlier order as
// delivered; an earlier order that was voided is left alone.
TEST_F(NoteFromOrders, TheOrderUpTheChainIsMarkedDelivered) {
  for (const auto state : {suite::Est_Cbte_Cumplido, suite::Est_Cbte_Anulado}) {
    SCOPED_TRACE(state);
    const int earlier = add("PED", {.id_estado_cbte = state}, 2, 0);
    const int quote = add("PRE", {}, 2, 0);
    link(earlier, quote, 2);
    const int ordered = order({{"TOR-10", 2, 100}});
    link(quote, ordered, 2);
    deliver({ordered});
    save();
    EXPECT_EQ(header(earlier, "id_estado_proceso"),
              Texts{state == suite::Est_Cbte_Cumplido ? concat(suite::Est_Proceso_Remitido) : "0"});
    EXPECT_EQ(header(quote, "id_estado_proceso"), Texts{"0"});
  }
}

// A seller of both orders is the note's seller once.
TEST_F(NoteFromOrders, ASellerOfTwoOrdersIsTheNotesSellerOnce) {
  const int first = order({{"TOR-10", 2, 100}});
  const int second = order({{"ADH-25", 1, 200}});
  for (const auto& [ordered, seller] : {std::pair{first, "V1"}, {second, "V1"}, {second, "V2"}}) {
    db.execute("insert into cbtes_vend (id_trans, id_vendedor) values (?, ?)", ordered, seller);
  }
  deliver({first, second});
  const int note = save();
  EXPECT_EQ(db.rows("select id_vendedor from cbtes_vend where id_trans = ? order by 1", note), (Rows{{"V1"}, {"V2"}}));
  EXPECT_EQ(states({first, second}), "2 2");
}

TEST_F(NoteFromOrders, APartDeliveryLeavesTheOrderInPartAndAPlainNoteAfterwardsImportsNothing) {
  const int ordered = order({{"TOR-10", 10, 100}});
  deliver({ordered});
  user.press("?CAMBIARITEM");
  user.type("?CBTI:CANTIDAD", "3");
  user.press("?OK");
  save();
  EXPECT_EQ(line_of(ordered), "10/7");
  EXPECT_EQ(state_of(ordered), suite::Est_Cbte_Parcial);

  // The event was the form's own: the browse's new note starts empty, though the order is still tagged.
  open("REMITOS");
  user.press("?INSERT");
  user.pick("Ferretería del Sur");
  EXPECT_TRUE(user.rows("?CHILDLIST", {"Cod."}).empty());
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

class NoteOfOrders : public NotesTest {
 protected:
  void deliver_tagged(int order) {
    start([order](suite::Context& context) {
      suite::tagged_vouchers(context).tag(order);
      context.request = suite::InsertRecord;
      context.handover.evento = suite::e_Ped_Remitir;
      sales::remitos_ficha(context);
    });
  }
  void deliver_selected(const sales::SelectedLines& lines) {
    start([lines](suite::Context& context) {
      context.state<sales::GqDetalle>() = {lines};
      context.request = suite::InsertRecord;
      context.handover.evento = suite::e_Items_Seleccionados;
      sales::remitos_ficha(context);
    });
  }
  Rows open_quantities(int order) {
    return db.rows("select cantidad_saldo from cbtes_items where id_trans = ? order by item", order);
  }
};

// Each whole unit lowers one open line of its product by one, the first that is still open: 2.5 and 4 are six units,
// three for the line of 3 and three for the line of 4.
TEST_F(NoteOfOrders, UnitByUnitLowersOneOpenLineAUnitAndNeverBelowZero) {
  db.set_parameter("Metodo_Act_Rem", 1);
  const int ordered = order({{"TOR-10", 3, 100}, {"TOR-10", 4, 100}});
  deliver_tagged(ordered);
  user.select_row("?CHILDLIST", "TOR-10");
  user.press("?CAMBIARITEM");
  user.type("?CBTI:CANTIDAD", "2,5");
  user.press("?OK");
  const int note = save();
  EXPECT_EQ(open_quantities(ordered), (Rows{{"0.0000"}, {"1.0000"}}));
  EXPECT_EQ(state_of(ordered), suite::Est_Cbte_Parcial);
  EXPECT_EQ(db.rows("select item, item_d, cantidad from cbtes_aplica where id_trans_d = ? order by item, item_d", note),
            (Rows{{"1", "1", "2.0000"}, {"1", "2", "1.0000"}, {"2", "2", "3.0000"}}));
}

// The selection window's lines lower their order lines, and are linked to them, so that a void gives them back.
TEST_F(NoteOfOrders, SelectedOrderLinesAreDeliveredAndLinked) {
  const int ordered = order({{"TOR-10", 10, 100}, {"MAN-01", 4, 50}});
  db.execute("update cbtes set observacion = 'Entregar por la tarde' where id_trans = ?", ordered);
  deliver_selected({chosen(ordered, 1, 4), chosen(ordered, 2, 4)});
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Ferretería del Sur");
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod.", "Cantidad"}), (Rows{{"TOR-10", "4,0000"}, {"MAN-01", "4,0000"}}));
  const int note = save();
  EXPECT_EQ(open_quantities(ordered), (Rows{{"6.0000"}, {"0.0000"}}));
  EXPECT_EQ(state_of(ordered), suite::Est_Cbte_Parcial);
  EXPECT_EQ(header(note, "pedido_nro, observacion"), (Texts{"70", "Entregar por la tarde"}));
  EXPECT_EQ(db.sql.value<int>("select count(*) from cbtes_aplica where id_trans_d = ?", note), 2);
}

// An order that another workstation suspended while the note was typed stays suspended when the note draws on its
// lines, until the clerk resumes it; an open one is left in part. (One voided meanwhile is refused by the save.)
TEST_F(NoteOfOrders, ANoteLeavesASuspendedOrderSuspended) {
  for (const auto& [meanwhile, after] : {std::pair{suite::Est_Cbte_Pendiente, suite::Est_Cbte_Parcial},
                                         {suite::Est_Cbte_Suspendido, suite::Est_Cbte_Suspendido}}) {
    const int ordered = order({{"TOR-10", 10, 100}});
    deliver_selected({chosen(ordered, 1, 4)});
    db.execute("update cbtes set id_estado_cbte = ? where id_trans = ?", meanwhile, ordered);
    save();
    EXPECT_EQ(open_quantities(ordered), (Rows{{"6.0000"}})) << meanwhile;
    EXPECT_EQ(state_of(ordered), after) << meanwhile;
  }
}

TEST_F(NoteForm, TheChecksAtAcceptRefuseAFutureDateAndLotsThatTheProductNeeds) {
  db.set_parameter("Val_Fecha_Proc", 1);
  db.set_parameter("Valid_Lote_Vto_Rem", 1);
  db.execute("update productos set flag_requiere_despacho = 1 where id_producto = 'ADH-25'");
  begin();
  add_line("ADH-25", 1);
  user.type("?CBT:FECHA_D", typed(today() + 1));
  user.press("?OK");
  EXPECT_EQ(user.answer(), "La fecha del Cbte. debe ser menor o igual a hoy.");
  user.type("?CBT:FECHA_D", typed(today()));

  const struct {
    const char* lote;
    Date expiry;
    const char* despacho;
    const char* refusal;
  } cases[] = {
      {"", today() + 30, "D-1", "Producto ADH-25 sin LOTE asigando."},
      {"L-1", {}, "D-1", "Producto ADH-25 sin Fecha Vto o Vencido."},
      {"L-1", today() - 1, "D-1", "Producto ADH-25 sin Fecha Vto o Vencido."},
      {"L-1", today(), "", "Producto ADH-25 sin Despacho asigando."},
  };
  for (const auto& lines : cases) {
    user.select_row("?CHILDLIST", "ADH-25");
    user.press("?CAMBIARITEM");
    user.type("?CBTI:LOTE", lines.lote);
    user.type("?CBTI:FECHA_VENC_D", lines.expiry.empty() ? "" : typed(lines.expiry));
    user.type("?CBTI:DESPACHO", lines.despacho);
    user.press("?OK");
    user.press("?OK");
    EXPECT_EQ(user.answer(), lines.refusal) << lines.lote << " " << lines.despacho;
  }
  EXPECT_EQ(db.sql.value<int>("select count(*) from cbtes"), 0);
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

// Two lots of ADH-25 in the central warehouse: 5 of L-1, which expires first, and 3 of L-2.
class NoteLots : public NoteForm {
 protected:
  NoteLots() {
    const int bought = store({.id_tipo_cbte = "NCA"}, {{"ADH-25", 5, 200, "L-1"}, {"ADH-25", 3, 200, "L-2"}});
    db.execute("update cbtes_items set flag_qa = 'A', analisis = lote, fecha_venc = ? where id_trans = ? and item = 1",
               today() + 10, bought);
    db.execute("update cbtes_items set flag_qa = 'A', analisis = lote, fecha_venc = ? where id_trans = ? and item = 2",
               today() + 40, bought);
  }
  Rows lines(int note) {
    return db.rows("select id_producto, cantidad, lote, imp_gravado from cbtes_items where id_trans = ? order by item",
                   note);
  }
};

// The company decides at every new note whether its lines take lots by themselves, whatever the clerk chose last.
TEST_F(NoteLots, ANewNoteAssignsLotsAsTheCompanySays) {
  db.set_parameter("Asig_lote_auto", 1);
  open_empty();
  EXPECT_TRUE(user.is_checked("?LOC:ASIGNO_LOTE"));
  user.check("?LOC:ASIGNO_LOTE", false);
  user.press("?CANCEL");
  begin();
  EXPECT_TRUE(user.is_checked("?LOC:ASIGNO_LOTE"));
  add_line("ADH-25", 8);
  EXPECT_EQ(lines(save()), (Rows{{"ADH-25", "5.0000", "L-1", "1000.00"}, {"ADH-25", "3.0000", "L-2", "600.00"}}));
}

TEST_F(NoteLots, ANewNoteAssignsNoLotsWhenTheCompanySaysNoThoughTheClerkTickedItLastTime) {
  open_empty();
  user.check("?LOC:ASIGNO_LOTE");
  user.press("?CANCEL");
  begin();
  EXPECT_FALSE(user.is_checked("?LOC:ASIGNO_LOTE"));
  add_line("ADH-25", 8);
  EXPECT_EQ(lines(save()), (Rows{{"ADH-25", "8.0000", "", "1600.00"}}));
}

TEST_F(NoteLots, GoodsPickedFromTheWarehouseBecomeLinesAndACancelAddsNothing) {
  begin();
  user.type("?CBT:ID_DEP_FISICO", "CEN");
  user.type("?CBT:ID_DEP_LOGICO", "CEN");
  user.press("?SELECPRODUCTO");
  EXPECT_EQ(user.rows("?LIST", {"Lote", "Stock"}), (Rows{{"L-1", "5,00"}, {"L-2", "3,00"}}));
  user.select_row("?LIST", "L-2");
  user.press("?TOMAR");
  user.press("?OK");
  user.press("?SELECPRODUCTO");
  user.press("?CANCEL");
  EXPECT_EQ(lines(save()), (Rows{{"ADH-25", "3.0000", "L-2", "600.00"}}));
}

// The lots are proposed earliest expiry first, and what they do not cover stays on the line without a lot.
TEST_F(NoteLots, DetailingDispatchesSplitsTheLineOverTheLotsAndKeepsWhatTheyDoNotCover) {
  begin();
  add_line("ADH-25", 10);
  user.press("?DETALLARDESPACHOS");
  EXPECT_EQ(user.rows("?LIST", {"Lote", "Cantidad"}), (Rows{{"L-1", "5,00"}, {"L-2", "3,00"}}));
  user.press("?OK");
  EXPECT_EQ(lines(save()), (Rows{{"ADH-25", "5.0000", "L-1", "1000.00"},
                                 {"ADH-25", "3.0000", "L-2", "600.00"},
                                 {"ADH-25", "2.0000", "", "400.00"}}));
}

// A line of 6 without a lot takes 5 of L-1, which expires first, and 1 of L-2, and the note's total follows; a line
// that has its lot is told so and left as it is.
TEST_F(NoteLots, AssigningLotsSplitsTheLineAndTheTotalsFollow) {
  begin();
  add_line("ADH-25", 6);
  user.select_row("?CHILDLIST", "ADH-25");
  user.press("?ASIGNARLOTES");
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod.", "Cantidad"}), (Rows{{"ADH-25", "5,0000"}, {"ADH-25", "1,0000"}}));
  user.select_row("?CHILDLIST", "ADH-25");
  user.press("?ASIGNARLOTES");
  EXPECT_EQ(user.answer(), concat("Este item ya tiene lote asignado.|L-1 ", typed(today())));
  const int note = save();
  EXPECT_EQ(lines(note), (Rows{{"ADH-25", "5.0000", "L-1", "1000.00"}, {"ADH-25", "1.0000", "L-2", "200.00"}}));
  EXPECT_EQ(header(note, "cantidad, imp_gravado, imp_iva, imp_total"),
            (Texts{"6.0000", "1200.00", "252.00", "1452.00"}));
}

TEST_F(NoteLots, TheMovementsOfAnAnalysisNumberShowWhatIsLeftOfIt) {
  const int sold = store({.id_tipo_cbte = "REM"}, {{"ADH-25", 2, 200, "L-1"}});
  db.execute("update cbtes_items set flag_qa = 'A', analisis = 'L-1' where id_trans = ?", sold);
  start([](suite::Context& context) { sales::prod_busqueda_analisis(context, "L-1"); });
  EXPECT_EQ(user.rows("?LIST", {"Cbte", "Entrada", "Salida", "Saldo"}),
            (Rows{{"NCA", "5,00", "", "5,00"}, {"REM", "", "2,00", "3,00"}}));
  EXPECT_EQ(user.shown("?LOC:SALDO"), "3,00");
  user.press("?CLOSE");
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

class NoteTracing : public NotesTest {
 protected:
  void trace(int note) {
    start([note](suite::Context& context) {
      context.record<Cbtes>() = {.id_trans = note};
      context.request = suite::ChangeRecord;
      context.handover.evento = suite::e_Rem_Despachar;
      sales::remitos_ficha(context);
    });
  }
};

// Only the lines' tracing is left to change; a traced product without its serial is let through only by the clerk,
// and then the note keeps its state.
TEST_F(NoteTracing, ATracedNoteTakesTheTracedStateOnlyWithEverySerial) {
  db.set_parameter("Trazado_Rem_Est", suite::Est_Cbte_A_Despachar);
  db.execute("update productos set flag_trazable = 1 where id_producto = 'TOR-10'");
  const int note = add("REM", {.id_dep_fisico = "CEN", .id_dep_logico = "CEN"});
  trace(note);
  EXPECT_FALSE(user.is_enabled("?CBT:ID_CLIENTE"));
  EXPECT_FALSE(user.is_enabled("?AGREGAR"));
  EXPECT_FALSE(user.is_enabled("?IMPORTARPRODUCTOS"));
  // A quantity typed here would leave an invoiced line more open than its invoices do.
  EXPECT_FALSE(user.is_enabled("?LOC:CANTIDAD"));
  EXPECT_TRUE(user.is_enabled("?SELECPRODUCTO"));
  EXPECT_TRUE(user.is_enabled("?DETALLARDESPACHOS"));
  user.press("?OK");
  EXPECT_EQ(user.answer("No"), "Existen productos sin trazar.|¿Desea continuar?");
  EXPECT_EQ(user.title(), "Remito");
  user.press("?OK");
  user.answer("Si");
  EXPECT_EQ(state_of(note), suite::Est_Cbte_Pendiente);

  db.execute("update cbtes_items set serie = 'S-1' where id_trans = ?", note);
  trace(note);
  user.press("?OK");
  EXPECT_EQ(state_of(note), suite::Est_Cbte_A_Despachar);
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

TEST_F(NoteForm, FormulaComponentsComeInWithTheirQuantitiesAndPrices) {
  db.execute("insert into prod_formulas (id_producto, id_formula, descripcion) values ('MOT-05', 'F1', 'Armado')");
  for (const char* component : {"'TOR-10', 'MOT-05', 'F1', 4", "'MAN-01', 'MOT-05', 'F1', 1"}) {
    db.execute(std::string("insert into productos_comp (id_producto, id_producto_padre, id_formula, cant) values (") +
               component + ")");
  }
  begin();
  user.press("?IMPOR:COMPONENTES");
  user.pick("TOR-10");
  EXPECT_EQ(user.answer(), "No se encontro composición para dicho producto");
  user.press("?IMPOR:COMPONENTES");
  user.pick("MOT-05");
  EXPECT_EQ(
      db.rows("select id_producto, cantidad, imp_gravado from cbtes_items where id_trans = ? order by item", save()),
      (Rows{{"MAN-01", "1.0000", "50.00"}, {"TOR-10", "4.0000", "400.00"}}));
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

// A branch's carrier carries the goods, and its address, with the province, is where they go. A customer without
// branches or carrier of their own keeps nothing of the customer before.
TEST_F(NoteForm, TheOnlyBranchBringsItsCarrierAndAddressAndAnotherCustomerForgetsThem) {
  db.execute(
      "insert into clientes_suc (id_cliente, nro, descripcion, direccion, cp, localidad_descrip,"
      " provincia_descrip, id_pais, id_transporte)"
      " values (2, 1, 'Obra', 'Ruta 2 km 40', '1900', 'La Plata', 'Buenos Aires', 'ARG', 1)");
  begin();
  EXPECT_EQ(user.shown("?CBT:SUC_DESTINA"), "1");
  EXPECT_EQ(user.shown("?TPES:RAZON_SOCIAL"), "Transportes El Chasqui");
  EXPECT_EQ(user.shown("?CBT:DIR_ENTREGA"), "Ruta 2 km 40\r\n(1900) La Plata\r\nBuenos Aires\r\nArgentina");
  user.type("?CBT:ID_CLIENTE", "3");
  EXPECT_EQ(user.shown("?CBT:SUC_DESTINA"), "");
  EXPECT_EQ(user.shown("?CBT:ID_TRANSPORTISTA"), "");
  EXPECT_EQ(user.shown("?CBT:DIR_ENTREGA"), "");
}

TEST_F(NoteForm, NoNoteIsEnteredWhileABatchIsProcessed) {
  db.set_parameter("Valid_Lote_en_Proc", 1);
  db.execute("insert into cbtes_lotes_tipos (id_lote_tipo, descripcion) values (1, 'Facturación mensual')");
  db.execute(
      "insert into cbtes_lotes (lote, descripcion, fecha, id_lote_tipo, flag_enproceso)"
      " values ('L7', 'Diciembre', ?, 1, 1)",
      today());
  open("REMITOS");
  user.press("?INSERT");
  EXPECT_THAT(user.answer(), HasSubstr("Se esta procesando el Lote : L7 - Diciembre"));
  EXPECT_NE(user.title(), "Remito");
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

// A product priced by the package is stored at the amount that its line showed; a date taken for the note is its
// estimated delivery too, unless one was given.
TEST_F(NoteForm, ALineKeepsTheAmountOfItsPackagesAndTheDateIsTheEstimatedOne) {
  db.execute("update productos set flag_calc_importe = 'B' where id_producto = 'TOR-10'");
  begin();
  user.press("?AGREGAR");
  user.type("?CBTI:ID_PRODUCTO", "TOR-10");
  user.type("?CBTI:CANTIDAD", "10");
  user.type("?CBTI:BULTOS", "3");
  user.press("?OK");
  EXPECT_EQ(user.rows("?CHILDLIST", {"Importe"}), (Rows{{"300,00"}}));
  user.type("?CBT:FECHA_D", typed(today() - 1));
  const int note = save();
  EXPECT_EQ(db.rows("select imp_gravado from cbtes_items where id_trans = ?", note), (Rows{{"300.00"}}));
  EXPECT_EQ(header(note, "imp_gravado, fecha_estimada = fecha"), (Texts{"300.00", "1"}));
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

// The lines of an earlier voucher come in as they are, with its purchase order and observation, and fulfil nothing
// of it.
TEST_F(NoteForm, AVoucherOfTheCustomerIsCopiedWithoutTakingFromIt) {
  db.set_parameter("CARGAR_OBS_PEDIDO", 1);
  const int earlier = store({.id_tipo_cbte = "FAA", .cbte_nro_externo = "OC-9", .observacion = "Entregar en obra"},
                            {{"TOR-10", 4, 100}});
  begin();
  user.press("?IMPORTARCBTES");
  user.key(ui::keys::enter);
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod.", "Cantidad"}), (Rows{{"TOR-10", "4,0000"}}));
  const int note = save();
  EXPECT_EQ(header(note, "cbte_nro_externo, observacion"), (Texts{"OC-9", "Entregar en obra"}));
  EXPECT_EQ(line_of(earlier), "4/4");
  EXPECT_EQ(db.sql.value<int>("select count(*) from cbtes_aplica where id_trans_d = ?", note), 0);
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

// The customer's bonification of the order shrinks the note's amounts, and the VAT follows them; the order's declared
// value does not survive the totals, which come from the lines.
TEST_F(NoteFromOrders, TheOrdersBonificationShrinksTheNoteAndItsDeclaredValueIsNotKept) {
  const int ordered = order({{"TOR-10", 2, 100}});
  db.execute(
      "update cbtes set porc_iva = 21, porc_bonificacion = 10, imp_subtotal = 200, imp_bonificacion = 20,"
      " imp_gravado = 180, imp_iva = 37.80, imp_total = 217.80 where id_trans = ?",
      ordered);
  deliver({ordered});
  const int note = save();
  EXPECT_EQ(header(note, "porc_bonificacion, imp_gravado, imp_iva, imp_bonificacion, imp_nogravado, imp_total, saldo"),
            (Texts{"10.00", "180.00", "37.80", "20.00", "0.00", "217.80", "217.80"}));
}

// The order's special discount comes over to the note, which does not charge it: 2 × 100 less 10 % stays 180,00.
TEST_F(NoteFromOrders, TheOrdersSpecialDiscountIsKeptButNotCharged) {
  const int ordered = order({{"TOR-10", 2, 100}});
  db.execute(
      "update cbtes set porc_iva = 21, porc_bonificacion = 10, porc_descespecial = 5, imp_subtotal = 200,"
      " imp_bonificacion = 20, imp_descespecial = 9, imp_gravado = 171, imp_iva = 35.91, imp_total = 206.91"
      " where id_trans = ?",
      ordered);
  deliver({ordered});
  const int note = save();
  EXPECT_EQ(header(note, "porc_descespecial, imp_gravado, imp_iva, imp_bonificacion, imp_descespecial, imp_total"),
            (Texts{"5.00", "180.00", "37.80", "20.00", "0.00", "217.80"}));
}

// The type's own warehouses come before those of the branch, and a type whose counter may be another's proposes its
// number for the clerk to change.
TEST_F(NoteForm, ATypesWarehousesComeBeforeTheBranchsAndItsSharedCounterIsProposed) {
  db.execute(
      "update cbtes_tipos set id_dep_fisico = 'ROS', id_dep_logico = 'ROS', tipo_num = 'DEP', proximo_nro = 501"
      " where id_tipo_cbte = 'REM'");
  open_empty();
  EXPECT_EQ(user.shown("?CBT:ID_DEP_FISICO"), "ROS");
  user.type("?CBT:ID_CLIENTE", "2");
  EXPECT_EQ(user.shown("?CBT:ID_DEP_FISICO"), "ROS");
  EXPECT_EQ(user.shown("?CBT:ID_DEP_LOGICO"), "ROS");
  EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), "501");
  EXPECT_TRUE(user.is_enabled("?CBT:COMPROBANTE_NRO"));
  add_line("TOR-10", 1);
  EXPECT_EQ(header(save(), "id_sucursal, id_dep_fisico, id_dep_logico, comprobante_nro"),
            (Texts{"1", "ROS", "ROS", "501"}));
}

// A number typed on a type numbered by hand is the note's, and its counter stays; a proposed number may be changed and
// the counter goes on from the one taken.
TEST_F(NoteForm, TheTypesNumberingKindDecidesWhetherTheNumberIsTypedAndTheCounterAdvances) {
  const struct {
    const char* kind;
    bool enabled;
    const char* typed;
    Texts stored;
    int counter;
    const char* next;
  } cases[] = {{"MAN", true, "777", {"777", "777"}, 501, "501"},
               {"SEM", true, "", {"501", "501"}, 501, "502"},
               {"AUT", false, "", {"601", "601"}, 601, "602"}};
  for (const auto& [kind, enabled, number, stored, counter, next] : cases) {
    SCOPED_TRACE(kind);
    db.execute("update cbtes_tipos set tipo_num = ?, proximo_nro = ? where id_tipo_cbte = 'REM'", kind, counter);
    begin();
    EXPECT_EQ(user.is_enabled("?CBT:COMPROBANTE_NRO"), enabled);
    if (*number != 0) user.type("?CBT:COMPROBANTE_NRO", number);
    add_line("TOR-10", 1);
    EXPECT_EQ(header(save(), "comprobante_nro, remito_nro"), stored);
    EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'REM'"), (Rows{{next}}));
  }
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

// A type that prints at once is numbered by its printing, and a new note of it is born in the type's own state.
TEST_F(NoteForm, ATypeThatPrintsAtOnceNumbersTheNoteByItsPrintingAndItsStateIsTheTypes) {
  db.execute(
      "update cbtes_tipos set flag_imprime = 1, tipo_num = 'AUT', proximo_nro = 501, id_estado_cbte = ?"
      " where id_tipo_cbte = 'REM'",
      suite::Est_Cbte_Pend_Aprob);
  begin();
  add_line("TOR-10", 1);
  const int note = save();
  ASSERT_EQ(user.screen.printed().size(), 1U);
  EXPECT_THAT(text_of(user.screen.printed()[0].report), HasSubstr("Nro. 0001-00000501"));
  EXPECT_EQ(header(note, "comprobante_nro, id_estado_cbte"), (Texts{"501", concat(suite::Est_Cbte_Pend_Aprob)}));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'REM'"), (Rows{{"502"}}));
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

// A product imported without a price of its own takes the list's price and discount; the lot typed with it stays on
// the line unless the company assigns lots later.
TEST_F(NoteForm, AnImportedProductTakesTheListsPriceAndTheLotOnlyWhenTheCompanyLetsIt) {
  db.set_parameter("Agregar_complem", 1);
  db.execute("update prod_listas_precios_items set precio = 12.5, bonificacion = 5 where id_producto = 'TOR-10'");
  for (const auto& [later, lot] : {std::pair{0, "L-7"}, {1, ""}}) {
    SCOPED_TRACE(later);
    db.set_parameter("Inic_Lote_Vto_Rem", later);
    restart();
    begin();
    user.press("?IMPORTARPRODUCTOS");
    user.fill("?BUSCAR", "tornillo");
    user.key(ui::keys::insert);
    user.press("?SELECT");
    user.type("?LOC:LOTE", "L-7");
    user.press("?CLOSE");
    user.type("?LOC:CANTIDAD", "2");
    EXPECT_EQ(user.answer(), "Ultimo item del comprobante.");
    EXPECT_EQ(
        db.rows("select precio, bonif, precio_grav, imp_gravado, lote from cbtes_items where id_trans = ?", save()),
        (Rows{{"12.50000", "5.00", "11.87500", "23.75", lot}}));
  }
}

}  // namespace
}  // namespace zelvor::testing
