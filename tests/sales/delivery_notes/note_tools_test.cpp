/*
 * Checks the tools around a stored delivery note: the follow-up of its lines, the opener that
 * takes an id, the printed, PDF and XML outputs, the pending report, and the confirmation when its
 * update fails. Vouchers are written with the fixture's add and link, then the windows are driven
 * and their rows, messages and print jobs read back. Transaction ids start at 1 in each test and
 * follow the order of the add calls, so literal ids such as 1 and 3 depend on that order.
 */
#include "notes_test.h"
#include "runtime/os.h"
#include "runtime/text.h"
#include "sales/delivery_notes/note_confirmation.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Not;

using NoteTools = NotesTest;

TEST_F(NoteTools, TheFollowUpShowsWhereEachLineWentOrElseCameFrom) {
  add("PED",
      {.id_estado_cbte = suite::Est_Cbte_Cumplido, .fecha_d = Date(2026, 3, 1), .destinatario = "Pedido del Sur"}, 10,
      0);
  const int note = add("REM", {.comprobante_nro = 44, .fecha_d = Date(2026, 3, 2), .nota_part1 = "Obra"}, 10, 10);
  db.sql.insert(CbtesItems{.id_trans = note, .item = 2, .id_producto = "ARA-1", .cantidad = 3});
  db.sql.insert(CbtesItems{.id_trans = note, .item = 3, .id_producto = "CLA-5", .cantidad = 1, .cantidad_saldo = 1});
  add("FAA", {.comprobante_nro = 90, .fecha_d = Date(2026, 3, 5), .destinatario = "Factura del Sur"}, 3, 3);
  link(1, note, 10);
  db.sql.insert(CbtesAplica{.id_trans = note, .item = 2, .id_trans_d = 3, .item_d = 1, .cantidad = 3});
  // An application between instalments shares the table, and leads nowhere here.
  db.sql.insert(CbtesAplica{.id_trans = note, .item = 3, .id_trans_d = 3, .item_d = 1});

  open("SEGUIMIENTO:ITEMS", {note});
  EXPECT_EQ(user.rows("?DETALLE", {"Producto", "Cantidad", "Fecha", "Cbte", "Nro", "Destinatario", "Nota 1"}),
            (Rows{{"ARA-1", "3,00", "05/03/2026", "FAA", "90", "Factura del Sur", "Obra"},
                  {"CLA-5", "1,00", "", "", "", "", "Obra"},
                  {"TOR-10", "10,00", "01/03/2026", "PED", "1", "Pedido del Sur", "Obra"}}));
  // The blank number of CLA-5 sorts before 1 and 90.
  user.click_heading("?DETALLE", "Nro");
  EXPECT_EQ(user.column("?DETALLE", "Producto"), (Texts{"CLA-5", "TOR-10", "ARA-1"}));
  // A second click on the same heading keeps the ascending order and doesn't reverse it.
  for (int click = 0; click < 2; ++click) {
    user.click_heading("?DETALLE", "Cbte");
    EXPECT_EQ(user.column("?DETALLE", "Producto"), (Texts{"CLA-5", "ARA-1", "TOR-10"}));
  }
  // No line here has a price, so they all tie and the order left by the heading before stands.
  user.click_heading("?DETALLE", "Precio sin Iva");
  EXPECT_EQ(user.column("?DETALLE", "Producto"), (Texts{"CLA-5", "ARA-1", "TOR-10"}));
  user.press("?CLOSE");

  open("SEGUIMIENTO:ITEMS", {99});
  EXPECT_TRUE(user.rows("?DETALLE").empty());
}

TEST_F(NoteTools, TheOpenerChangesAStoredNoteOrAddsOneAndOpensNothingForAnUnknownId) {
  add("REM", {.comprobante_nro = 44});
  open("REMITOS:FICHA:PARAM", {"1"});
  EXPECT_EQ(user.shown("?CBT:ID_TRANS"), "1");
  EXPECT_EQ(user.window().status, "Cambiando un Registro de Cbtes");
  user.press("?CANCEL");
  // Zero, an empty text and a text that is no number all lead to adding a note. The status is read
  // after one ?CANCEL, with the form still up, and a second one is needed to leave it.
  for (const char* argument : {"0", "", "x"}) {
    open("REMITOS:FICHA:PARAM", {argument});
    user.press("?CANCEL");
    EXPECT_EQ(user.window().status, "Agregando un Registro a Cbtes") << argument;
    user.press("?CANCEL");
  }
  // A proper number that no voucher has is told to the clerk and doesn't fall back to adding.
  open("REMITOS:FICHA:PARAM", {"7"});
  EXPECT_EQ(user.answer(), "No existe el comprobante de la transacción 7.");
}

TEST_F(NoteTools, TheNoteIsPrintedAgainWrittenAsPdfAndXmlAndListedInThePendingReport) {
  const auto opened = std::make_shared<std::string>();
  // Records the path in place of opening the document on the desktop. The string is shared so that
  // the opener can hold on to it beyond this test's body.
  os::set_desktop_opener([opened](const std::string& path) { *opened = path; });
  // The ampersand and angle brackets are there for the XML, which has to escape them.
  add("REM", {.comprobante_nro = 44, .destinatario = "Ferretería & Hijos", .dir_entrega = "Ruta 8 <km 40>"}, 10, 4);
  add("FAA", {}, 6, 6);
  link(1, 2, 6);
  add("REM", {.comprobante_nro = 50, .id_estado_cbte = suite::Est_Cbte_Cumplido}, 5, 0);
  open("REMITOS");
  user.click(notes, 0);

  user.press("?IMPRIMIR");
  // Print jobs pile up in one list, so the expected count rises by one with each output and the
  // new job is the last.
  ASSERT_EQ(user.screen.printed().size(), 1U);
  EXPECT_THAT(text_of(user.screen.printed()[0].report), HasSubstr("Nro. 0001-00000044"));
  EXPECT_EQ(user.focused(), notes);

  user.press("?PDF");
  ASSERT_EQ(user.screen.printed().size(), 2U);
  const ui::PrintJob pdf = user.screen.printed()[1];
  EXPECT_EQ(pdf.target, ui::PrintJob::Target::pdf);
  // The name is built from the type, the branch padded to four digits and the number to eight: 1
  // and 44 give 0001-00000044.
  EXPECT_EQ(pdf.path, folder() + "/comprobantes/REM-0001-00000044.pdf");
  EXPECT_EQ(*opened, pdf.path);
  EXPECT_THAT(text_of(pdf.report), HasSubstr("REMITO"));

  user.press("?XML");
  const std::string path = folder() + "/comprobantes/REM-0001-00000044.xml";
  EXPECT_EQ(user.answer(), "El XML quedó guardado en " + path + ".");
  const std::string xml = os::read_file(path);
  EXPECT_THAT(xml, AllOf(HasSubstr("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                         HasSubstr("<remito id_trans=\"1\" tipo=\"REM\""), HasSubstr("numero=\"44\""),
                         HasSubstr(">Ferretería &amp; Hijos</cliente>"), HasSubstr(">Ruta 8 &lt;km 40&gt;</entrega>"),
                         HasSubstr("producto=\"TOR-10\" cantidad=\"10\" pendiente=\"4\""), HasSubstr("</remito>")));

  user.press("?REPORTE");
  ASSERT_EQ(user.screen.printed().size(), 3U);
  const ui::Report report = user.screen.printed()[2].report;
  // Note 50 is fulfilled with nothing open and must be missing from the pending report.
  EXPECT_THAT(lines_of(report.rows), ElementsAre(show(today(), "d6") + " - REM R 0001-00000044 - Ferretería & Hijos",
                                                 "TOR-10 | 10,00 | 4,00"));
}

// A failure is told once the note's transaction has ended: while the clerk reads it, another workstation takes the
// note at once.
TEST_F(NoteTools, TheConfirmationTellsAFailureWithTheNoteFree) {
  const int note = add("REM", {.comprobante_nro = 45});
  db.fail_when(
      [](std::string_view statement) { return lower(statement).starts_with("update cbtes set id_tipo_cbte"); });
  start([note](suite::Context& own) { sales::remito_confirmar(own, note); });
  user.type("?LOC:ID_TIPO_CBTE", "REM");
  user.press("?CLOSE");
  ASSERT_TRUE(user.has_message());
  // With no waiting time, a note still held makes the lock below fail at once, where it would
  // otherwise wait.
  db.sql.set_options({.lock_timeout_seconds = 0});
  {
    // The inner scope ends this transaction, and with it the lock, before the clerk answers the
    // message.
    const db::Transaction other(db.sql);
    try {
      EXPECT_TRUE(db.sql.lock<Cbtes>(note).has_value());
    } catch (const db::DatabaseError& error) {
      ADD_FAILURE() << "The note was held while the clerk read the failure: " << error.what();
    }
  }
  db.sql.set_options({});
  EXPECT_EQ(user.answer(), "Error al actualizar Cbte.");
  EXPECT_EQ(db.rows("select id_tipo_cbte from cbtes where id_trans = ?", note), (Rows{{"REM"}}));
}

}  // namespace
}  // namespace zelvor::testing
