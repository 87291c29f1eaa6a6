/*
 * Covers the window from which notes are dispatched, and the one that confirms a single note.
 * Parameters drive the first: Despacho_Rem_Est lists the states it shows and Id_Est_Rem_Despach
 * gives the state a dispatched note takes, so both are set before it opens. The tests then move
 * notes between states, narrow the list by date or by example, and compare list, report and
 * database.
 */
#include "notes_test.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

using ::testing::AllOf;
using ::testing::Not;
using NoteDispatch = NotesTest;

TEST_F(NoteDispatch, NotesCompleteOrAwaitingDocumentsAreDispatchedAndComeBackToComplete) {
  // The dispatched state, 12, is in this list too, so a note stays visible once dispatched and can
  // be sent back. The voided note's state is not, hence a count of 2 for three notes.
  db.set_parameter("Despacho_Rem_Est", "1,2,5,12");
  db.set_parameter("Id_Est_Rem_Despach", 12);
  const int pending = add("REM");
  const int complete = add("REM", {.id_estado_cbte = suite::Est_Cbte_Cumplido});
  add("REM", {.id_estado_cbte = suite::Est_Cbte_Anulado});
  open("REMITOS:DESPACHO");
  EXPECT_EQ(user.shown("?LOC:CANTIDAD_REMITOS"), "2");

  // A pending note is listed but can go neither way: each button answers with its own refusal and
  // no question.
  user.click(notes, 0);
  user.press("?DESPACHAR");
  EXPECT_EQ(user.answer(), "Solo se pueden confirmar Remitos en estado Completo/Pendientes de Documentacion.");
  user.press("?VOLVER");
  EXPECT_EQ(user.answer(), "Solo se pueden volver a Completo remitos en estado Despachado.");

  user.click(notes, 1);
  user.press("?DESPACHAR");
  EXPECT_EQ(user.answer("Aceptar"), "¿Está seguro que quiere Confirmar el Comprobante ?");
  EXPECT_EQ(user.answer(), "Actualización Satisfactoria.");
  EXPECT_EQ(state_of(complete), suite::Est_Cbte_Despachado);

  user.press("?VOLVER");
  // Cancelling the question leaves the note dispatched; the second press, accepted, takes it back
  // to complete.
  EXPECT_EQ(user.answer("Cancelar"), "¿Está seguro que quiere dar por Completo el Comprobante ?");
  EXPECT_EQ(state_of(complete), suite::Est_Cbte_Despachado);
  user.press("?VOLVER");
  user.answer("Aceptar");
  EXPECT_EQ(user.answer(), "Actualización Satisfactoria.");
  EXPECT_EQ(state_of(complete), suite::Est_Cbte_Cumplido);
  EXPECT_EQ(state_of(pending), suite::Est_Cbte_Pendiente);
}

// Unlike the notes' browse, which keeps those estimated after the day.
TEST_F(NoteDispatch, TheEstimatedDateFilterKeepsTheNotesDueUpToThatDay) {
  db.set_parameter("Despacho_Rem_Est", "2");
  add("REM", {.id_estado_cbte = suite::Est_Cbte_Cumplido, .fecha_estimada_d = Date(2024, 3, 15)});
  add("REM", {.id_estado_cbte = suite::Est_Cbte_Cumplido, .fecha_estimada_d = Date(2024, 3, 16)});
  open("REMITOS:DESPACHO");
  EXPECT_EQ(listed(), "1 2");
  // The day itself is included: the note due on the 15th stays and the one due on the 16th goes.
  user.type("?LOC:FECHA_ESTIMADA", "15/03/2024");
  user.press("?FILTRAR_FECHA");
  EXPECT_EQ(listed(), "1");
}

// What the clerk asks for holds beside the window's own filter, on every tab and in the report, and is there to change
// next time.
TEST_F(NoteDispatch, TheQueryByExampleKeepsTheRowsThatMeetWhatIsAsked) {
  db.set_parameter("Despacho_Rem_Est", "1");
  for (const char* destinatario : {"Obra Norte", "Obra Sur", "Depósito Norte"}) {
    db.execute("update cbtes set destinatario = ? where id_trans = ?", destinatario, add("REM"));
  }
  // A fourth note in a state the window does not show. It must stay out even when the query is
  // cleared further down.
  add("REM", {.id_estado_cbte = suite::Est_Cbte_Cumplido});
  open("REMITOS:DESPACHO");
  user.press("?QUERY");
  // Matches any part of the text, whatever its case: "norte" finds "Obra Norte" and "Depósito
  // Norte".
  user.type("?QBE:CBTES.DESTINATARIO", "norte");
  user.press("?OK");
  EXPECT_EQ(listed(), "1 3");
  user.tab("5) Por Transacción");
  EXPECT_EQ(listed(), "1 3");
  user.press("?PRINT");
  ASSERT_EQ(user.screen.printed().size(), 1U);
  EXPECT_THAT(text_of(user.screen.printed()[0].report),
              AllOf(HasSubstr("Obra Norte"), HasSubstr("Depósito Norte"), Not(HasSubstr("Obra Sur"))));

  user.press("?QUERY");
  EXPECT_EQ(user.shown("?QBE:CBTES.DESTINATARIO"), "norte");
  // The earlier condition still holds and the new one is added to it: of notes 1 and 3, only 3 has
  // a transaction greater than 1.
  user.choose("?QBE:COMPARA:CBTES.ID_TRANS", "Mayor que");
  user.type("?QBE:CBTES.ID_TRANS", "uno");
  user.press("?OK");
  // Text that is not a number is refused by name, and the query stays open for it to be corrected.
  EXPECT_THAT(user.answer(), HasSubstr("uno"));
  user.type("?QBE:CBTES.ID_TRANS", "1");
  user.press("?OK");
  EXPECT_EQ(listed(), "3");

  user.press("?QUERY");
  // Clearing takes effect at once, with no ?OK. Cancelling the next query then leaves the list as
  // it was.
  user.press("?LIMPIAR");
  EXPECT_EQ(listed(), "1 2 3");
  user.press("?QUERY");
  user.press("?CANCEL");
  EXPECT_EQ(listed(), "1 2 3");
}

TEST_F(NoteDispatch, WithoutADispatchedStateNothingIsAsked) {
  db.set_parameter("Despacho_Rem_Est", "2");
  // Zero means that no dispatched state is set up. The note is complete and would qualify, but the
  // message comes in place of the usual question.
  db.set_parameter("Id_Est_Rem_Despach", 0);
  add("REM", {.id_estado_cbte = suite::Est_Cbte_Cumplido});
  open("REMITOS:DESPACHO");
  user.click(notes, 0);
  user.press("?DESPACHAR");
  EXPECT_EQ(user.answer(), "Se debe configurar el código de estado Despachado en los parametros del sistema.");
}

TEST_F(NoteDispatch, AConfirmedNoteTakesOnlyADeliveryNoteType) {
  const int id = add("REM");
  // Calls the confirmation directly with the note's id, without going through a list.
  start([&](suite::Context& context) { context.call("REMITO:CONFIRMAR", {id}); });
  user.type("?LOC:ID_TIPO_CBTE", "FAA");
  // The type is checked on closing. An invoice type is refused, nothing is printed and the window
  // stays open for another type.
  user.press("?CLOSE");
  EXPECT_EQ(user.answer(), "Error al intentar leer el tipo de Cbte.");
  EXPECT_TRUE(user.screen.printed().empty());
  user.type("?LOC:ID_TIPO_CBTE", "DEV");
  user.press("?CLOSE");
  // Only the type changes, and the note is printed once.
  EXPECT_EQ(header(id, "id_tipo_cbte, comprobante_nro, id_estado_cbte"),
            (Texts{"DEV", std::to_string(id), std::to_string(suite::Est_Cbte_Pendiente)}));
  EXPECT_EQ(user.screen.printed().size(), 1U);
}

}  // namespace
}  // namespace zelvor::testing
