/*
 * Builds vouchers in memory, stores them through save_invoice and compares the rows, numbers and
 * messages that result. A test usually starts with draft, which stores no voucher, may add
 * instalments or a payment, and then saves and reads back with plain SQL or with loaded. Settings
 * of a voucher type, such as its counter, numbering kind or initial state, are updated in the
 * database before the draft that uses them. Later saves within one test see the vouchers, counters
 * and open quantities that earlier ones left, so the order of the cases matters.
 */
#include <functional>

#include "sales/voucher_rules/accounting_entry.h"
#include "sales/voucher_rules/save_invoice.h"
#include "sales/voucher_rules/voucher_number.h"
#include "suite/data/numbering.h"
#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using namespace sales;
using ::testing::ElementsAre;

using NewInvoice = VoucherTest;

// The line of quantity 0 is not stored and the rest close ranks: MOT-05, typed third, becomes item
// 2. The header's quantity is 2 + 0 + 1 = 3, and its balance of 1383.00 is split into two
// instalments of 691.50, thirty days apart.
TEST_F(NewInvoice, IsStoredWholeAndLoadsAsItWasSaved) {
  Voucher voucher = draft("FAA", {{"TOR-10", 2}, {"MAN-01", 0}, {"MOT-05", 1}}, corralon_with_iibb);
  split_in_instalments(voucher, 2);
  generar_asiento_factura(context(), voucher);
  // Three sellers, the middle one blank and the last a repeat of the first, must leave the single
  // row V2.
  voucher.sellers.resize(3);
  voucher.sellers[0].id_vendedor = voucher.sellers[2].id_vendedor = "V2";
  save_invoice(context(), voucher);

  EXPECT_EQ(db.rows("select id_trans, comprobante_nro, id_estado_cbte, cantidad, saldo, id_usuario, suc_destina,"
                    " periodo_iva from cbtes"),
            (Rows{{"1", "1", "1", "3.0000", "1383.00", "1", "NULL", "2026-03-10"}}));
  EXPECT_EQ(db.rows("select item, id_producto, cantidad_saldo, costo, precio_lista, id_cond_pago, fecha_qa"
                    " from cbtes_items"),
            (Rows{{"1", "TOR-10", "2.0000", "60.00000", "100.00000", "2", "2026-03-10"},
                  {"2", "MOT-05", "1.0000", "700.00000", "1000.00000", "2", "2026-03-10"}}));
  EXPECT_EQ(db.rows("select nro_cuota, saldo, descripcion, fecha_vence from clientes_ctacte"),
            (Rows{{"1", "691.50", "FAC A 0001-00000001", "2026-03-10"},
                  {"2", "691.50", "FAC A 0001-00000001", "2026-04-09"}}));
  EXPECT_EQ(db.rows("select id_vendedor from cbtes_vend"), (Rows{{"V2"}}));

  // The loaded voucher has its totals worked out again from what was stored, so an equal total
  // shows that the lines and perceptions kept all that the sum needs. Line index 1 is the motor
  // because the zero line is gone.
  const Voucher again = loaded(1);
  EXPECT_EQ(again.cbt.imp_total, voucher.cbt.imp_total);
  EXPECT_EQ(again.perceptions.at(0).alias_cta_contable, 2102);
  EXPECT_EQ(again.entry.at(2).descripcion, "Ventas");
  EXPECT_EQ(again.lines.at(1).descripcion_detallada, "Motor eléctrico 1/2 HP");
}

// On account, a sale leaves an instalment and no cash movement; paid in cash it leaves a movement
// and no instalment, even if it had been split before. Credit notes (NCA) carry the same amounts
// with a minus sign and another kind of movement, 15 instead of 11. FIA stays at number 0 and
// leaves its counter at 1, as does FAA when saved with the unnumbered option.
TEST_F(NewInvoice, StateAndNumberFollowTheTypeAndThePayment) {
  struct Case {
    const char* type;
    bool cash;
    // State, number, instalment and its state, cash movement and its state and kind.
    Rows::value_type expected;
    InvoiceSaveOptions options = {};
  };
  // With no initial state set on the type, the payment decides: FRA is stored in state 1 on
  // account and in state 2 in cash.
  db.execute("update cbtes_tipos set id_estado_cbte = 0 where id_tipo_cbte = 'FRA'");
  for (const Case& c :
       std::vector<Case>{{"FRA", false, {"1", "1", "121.00", "1", "NULL", "NULL", "NULL"}},
                         {"FRA", true, {"2", "2", "NULL", "NULL", "121.00", "2", "11"}},
                         {"NCA", false, {"1", "1", "-121.00", "1", "NULL", "NULL", "NULL"}},
                         {"NCA", true, {"2", "2", "NULL", "NULL", "-121.00", "2", "15"}},
                         {"FIA", false, {"3", "0", "121.00", "3", "NULL", "NULL", "NULL"}},
                         {"FIA", true, {"3", "0", "NULL", "NULL", "121.00", "1", "11"}},
                         {"FPA", true, {"5", "1", "NULL", "NULL", "121.00", "2", "11"}},
                         {"FEA", true, {"16", "1", "NULL", "NULL", "121.00", "2", "11"}},
                         {"FAA", false, {"3", "0", "121.00", "1", "NULL", "NULL", "NULL"}, {.unnumbered = true}}}) {
    Voucher voucher = draft(c.type);
    if (c.cash) {
      // As the quick confirmation does, even for a cash sale.
      split_in_instalments(voucher, 2);
      pay_cash(voucher);
    }
    save_invoice(context(), voucher, c.options);
    // The left joins keep the voucher's row when it has no instalment or no movement, which then
    // reads as NULL. A second instalment or movement would add a row and fail the comparison.
    EXPECT_EQ(db.rows("select c.id_estado_cbte, c.comprobante_nro, i.saldo, i.id_estado_cbte, m.importe,"
                      " m.id_estado_mov_caja, m.id_tipo_mov_caja from cbtes c"
                      " left join clientes_ctacte i on i.id_trans = c.id_trans"
                      " left join cajas_mov m on m.id_trans = c.id_trans where c.id_trans = ?",
                      voucher.cbt.id_trans),
              Rows{c.expected})
        << c.type;
    EXPECT_EQ(suite::valores_cargar(db.sql, voucher.cbt.id_trans).size(), c.cash ? 1u : 0u);
  }
  EXPECT_EQ(counter_of("FIA"), 1);
  EXPECT_EQ(counter_of("FAA"), 1);
}

// AUT ignores the typed number: 7 typed with the counter at 10 gives 10. SEM takes a typed number
// that is free, such as 5 or 50, and still advances the counter by one; a taken one gives way to
// the counter. MAN keeps a free typed number and leaves the counter alone; with 90 taken it falls
// back to 14, again without advancing, unless number_from_counter is set. In the last case 10 to
// 17 are all taken, and the result is 91, one past the highest number stored, not the free 18.
TEST_F(NewInvoice, NumberAndCounterByNumberingKind) {
  struct Case {
    const char* kind;
    int counter, typed, expected_number, expected_counter;
    InvoiceSaveOptions options = {};
  };
  // Each case finds the numbers of those before it taken.
  for (const Case& c : std::vector<Case>{{"AUT", 10, 7, 10, 11},
                                         {"SEM", 11, 10, 11, 12},
                                         {"SEM", 12, 5, 5, 13},
                                         {"SEM", 12, 50, 50, 13},
                                         {"DEP", 12, 0, 12, 13},
                                         {"AUT", 10, 10, 13, 14},
                                         {"MAN", 14, 90, 90, 14},
                                         {"MAN", 14, 90, 14, 14},
                                         {"MAN", 15, 70, 15, 16, {.number_from_counter = true}},
                                         {"AUT", 10, 0, 16, 17},
                                         {"AUT", 10, 0, 17, 18},
                                         {"AUT", 10, 0, 91, 92}}) {
    // Kind and counter are set afresh for each case, while the vouchers stay. That is how a
    // counter can be put back to 10 and meet numbers already used: 10, 11 and 12 are taken by the
    // sixth case, which gets 13.
    db.execute("update cbtes_tipos set tipo_num = ?, proximo_nro = ? where id_tipo_cbte = 'FAA'", c.kind, c.counter);
    Voucher voucher = draft("FAA");
    voucher.cbt.comprobante_nro = c.typed;
    save_invoice(context(), voucher, c.options);
    EXPECT_EQ(std::pair(voucher.cbt.comprobante_nro, counter_of("FAA")),
              std::pair(c.expected_number, c.expected_counter));
  }
}

// A typed 90 leaves the counter at 20 by default, but a typed 91 moves it to 21 when
// always_advances is set. With nothing typed the voucher takes that 21 and the counter goes to 22.
TEST_F(NewInvoice, AFormThatAlwaysAdvancesCountsEvenAManualNumber) {
  db.execute("update cbtes_tipos set proximo_nro = 20 where id_tipo_cbte = 'FMA'");
  for (const auto& [always, typed, number, counter] :
       std::vector<std::tuple<bool, int, int, int>>{{false, 90, 90, 20}, {true, 91, 91, 21}, {true, 0, 21, 22}}) {
    Voucher voucher = draft("FMA");
    voucher.cbt.comprobante_nro = typed;
    // Numbering is called here without save_invoice, so the test opens the transaction itself. The
    // commit keeps the counter's advance, from which the next case starts.
    db::Transaction transaction(context().sql);
    number_new_voucher(context(), voucher, NumberingOptions{.always_advances = always});
    transaction.commit();
    EXPECT_EQ(std::pair(voucher.cbt.comprobante_nro, counter_of("FMA")), std::pair(number, counter)) << typed;
  }
}

// For a type with flag_rango, comprobante_nro holds the first number of the range and cbte_grupo
// the last. After 1 to 10 is stored, 9 to 20 is refused because it starts inside it, and 11 to 20
// is accepted. The refused attempts take up no numbers.
TEST_F(NewInvoice, ARangeMustRunForwardFromTheLast) {
  db.execute("update cbtes_tipos set flag_rango = 1 where id_tipo_cbte = 'FMA'");
  const auto save_range = [&](int first, int last) {
    Voucher voucher = draft("FMA");
    voucher.cbt.comprobante_nro = first;
    voucher.cbt.cbte_grupo = last;
    return saved(voucher).cbt.comprobante_nro;
  };
  EXPECT_EQ(save_range(1, 10), 1);
  EXPECT_THROW(save_range(20, 11), BackwardRange);
  EXPECT_THAT([&] { save_range(9, 20); }, fails_with("Rango Inválido."));
  EXPECT_EQ(save_range(11, 20), 11);
}

TEST_F(NewInvoice, ConsumesItsOriginLines) {
  db.execute("insert into productos_comp (id_producto, id_producto_padre, cant) values ('TOR-10', 'ADH-25', 3)");
  const int order = order_of({{"TOR-10", 10}, {"MOT-05", 2}, {"ADH-25", 10}});
  const Voucher invoice =
      saved(draft("FAA", {{"TOR-10", 2, order, 3}, {"MOT-05", 5, order, 2}, {"MAN-01", 1}, {"TOR-10", 4, order, 1}}));

  EXPECT_EQ(open_quantities(order), (Rows{{"6", "1"}, {"0", "2"}, {"4", "1"}}));
  EXPECT_EQ(db.rows("select item, item_d, cantidad, importe from cbtes_aplica order by item"),
            (Rows{{"1", "4", "4.0000", "400.00"}, {"2", "2", "5.0000", "5000.00"}, {"3", "1", "6.0000", "200.00"}}));
  EXPECT_EQ(loaded(invoice.cbt.id_trans).lines.at(0).origin.item(), 3);
}

// The invoice is handed values loaded from the stored order, which already carry the order's
// identity. Saving must insert a second value with its own movement under the invoice's id_trans
// and leave the order's rows as they were.
TEST_F(NewInvoice, StoresAnewTheValuesThatItTookFromAnOrder) {
  Voucher order = draft("PED");
  pay_cash(order, "TAR");
  suite::hold_card_values(order.values, sale_day);
  Voucher invoice = draft("FAA");
  pay_cash(invoice);
  invoice.values = suite::valores_cargar(db.sql, saved(order).cbt.id_trans);
  saved(invoice);
  EXPECT_EQ(db.rows("select v.id_valor, v.id_trans, m.id_trans, m.fecha_acreditacion from valores v"
                    " join valores_mov m on m.id_valor = v.id_valor order by 1"),
            (Rows{{"1", "1", "1", "2026-03-10"}, {"2", "2", "2", "2026-03-10"}}));
}

// Miles per unit are multiplied by the quantity, 2 x 7 = 14, while a percentage applies to the
// amount with VAT: 10% of 121.00 is stored as 12. A flagged line gets one card number whatever its
// quantity, and the numbers run on from one voucher to the next.
TEST_F(NewInvoice, LinesGetMilesAndCardNumbers) {
  db.set_parameter("Numerar_Carnets", 1);
  db.execute("update productos set flag_carnet = 1, millas = 7 where id_producto = 'MAN-01'");
  db.execute("update productos set porc_millas = 10 where id_producto = 'TOR-10'");
  saved(draft("FAA", {{"MAN-01", 2}, {"TOR-10", 1}}));
  saved(draft("FAA", {{"MAN-01", 1}, {"MAN-01", 1}}));
  EXPECT_EQ(db.rows("select millas, analisis from cbtes_items order by id_trans, item"),
            (Rows{{"14", "00000001"}, {"12", ""}, {"7", "00000002"}, {"7", "00000003"}}));
}

// What a save runs for each line is the line's own work: its insert, and for a line from a note the lock, the lowering
// and the link of its note line; the kits of all of them are read at once. A statement more for each line, or one of
// the save's own repeated for each, shows as a larger step from two lines to four.
TEST_F(NewInvoice, EachLineAddsOnlyTheStatementsOfItsOwnRows) {
  // The voucher is drafted before the count starts, since it arrives as a finished argument, so
  // the statements of its draft are left out.
  const auto statements_of_save = [&](Voucher voucher) {
    const int before = db.statement_count();
    saved(std::move(voucher));
    return db.statement_count() - before;
  };
  const auto note_of = [&](int lines) {
    std::vector<Item> items(lines, Item{"TOR-10", 5});
    return saved(draft("REM", items)).cbt.id_trans;
  };
  // Each invoice draws on a note of its own with 5 open in every line, so taking 2 never meets a
  // line lowered by an earlier measurement.
  const auto from_note = [&](int lines) {
    const int note = note_of(lines);
    std::vector<Item> items;
    for (int item = 1; item <= lines; ++item) items.push_back({"TOR-10", 2, note, item});
    return draft("FAA", items);
  };
  const struct {
    std::string_view lines;
    std::function<Voucher(int)> invoice;
    int each;
  } cases[] = {
      {"typed",
       [&](int lines) {
         return draft("FAA", std::vector<Item>(lines, Item{"TOR-10", 1}));
       },
       1},
      {"from a note", from_note, 4},
  };
  // What the first save reads once for every later one.
  saved(draft("FAA"));
  // Subtracting the save of two lines from that of four cancels the fixed statements and leaves
  // the cost of two lines: 2 for typed ones and 8 for those from a note.
  for (const auto& [lines, invoice, each] : cases) {
    const int of_two = statements_of_save(invoice(2));
    EXPECT_EQ(statements_of_save(invoice(4)) - of_two, 2 * each) << lines;
  }
}

// The amounts 131 and -10 do add up to the voucher's 121.00, so comparing the plain sum would let
// them pass. The plan is refused all the same, with the message about the total.
TEST_F(NewInvoice, InstalmentsThatMissTheTotalAreRefused) {
  Voucher voucher = draft("FAA");
  split_in_instalments(voucher, 2);
  voucher.instalments[0].importe = 131;
  voucher.instalments[1].importe = -10;
  EXPECT_THAT([&] { saved(voucher); }, fails_with("El importe total de las cuotas no concuerda"));
}

TEST_F(NewInvoice, TwoSalesCannotRedeemOneCoupon) {
  Voucher coupon = draft("CUPO");
  coupon.cbt.cbte_nro_externo = "ONCE";
  saved(coupon);
  Voucher sale = draft("FAA", {{"TOR-10", 1}});
  sale.coupons = {{.codigo_cupon = "ONCE"}};
  // The copy is made before the first save, so both sales hold the coupon as still unredeemed and
  // neither has a number yet. The second can only be refused by what the database says at the time
  // of saving.
  Voucher other = sale;
  saved(sale);
  EXPECT_THAT([&] { saved(other); }, fails_with("El cupón ONCE ya fue canjeado."));
}

// The save is tried with its statements failing one after another, and the list holds the messages
// in the order they come up. At the end the effects must be those of one save: number 1, 10 - 4 =
// 6 open on the order, and one redeemed coupon. The UNKNOWN code does not stop the sale, and
// OTHER, which the sale does not name, stays unredeemed.
TEST_F(NewInvoice, AFailureAtAnyStatementStoresNothingAndCanBeTriedAgain) {
  const int order = order_of({{"TOR-10", 10}});
  for (const char* code : {"USED", "OTHER"}) {
    Voucher coupon = draft("CUPO");
    coupon.cbt.cbte_nro_externo = code;
    saved(coupon);
  }
  Voucher voucher = draft("FAA", {{"TOR-10", 4, order, 1}}, corralon_with_iibb);
  pay_cash(voucher);
  voucher.coupons = {{.codigo_cupon = "USED"}, {.codigo_cupon = "UNKNOWN"}};
  generar_asiento_factura(context(), voucher);

  const Voucher typed = voucher;
  EXPECT_THAT(
      fail_each_statement([&] {
        // Checked at the start of every attempt: a failed save must give the voucher back as it
        // was typed, without a number or identity left from the attempt, or the next try would
        // start from altered data.
        EXPECT_TRUE(voucher == typed);
        save_invoice(context(), voucher);
      }),
      ElementsAre("Error al intentar insertar una nueva transaccion", "Error al numerar el comprobante.",
                  "Error al leer la cola de items", "Error al grabar el comprobante.", "Error al grabar los items",
                  "Error al agregar en cbtes aplica", "Error al grabar la cola de ctas contables",
                  "Error al grabar la cola de Items", "Error al intentar agregar en las retenciones",
                  "Error al agregar en cajas_mov.", "Error al agregar en cajas_mov_conceptos.",
                  "Error al guardar los valores.", "ERROR AL CERRAR EL CUPON", "Error al grabar el comprobante."));
  EXPECT_EQ(voucher.cbt.comprobante_nro, 1);
  EXPECT_EQ(open_quantities(order), (Rows{{"6", "1"}}));
  EXPECT_EQ(db.rows("select cbte_nro_externo from cbtes where id_estado_cbte = 7"), (Rows{{"USED"}}));
}

// Eight workstations with 12 invoices each make 96, numbered 1 to 96 without gaps, which leaves
// the counter at 97. The order gives up 1 and 2 units per invoice: 500 - 96 = 404 and 500 - 192 =
// 308.
TEST_F(NewInvoice, EightWorkstationsNeitherRepeatNorLoseANumberOrAQuantity) {
  constexpr int workstations = 8;
  constexpr int invoices_each = 12;
  const int order = order_of({{"TOR-10", 500}, {"MOT-05", 500}});
  Voucher on_account = draft("FAA", {{"TOR-10", 1, order, 1}, {"MOT-05", 2, order, 2}});
  // The same order lines as on_account but in the opposite sequence, so that saves running
  // together reach for the same two rows from both ends. Both vouchers also ask for number 1.
  Voucher cash = draft("FAA", {{"MOT-05", 2, order, 2}, {"TOR-10", 1, order, 1}});
  pay_cash(cash);
  on_account.cbt.comprobante_nro = cash.cbt.comprobante_nro = 1;

  db.allow_failures();
  for (int n = 0; n < workstations; ++n) {
    // The loop variable n is captured by value because the task may run after the loop has moved
    // on. The two model vouchers are shared by reference, so each round saves a copy and never
    // writes to them.
    application().start([&, n](suite::Context& workstation) {
      for (int made = 0; made < invoices_each; ++made) {
        Voucher voucher = n % 2 == 0 ? on_account : cash;
        save_invoice(workstation, voucher);
        // As its printing does.
        suite::advance_counter_past(workstation, "FAA", voucher.cbt.comprobante_nro);
      }
    });
  }
  // The tasks use locals of this test by reference and must be finished before it reads the
  // results or returns.
  user.screen.wait_until_idle();

  EXPECT_EQ(db.rows("select count(distinct comprobante_nro), min(comprobante_nro), max(comprobante_nro) from cbtes"
                    " where id_tipo_cbte = 'FAA'"),
            (Rows{{"96", "1", "96"}}));
  EXPECT_EQ(counter_of("FAA"), 97);
  EXPECT_EQ(open_quantities(order), (Rows{{"404", "1"}, {"308", "1"}}));
}

// A name that is more than a plain identifier is reported to the user and not executed; the result
// is 0 and the voucher stays saved. With a plain name the procedure's own result, 77, comes back,
// and the voucher in memory shows the note that the procedure wrote to the database.
TEST_F(NewInvoice, TheTypesProcedureRunsOnlyUnderAPlainName) {
  db.execute(
      "create procedure marcar (id integer) returns (generado integer) as begin"
      " update cbtes set nota_part1 = 'visto' where id_trans = :id; generado = 77; end");
  Voucher voucher = saved(draft("FAA"));
  voucher.type.imp_sp = "marcar(1); delete from cbtes --";
  // Starts at -1 so that the 0 expected later can only have come from the call.
  int generated = -1;
  start([&](suite::Context& context) { generated = ejecutar_sp_tipo(context, voucher); });
  EXPECT_THAT(user.answer(), ::testing::StartsWith("El comprobante quedó guardado, pero no se pudo ejecutar el "
                                                   "procedimiento «marcar(1); delete from cbtes --» de su tipo.|"));
  EXPECT_EQ(generated, 0);
  EXPECT_EQ(voucher.cbt.nota_part1, "");

  voucher.type.imp_sp = "marcar";
  EXPECT_EQ(ejecutar_sp_tipo(context(), voucher), 77);
  EXPECT_EQ(voucher.cbt.nota_part1, "visto");
}

}  // namespace
}  // namespace zelvor::testing
