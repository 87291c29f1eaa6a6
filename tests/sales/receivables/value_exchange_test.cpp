/*
 * Drives the receipt form that exchanges values through simulated keystrokes and picks, then
 * checks what reached the database. A receipt balances two lists, the concepts and the values, and
 * from them the form can build an accounting entry that it stores with the voucher. Most tests
 * open a receipt, fill both lists, press OK and read the rows back under the newest transaction
 * id; others reopen a stored receipt to see what may still change. Grids show amounts as
 * "1.000,00" with an empty side blank, while the database gives "1000.00" and "0.00", so the two
 * kinds of expectation are written differently.
 */
#include <gmock/gmock.h>

#include "entry_lines_test.h"
#include "runtime/picture.h"
#include "sales/receivables/exports.h"
#include "sales/receivables/value_exchange.h"
#include "sales/receivables/value_exchange_form.h"
#include "suite/data/voiding.h"
#include "support/invoicing/invoicing_test.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The helpers that add lines need a receipt already open. Each selects its own tab first, so they
// can be called in any order and from whichever tab the last step left showing.
class ValueExchange : public InvoicingTest {
 protected:
  // The form is opened by name, so its procedures must be in the catalogue before a test calls
  // open().
  ValueExchange() { sales::export_receivables(catalogue); }

  // Up to the header, with the register and the type chosen.
  void start_receipt() {
    // The register is asked for before the type, and the two picks must keep that order.
    open("RECIBOS:VALORES:CANJE");
    user.pick("Caja Central");
    user.pick("REC");
  }

  // No kind of value is chosen, so this relies on the one that the dialog proposes, which is
  // stored as 'EFE'. A negative amount is money handed out.
  void add_cash(std::string_view amount) {
    user.tab("&Valores");
    user.press("?AGREGARVALORES");
    user.type("?VAL:IMPORTE", amount);
    user.press("?OK");
  }

  // Stored as 'CH3'. Besides the amount, this helper fills in the bank, the number and the
  // crediting date, which is counted from today so that it lies ahead whenever the test runs.
  void add_cheque(std::string_view amount) {
    user.tab("&Valores");
    user.press("?AGREGARVALORES");
    user.choose("?VAL:ID_TIPO_VAL", "Cheque de terceros");
    user.type("?VAL:IMPORTE", amount);
    user.type("?VAL:ID_BANCO", "1");
    user.type("?VAL:VALOR_NRO", "4512");
    user.type("?VAL:FECHA_ACREDITACION", show(today() + 30, "d6"));
    user.press("?OK");
  }

  // The line is typed in the grid itself: the first scan gives the concept, the second its amount.
  // Entries built from concept 1 credit the account with alias 1201.
  void add_concept(std::string_view amount) {
    user.tab("&Observación y Conceptos");
    user.press("?INSERT:5");
    user.scan("1");
    user.scan(amount);
  }

  // Calls the form's procedure directly instead of opening it by name, because the request, the id
  // and the event have to be in the context before it runs. The lambda captures by value and so
  // keeps its own copies of the arguments.
  void open_stored(suite::Request request, int id_trans, suite::CallingEvent event = suite::e_Ninguno) {
    start([=](suite::Context& context) {
      context.request = request;
      context.handover.id_trans = id_trans;
      context.handover.evento = event;
      sales::recibos_valores_canje(context);
    });
  }

  // Names the receipt just saved only while nothing else has been stored after it.
  int newest() { return db.sql.value<int>("select max(id_trans) from cbtes"); }
  // The number that the next REC will take. Tests read it before saving, since a save moves it on.
  int counter() { return db.sql.value<int>("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'REC'"); }
};

// The clerk gives cash for a customer's cheque: the values cancel out, and the entry moves the money between accounts.
TEST_F(ValueExchange, AChequeExchangedForCash) {
  const int number = counter();
  start_receipt();
  // 1000 in and 1000 out leave a total of 0, which equals the total of no concepts, so the receipt
  // can be saved without any.
  add_cheque("1000");
  add_cash("-1000");
  user.tab("A&siento");
  user.press("?GENAUTO");
  // The negative cash becomes a credit of 1.000,00 on 1101, not a debit of -1.000,00.
  EXPECT_EQ(user.rows("?CHILDLIST:4", {"Alias", "Debe", "Haber"}),
            (Rows{{"1102", "1.000,00", ""}, {"1101", "", "1.000,00"}}));
  user.press("?OK");

  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), suite::RequestCompleted);
  const int id = newest();
  // The total is 0.00 and the customer is null, yet the voucher takes the counter's number.
  EXPECT_EQ(db.rows("select id_tipo_cbte, comprobante_nro, id_estado_cbte, imp_total, id_cliente from cbtes"
                    " where id_trans = ?",
                    id),
            (Rows{{"REC", std::to_string(number), "2", "0.00", "NULL"}}));
  // A cash movement is written even though its amount is 0.00.
  EXPECT_EQ(db.rows("select importe, id_tipo_mov_caja, id_estado_mov_caja, id_periodo_caja from cajas_mov"),
            (Rows{{"0.00", "7", "2", "1"}}));
  // The values keep the signs they were typed with; only the entry turns the negative one into a
  // credit.
  EXPECT_EQ(
      db.rows("select id_tipo_val, importe, id_estado_valor from valores where id_trans = ? order by id_valor", id),
      (Rows{{"CH3", "1000.00", "3"}, {"EFE", "-1000.00", "1"}}));
  EXPECT_EQ(db.rows("select item, alias, debe, haber from cbtes_ctas_contables where id_trans = ?", id),
            (Rows{{"1", "1102", "1000.00", "0.00"}, {"2", "1101", "0.00", "1000.00"}}));
  EXPECT_EQ(counter(), number + 1);
  // With no customer on the receipt, no customer's account gets a line.
  EXPECT_EQ(db.rows("select count(*) from clientes_ctacte"), (Rows{{"0"}}));
}

// Every concept line is stored negated, whatever its sign; the receipt is worth what its values bring.
TEST_F(ValueExchange, ConceptsAreStoredNegatedAndTheEntryCreditsThemAsTyped) {
  start_receipt();
  // 150 - 50 = 100, which the cash below has to match.
  add_concept("150");
  add_concept("-50");
  add_cash("100");
  user.tab("A&siento");
  user.press("?GENAUTO");
  // Both concepts belong to 1201 and come out as one credit of 150 - 50 = 100.
  EXPECT_EQ(user.rows("?CHILDLIST:4", {"Alias", "Debe", "Haber"}),
            (Rows{{"1101", "100,00", ""}, {"1201", "", "100,00"}}));
  user.choose("?LOC:IMPRESION", "Ticket");
  user.press("?OK");
  // The message about the printout does not undo the save: the form closes as completed and the
  // receipt is found below.
  EXPECT_EQ(user.answer(),
            "\"Impresión de Control de Caja\" pertenece al módulo Reportes de Tesorería, que no está instalado.");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), suite::RequestCompleted);

  const int id = newest();
  // The sign is turned on each line, so 150 becomes -150.00 and -50 becomes 50.00.
  EXPECT_EQ(db.rows("select item, importe, id_periodo_caja from cajas_mov_conceptos where id_trans = ?", id),
            (Rows{{"1", "-150.00", "1"}, {"2", "50.00", "1"}}));
  EXPECT_EQ(db.rows("select id_estado_cbte, imp_gravado, imp_total from cbtes where id_trans = ?", id),
            (Rows{{"2", "100.00", "100.00"}}));
  EXPECT_EQ(db.rows("select importe from cajas_mov where id_trans = ?", id), (Rows{{"100.00"}}));

  // The receipts browse voids it as any other voucher.
  EXPECT_TRUE(suite::anular_cbte(context(), id));
  EXPECT_EQ(db.rows("select id_estado_cbte from cbtes where id_trans = ?", id), (Rows{{"3"}}));
}

// The type chosen proposes its number when numbered automatically or semi-automatically; one that shares another's
// counter leaves the number that the receipt opened with.
TEST_F(ValueExchange, OnlyAnAutomaticOrSemiAutomaticTypeProposesItsNumber) {
  // Three different counters let the number shown tell where it came from: 10 is REC's, 50 is
  // APN's own and 70 is DCN's.
  db.execute("update cbtes_tipos set proximo_nro = 10 where id_tipo_cbte = 'REC'");
  db.execute("update cbtes_tipos set proximo_nro = 50 where id_tipo_cbte = 'APN'");
  db.execute("update cbtes_tipos set proximo_nro = 70 where id_tipo_cbte = 'DCN'");
  bool register_chosen = false;
  for (const auto& [kind, shown] : std::vector<std::pair<std::string, std::string>>{
           {"AUT", "00000050"}, {"SEM", "00000050"}, {"DEP", "00000010"}, {"MAN", "00000010"}}) {
    SCOPED_TRACE(kind);
    // DCN is named as the numbering type in every case, so 'AUT' and 'SEM' also show that they
    // ignore it. 'DEP' keeps the 10 of the opening and does not show DCN's 70.
    db.execute("update cbtes_tipos set tipo_num = ?, id_tipo_cbte_numerador = 'DCN' where id_tipo_cbte = 'APN'", kind);
    open("RECIBOS:VALORES:CANJE");
    // The register chosen once serves the receipts that follow.
    if (!std::exchange(register_chosen, true)) user.pick("Caja Central");
    user.pick("APN");
    EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), shown);
    user.close();
  }
}

// Receipts without a customer are compared with one another, and the counter advances whatever number is typed.
TEST_F(ValueExchange, ATypedNumberThatIsTakenIsRefused) {
  db.execute("update cbtes_tipos set tipo_num = 'SEM' where id_tipo_cbte = 'REC'");
  db.execute("insert into transacciones (id_trans) values (30)");
  // Holds number 5 of REC with no customer, the same combination that the form is about to try.
  db.execute(
      "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, cbte_grupo, id_cliente)"
      " values (30, 'REC', 1, 5, 0, null)");
  const int number = counter();
  start_receipt();
  user.type("?CBT:COMPROBANTE_NRO", "5");
  add_concept("10");
  add_cash("10");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Comprobante Duplicado");
  // The refusal comes without using up a number.
  EXPECT_EQ(counter(), number);

  // Only the number is corrected; the concept and the cash typed before the refusal are still
  // there and are saved with it.
  user.type("?CBT:COMPROBANTE_NRO", "6");
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select comprobante_nro from cbtes where id_trans = ?", newest()), (Rows{{"6"}}));
  // Nobody asked for an entry, and the company does not book every movement.
  EXPECT_EQ(db.rows("select count(*) from cbtes_ctas_contables where id_trans = ?", newest()), (Rows{{"0"}}));
  EXPECT_EQ(counter(), number + 1);
  db.execute("delete from cbtes where id_trans = 30");
  db.execute("delete from transacciones where id_trans = 30");
}

// One form goes through all the refusals in turn, so each step starts from what the previous
// correction left, and the last save stores the result.
TEST_F(ValueExchange, RefusalsLeaveTheReceiptAsTyped) {
  start_receipt();
  add_concept("100");
  // 120 against concepts of 100: saving wants both totals equal, so too much is refused as well.
  add_cash("120");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "El total en Forma de Pago debe ser igual a el total de los Conceptos");

  user.tab("A&siento");
  // Takes out the 120, leaving 50 against 100 after the next line.
  user.press("?BORRARVAL");
  add_cash("50");
  // Building the entry only asks that the values reach the concepts. 50 falls short of 100, and
  // the grid stays empty.
  user.press("?GENAUTO");
  EXPECT_EQ(user.answer(), "El total en Forma de Pago debe ser mayor o igual a 100,00");
  EXPECT_THAT(user.rows("?CHILDLIST:4"), IsEmpty());

  // 50 + 50 = 100 settles the totals, so the next save gets as far as the date, which is
  // tomorrow's.
  add_cash("50");
  user.type("?CBT:FECHA_D", show(today() + 1, "d6"));
  user.press("?OK");
  EXPECT_EQ(user.answer(), "La fecha del Recibo no es correcta. Verifíquela.");
  user.type("?CBT:FECHA_D", show(today(), "d6"));

  user.tab("A&siento");
  user.press("?GENAUTO");
  // A debit of 90 against a credit of 100 does not balance and is refused outright.
  user.edit_cell("?CHILDLIST:4", 0, "Debe", "90");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "El total del asiento no balancea.");
  // 90 against 90 balances but differs from the 100 of the values. That is a question and not a
  // refusal, so the answer decides.
  user.edit_cell("?CHILDLIST:4", 1, "Haber", "90");
  user.press("?OK");
  EXPECT_EQ(user.answer("&No"),
            "El total del asiento no corresponde con el total de la forma de pago.|Desea Continuar ?");
  EXPECT_EQ(db.rows("select count(*) from cbtes"), (Rows{{"0"}}));
  // After the "No" the concept still reads 100,00, not the negated amount that a save writes.
  EXPECT_THAT(user.column("?CHILDLIST:5", "Importe"), ::testing::ElementsAre("100,00"));

  user.press("?OK");
  user.answer("&Si");
  EXPECT_FALSE(user.has_window());
  // Accepted with "Si", the entry is stored at the 90 typed and is not rebuilt at 100.
  EXPECT_EQ(db.rows("select sum(debe), sum(haber) from cbtes_ctas_contables"), (Rows{{"90.00", "90.00"}}));
}

// Leaving the register's list gives a message, while leaving the type's list closes the form
// quietly as cancelled. Neither leaves a transaction behind.
TEST_F(ValueExchange, NotChoosingTheTypeOrTheRegisterStoresNothing) {
  open("RECIBOS:VALORES:CANJE");
  user.key(ui::keys::escape);
  EXPECT_EQ(user.answer(), "Debe seleccionar una caja.");
  EXPECT_FALSE(user.has_window());

  open("RECIBOS:VALORES:CANJE");
  user.pick("Caja Central");
  user.key(ui::keys::escape);
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), suite::RequestCancelled);
  EXPECT_EQ(db.rows("select count(*) from transacciones"), (Rows{{"0"}}));
}

// A stored receipt can only have its entry corrected, and keeps its currency, rate and register.
TEST_F(ValueExchange, ChangingARebuildsOnlyItsEntry) {
  start_receipt();
  add_concept("100");
  add_cash("100");
  user.press("?OK");
  const int id = newest();
  // The currency, rate and cash period are altered in the database to values that a new receipt
  // would not have, so a save that wrote them afresh would show.
  db.execute("update cbtes set id_moneda = 'DOL', cotizacion = 1250 where id_trans = ?", id);
  db.execute("update cajas_mov set id_periodo_caja = 7 where id_trans = ?", id);
  db.execute("update cajas_mov_conceptos set id_periodo_caja = 7 where id_trans = ?", id);

  open_stored(suite::ChangeRecord, id, suite::e_Rec_Ver_Asiento);
  EXPECT_FALSE(user.is_enabled("?AGREGARVALORES"));
  EXPECT_FALSE(user.is_enabled("?INSERT:5"));
  EXPECT_TRUE(user.is_enabled("?GENAUTO"));
  EXPECT_EQ(user.shown("?CBT:COTIZACION"), "1.250,0000");
  user.press("?GENAUTO");
  // The amounts enter as they are, 100 and not 100 times the rate of 1250.
  EXPECT_EQ(user.rows("?CHILDLIST:4", {"Alias", "Debe", "Haber"}),
            (Rows{{"1101", "100,00", ""}, {"1201", "", "100,00"}}));
  user.press("?OK");
  EXPECT_FALSE(user.has_window());

  EXPECT_EQ(db.rows("select id_moneda, cotizacion, id_estado_cbte, imp_total from cbtes where id_trans = ?", id),
            (Rows{{"DOL", "1250.0000", "2", "100.00"}}));
  // Still -100.00: saving again must not negate the stored concept a second time.
  EXPECT_EQ(db.rows("select importe, id_periodo_caja from cajas_mov_conceptos"), (Rows{{"-100.00", "7"}}));
  // One movement and one value, as before, so the change added no second set.
  EXPECT_EQ(db.rows("select count(*) from cajas_mov"), (Rows{{"1"}}));
  EXPECT_EQ(db.rows("select count(*) from valores"), (Rows{{"1"}}));
  EXPECT_EQ(db.rows("select sum(debe), sum(haber) from cbtes_ctas_contables"), (Rows{{"100.00", "100.00"}}));
  db.execute("update cbtes set id_moneda = 'PES', cotizacion = 1 where id_trans = ?", id);
}

TEST_F(ValueExchange, AViewedReceiptCannotChangeAndAClosedOneDoesNotOpen) {
  start_receipt();
  add_cash("0.01");
  add_concept("0.01");
  user.press("?OK");
  const int id = newest();

  open_stored(suite::ViewRecord, id);
  EXPECT_FALSE(user.is_visible("?OK"));
  EXPECT_FALSE(user.is_enabled("?GENAUTO"));
  // The stored value is listed even though nothing can be edited.
  EXPECT_EQ(user.column("?LISTVALORES", "Importe").size(), 1);
  user.press("?CANCEL");

  // The books are asked of its period, not of its date.
  db.set_parameter("Fecha_Cierre_Cont", today() + 1);
  // The first of the month of today + 40 lies at most 30 days before it, hence no earlier than
  // today + 10. That is past the closing date of today + 1 on any day of the year, while the
  // receipt's own date is not.
  db.execute("update cbtes set periodo = ? where id_trans = ?", (today() + 40).first_of_month(), id);
  restart();
  open_stored(suite::ChangeRecord, id);
  EXPECT_FALSE(user.has_message());
  EXPECT_TRUE(user.has_window());
  user.press("?CANCEL");

  // Nothing else changes between the two openings, so it is the entry's id that makes the form
  // refuse, with the period still after the closing date.
  db.execute("update cbtes set id_asiento = 5 where id_trans = ?", id);
  open_stored(suite::ChangeRecord, id);
  EXPECT_THAT(user.answer(), HasSubstr("período de iva o contable cerrado"));
  EXPECT_FALSE(user.has_window());
}

// The receipt's entry grid takes an alias as the voucher forms' does.
TEST_F(ValueExchange, AnEntryLineTakesTheAccountOfItsAliasOrOneChosenInTheChart) {
  start_receipt();
  add_concept("100");
  add_cash("100");
  user.tab("A&siento");
  user.press("?GENAUTO");
  type_aliases_on_the_first_entry_line(user, "?CHILDLIST:4", {"Alias", "Nro.", "Descripcion"});
  user.press("?OK");
  ASSERT_FALSE(user.has_window());
  // The first line moved to 1103 and kept its debit of 100; the second was not touched.
  EXPECT_EQ(db.rows("select alias, debe from cbtes_ctas_contables where id_trans = ? order by item", newest()),
            (Rows{{"1103", "100.00"}, {"1201", "0.00"}}));
}

// Values in pesos and in dollars of one account make one debit at the national amount, concepts of one account one
// credit; a credit typed on a debit line is refused by setting it to nothing.
TEST_F(ValueExchange, TheEntryDebitsValuesAtTheirRateAndMergesEachAccountsSide) {
  start_receipt();
  add_concept("3000");
  add_concept("1000");
  user.tab("&Valores");
  user.press("?AGREGARVALORES");
  // 10 dollars at 350 are 3500 pesos, and with the 500 in cash they make the 4000 of the two
  // concepts.
  user.type("?VAL:IMPORTE", "10");
  user.choose("?VAL:ID_MONEDA", "Dólares");
  user.type("?VAL:COTIZACION", "350");
  user.press("?OK");
  add_cash("500");
  user.tab("A&siento");
  user.press("?GENAUTO");
  EXPECT_EQ(user.rows("?CHILDLIST:4", {"Alias", "Debe", "Haber"}),
            (Rows{{"1101", "4.000,00", ""}, {"1201", "", "4.000,00"}}));
  user.edit_cell("?CHILDLIST:4", 0, "Haber", "10");
  EXPECT_EQ(user.rows("?CHILDLIST:4", {"Debe", "Haber"}), (Rows{{"4.000,00", ""}, {"", "4.000,00"}}));
  user.press("?OK");
  ASSERT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select alias, debe, haber from cbtes_ctas_contables where id_trans = ? order by item", newest()),
            (Rows{{"1101", "4000.00", "0.00"}, {"1201", "0.00", "4000.00"}}));
  EXPECT_EQ(db.rows("select id_estado_cbte, imp_total from cbtes where id_trans = ?", newest()),
            (Rows{{"2", "4000.00"}}));
}

// A value proposes what the concepts still lack, before any entry was built.
TEST_F(ValueExchange, AValueProposesWhatTheConceptsStillLack) {
  start_receipt();
  add_concept("150");
  user.tab("&Valores");
  user.press("?AGREGARVALORES");
  // Nothing has been paid yet, so the whole 150 is proposed.
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "150,00");
  user.type("?VAL:IMPORTE", "100");
  user.press("?OK");
  user.press("?AGREGARVALORES");
  // 150 - 100 = 50 remains.
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "50,00");
  user.press("?CANCEL");
  user.close();
  // Closing with lines already entered asks first, and "Sí" discards them.
  EXPECT_EQ(user.answer("Sí"), "¿Está seguro de que desea cancelar?");
  EXPECT_FALSE(user.has_window());
}

// Where the company books every cash movement, a receipt saved without an entry gets the automatic one.
TEST_F(ValueExchange, AnEntryIsBuiltAtTheSaveWhereEveryMovementIsBooked) {
  // The entry button is never pressed in this test, so the lines found at the end can only come
  // from the save.
  db.set_parameter("Cajas_Mov_Asientos", 1);
  start_receipt();
  add_concept("100");
  add_cash("100");
  user.press("?OK");
  ASSERT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select alias, debe, haber from cbtes_ctas_contables where id_trans = ? order by item", newest()),
            (Rows{{"1101", "100.00", "0.00"}, {"1201", "0.00", "100.00"}}));
}
// A new receipt does not take the values that someone stored under its provisional id.
TEST_F(ValueExchange, ANewReceiptStartsWithoutValues) {
  // With 40 as the last transaction the new receipt opens as 41, the id under which the next
  // statement plants a value.
  db.execute("insert into transacciones (id_trans) values (40)");
  db.execute("insert into valores (id_valor, id_trans, id_tipo_val, importe, importe_mn) values (9, 41, 'EFE', 5, 5)");
  start_receipt();
  // Confirms that the ids do collide; otherwise an empty list would prove nothing.
  EXPECT_EQ(user.shown("?CBT:ID_TRANS"), "41");
  user.tab("&Valores");
  EXPECT_THAT(user.rows("?LISTVALORES"), IsEmpty());
  user.close();
  db.execute("delete from valores");
  db.execute("delete from transacciones");
}

}  // namespace
}  // namespace zelvor::testing
