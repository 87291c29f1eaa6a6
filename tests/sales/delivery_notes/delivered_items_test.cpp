/*
 * Exercises the window that lists delivered lines and acts on those marked. A test seeds notes,
 * lists them, marks rows with a quantity and then completes them, which lowers their balances, or
 * recovers them, which also writes a new voucher linked to the origin lines. The report tests send
 * the listed rows to a file and compare it byte by byte. Marks belong to rows of the list, so
 * by_customer() has to run before mark().
 */
#include <cstdlib>

#include "notes_test.h"
#include "runtime/os.h"

namespace zelvor::testing {
namespace {

constexpr const char* detail = "?DETALLE";

// Points TEMP at the test's own folder, where the export is then looked for. The variable belongs
// to the whole process, so the destructor removes it before another test runs.
class DeliveredItems : public NotesTest {
 protected:
  DeliveredItems() { setenv("TEMP", folder().c_str(), 1); }
  ~DeliveredItems() override { unsetenv("TEMP"); }

  // Lists the lines of customer 2, the one add() gives a voucher when the test names none.
  void by_customer() {
    open("CONSULTA:ITEMS:REMITIDOS");
    user.tab("2) Por Cliente");
    user.type("?LOC:ID_CLIENTE", "2");
    user.press("?GENERAR");
  }
  // Marks the row with that quantity.
  void mark(int row, std::string_view quantity) {
    // A quantity above the line's balance raises a warning after ?OK. It is left open here, so the
    // caller must answer it before doing anything else.
    user.click(detail, row);
    user.press("?SELECCIONAR");
    user.type("?GLO:CANTIDAD", quantity);
    user.press("?OK");
  }
  std::string csv() const { return folder() + "/Brunsol/Items_remitidos.csv"; }
};

TEST_F(DeliveredItems, TheSearchFindsNotesFromTheFirstDayUpToTheLastAndHidesVoidOnes) {
  // Notes 1 and 5 are found. The others fall out one reason each: 2 is void, 3 is dated tomorrow
  // and 4 is an invoice.
  add("REM", {.fecha_d = Date(2001, 1, 1)});
  add("REM", {.id_estado_cbte = suite::Est_Cbte_Anulado});
  add("REM", {.fecha_d = today() + 1});
  add("FAA");
  add("REM", {.id_estado_cbte = suite::Est_Cbte_Cumplido}, 10, 0);
  by_customer();
  EXPECT_EQ(join(user.column(detail, "Nro"), " "), "1 5");
  // Checking this box narrows the list: note 5, fulfilled and with no balance, goes, and note 1
  // stays.
  user.check("?LOC:MOSTRARTODO");
  user.press("?GENERAR");
  EXPECT_EQ(join(user.column(detail, "Nro"), " "), "1");
}

TEST_F(DeliveredItems, TheObservationTabListsInvoiceLinesThatCannotBeMarked) {
  const int invoice = add("FAA");
  db.execute("update cbtes_items set observacion = 'caja rota', analisis = 'a7' where id_trans = ?", invoice);
  open("CONSULTA:ITEMS:REMITIDOS");
  user.tab("4) Por Observación");
  user.type("?LOC:OBSERVA", "rota");
  user.press("?GENERAR");
  EXPECT_EQ(join(user.column(detail, "Nro"), " "), std::to_string(invoice));
  user.type("?LOC:NRO_ANALISIS", "a7");
  user.press("?BUSCARANALISIS");
  // The completion reports success, yet the invoice line that was found keeps its whole balance,
  // 10/10.
  user.press("?COMPLETAR");
  user.answer("Si");
  EXPECT_EQ(user.answer(), "Los remitos han sido completados.");
  EXPECT_EQ(line_of(invoice), "10/10");
}
TEST_F(DeliveredItems, CompletingLowersTheMarkedLinesOnly) {
  const int first = add("REM");
  const int second = add("REM", {}, 10, 3);
  const int third = add("REM");
  by_customer();
  mark(0, "4");
  // The second line has a balance of 3, so marking 5 brings the warning but is accepted.
  // Completing takes the first line from 10 to 6, stops the second at 0 rather than -2, and leaves
  // the unmarked third alone.
  mark(1, "5");
  EXPECT_EQ(user.answer(), "Atención: esta facturando una cantidad mayor a la del Pedido");
  user.press("?COMPLETAR");
  user.answer("Si");
  user.answer();
  EXPECT_EQ(line_of(first) + " " + line_of(second) + " " + line_of(third), "10/6 10/0 10/10");
}

TEST_F(DeliveredItems, ACompletionThatFailsSaysSoAndChangesNothing) {
  const int first = add("REM");
  const int second = add("REM");
  by_customer();
  mark(0, "4");
  mark(1, "5");
  // Fails every update of the lines until it is cleared with an empty function.
  db.fail_when([&](std::string_view statement) { return lower(statement).starts_with("update cbtes_items"); });
  user.press("?COMPLETAR");
  user.answer("Si");
  EXPECT_THAT(user.answer(), HasSubstr("Error al actualizar cbtes_items"));
  db.fail_when({});
  EXPECT_EQ(line_of(first) + " " + line_of(second), "10/10 10/10");
}

TEST_F(DeliveredItems, ARecoveryOfNoTypeIsRefused) {
  // The parameter names the type of the voucher to create. With a type that does not exist, the
  // origin line keeps its balance and no voucher is added, so the newest is still the seeded note.
  db.set_parameter("T_Cbte_Recupero", "XYZ");
  const int first = add("REM");
  by_customer();
  mark(0, "4");
  user.press("?RECUPERO");
  user.answer("Si");
  EXPECT_EQ(user.answer(), "Error al Actualizar Cbtes_tipos");
  EXPECT_EQ(line_of(first), "10/10");
  EXPECT_EQ(newest_voucher(), first);
}

TEST_F(DeliveredItems, ARecoveryVoucherIsWrittenWholeOrNotAtAll) {
  const int first = add("REM");
  by_customer();
  user.press("?RECUPERO");
  user.answer("Si");
  EXPECT_EQ(user.answer(), "Debe marcar algún Items.");

  mark(0, "4");
  const int vouchers = db.sql.value<int>("select count(*) from cbtes");
  // The failure hits the link between the new voucher and its origin. An unchanged voucher count
  // shows that the new header does not survive it either.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("insert into cbtes_aplica"); });
  user.press("?RECUPERO");
  user.answer("Si");
  EXPECT_THAT(user.answer(), HasSubstr("Error al agregar en cbtes aplica"));
  EXPECT_EQ(db.sql.value<int>("select count(*) from cbtes"), vouchers);
  EXPECT_EQ(line_of(first), "10/10");

  db.fail_when({});
  // The mark made before the failure is still there, so the same recovery can be tried again
  // without marking anew.
  user.press("?RECUPERO");
  user.answer("Si");
  EXPECT_EQ(user.answer(), "Comprobante generado con exito");
  const int recovery = newest_voucher();
  EXPECT_EQ(header(recovery, "id_tipo_cbte, id_estado_cbte, id_cliente"), (Texts{"ING", "1", "2"}));
  EXPECT_EQ(db.rows("select id_trans, item, id_trans_d, item_d, cantidad from cbtes_aplica"),
            (Rows{{std::to_string(recovery), "1", std::to_string(first), "1", "4.0000"}}));
  EXPECT_EQ(line_of(first), "10/6");
  EXPECT_EQ(line_of(recovery), "4/4");
}

// The recovery voucher takes the type's counter as its number, numbers its lines in the list's order whatever the
// origin lines' numbers, and lowers each origin line by what was marked, never below zero.
TEST_F(DeliveredItems, ARecoveryVoucherIsNumberedByItsTypesCounterAndNumbersItsLinesInOrder) {
  db.execute("update cbtes_tipos set proximo_nro = 120 where id_tipo_cbte = 'ING'");
  const int first = add("REM");
  const int second = add("REM");
  db.execute("update cbtes_items set item = 3, observacion = 'caja rota' where id_trans = ?", second);
  by_customer();
  mark(0, "4");
  // 12 is more than the 10 open, hence the warning answered next. The recovery line carries the
  // full 12, and the origin line stops at 0.
  mark(1, "12");
  user.answer();
  user.press("?RECUPERO");
  user.answer("Si");
  EXPECT_EQ(user.answer(), "Comprobante generado con exito");

  const int recovery = newest_voucher();
  EXPECT_EQ(header(recovery, "comprobante_nro, cbte_grupo, id_estado_cbte, id_cliente, destinatario"),
            (Texts{"120", "1", "1", "2", "Ferretería del Sur"}));
  EXPECT_EQ(db.sql.value<int>("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'ING'"), 121);
  // The observation is the origin line's text, a space and the customer's name, so an empty text
  // leaves a leading space.
  EXPECT_EQ(db.rows("select item, cantidad, cantidad_saldo, observacion from cbtes_items where id_trans = ? "
                    "order by item",
                    recovery),
            (Rows{{"1", "4.0000", "4.0000", " Ferretería del Sur"},
                  {"2", "12.0000", "12.0000", "caja rota Ferretería del Sur"}}));
  EXPECT_EQ(
      db.rows("select item, id_trans_d, item_d, cantidad from cbtes_aplica where id_trans = ? order by item", recovery),
      (Rows{{"1", std::to_string(first), "1", "4.0000"}, {"2", std::to_string(second), "3", "12.0000"}}));
  EXPECT_EQ(line_of(first), "10/6");
  EXPECT_EQ(show(db.sql.find<CbtesItems>(second, 3)->cantidad_saldo, "n_13"), "0");
}

TEST_F(DeliveredItems, ThePrintedRowsGoToTheFile) {
  const int id = add("REM");
  // Holds both characters that have a meaning in the file: the semicolon separates fields and the
  // double quote encloses them. Each is written as a bar, so the text comes out as uno| |dos|.
  db.execute("update cbtes_items set observacion = 'uno; \"dos\"', analisis = 'l-1' where id_trans = ?", id);
  by_customer();
  // Nothing is in the file before the report runs, so the content compared below comes from that
  // run.
  EXPECT_EQ(os::read_file(csv()), "");
  user.check("?LOC:EXPORTAR");
  user.press("?REPORTE");
  user.answer("Si");
  EXPECT_EQ(user.answer(), "Reporte finalizado con éxito");
  // The file is in a single-byte encoding, where the accented i is the byte ED. The literal is
  // broken right after it because the following "a" is also a hexadecimal digit and would be read
  // as part of the escape. Quantities are padded on the left to 20 characters.
  EXPECT_EQ(os::read_file(csv()),
            "\"Nro.Lente\";\"Cantidad\";\"Codigo\";\"Producto\";\"Fecha\";\"Cbte\";\"Numero\";\"Cod.Cliente\";"
            "\"Razon Social\";\"Observaciones\"\r\n\"L-1\";             10,0000;\"TOR-10\";\"\";" +
                typed(today()) +
                ";\"REM\";              1,0000;\"\";\"Ferreter\xED"
                "a del Sur\";\"uno| |dos|\"\r\n");
}

// The 100 characters before the observation leave it 850 of the 950 that a line may take.
TEST_F(DeliveredItems, AnObservationThatWouldPassTheLinesLimitIsCutAndSaysSo) {
  const int id = add("REM");
  db.execute("update cbtes_items set observacion = ?, analisis = 'l-1' where id_trans = ?", std::string(1000, 'x'), id);
  by_customer();
  user.check("?LOC:EXPORTAR");
  user.press("?REPORTE");
  user.answer("Si");
  user.answer();
  // Rows end in a carriage return and a line feed. Splitting at the line feed leaves the carriage
  // return on the row, which is why the expected text ends with one.
  const std::vector<std::string> lines = split(os::read_file(csv()), '\n');
  ASSERT_EQ(lines.size(), 3U);  // the headings, the row and nothing after its line break
  EXPECT_EQ(lines[1], "\"L-1\";             10,0000;\"TOR-10\";\"\";" + typed(today()) +
                          ";\"REM\";              1,0000;\"\";\"Ferreter\xED"
                          "a del Sur\";\"DATO TRUNCADO: ||" +
                          std::string(850, 'x') + "||\"\r");
  // The notice and the bars around the cut text come on top of the limit, so the line is longer
  // than 950: of the 1000 characters 850 remain.
  EXPECT_EQ(lines[1].size(), 973U);
}

TEST_F(DeliveredItems, ACustomersLinesAreThereAtOnceWhenLittleIsPendingAndLaterOnesOfAnotherTypeHideThem) {
  const int moved_on = add("REM", {.fecha_d = today() - 3});
  const int kept = add("REM", {.fecha_d = today() - 3}, 40, 40);
  db.execute("update cbtes_items set analisis = 'A1' where id_trans in (?, ?)", moved_on, kept);
  // The invoice added next shares the analysis and the product of the first note but not this
  // product, so it hides the first note and leaves this one. That it belongs to another customer
  // makes no difference.
  db.execute("update cbtes_items set id_producto = 'ADH-25' where id_trans = ?", kept);
  const int later = add("FAA", {.id_cliente = 3});
  db.execute("update cbtes_items set analisis = 'A1' where id_trans = ?", later);
  open("CONSULTA:ITEMS:REMITIDOS:POR_CLIENTE", {2});
  // With both notes pending the window opens empty and waits for ?GENERAR.
  EXPECT_EQ(join(user.column(detail, "Nro"), " "), "");
  user.press("?GENERAR");
  EXPECT_EQ(join(user.column(detail, "Nro"), " "), std::to_string(kept));

  // Fulfilled, it no longer counts as pending.
  db.execute("update cbtes set id_estado_cbte = 2 where id_trans = ?", moved_on);
  // The list fills by itself only on opening, so the window is closed and opened again to see the
  // effect of the new state.
  user.press("?CLOSE");
  open("CONSULTA:ITEMS:REMITIDOS:POR_CLIENTE", {2});
  EXPECT_EQ(join(user.column(detail, "Nro"), " "), std::to_string(kept));
  user.press("?REPORTE:2");
  EXPECT_EQ(user.title(), "Remitos Pendientes de Facturación");
}

}  // namespace
}  // namespace zelvor::testing
