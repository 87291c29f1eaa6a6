/*
 * Checks what a window gets from the common frame: auditing, remembered values, list formats,
 * focus movement, rights, translation, lock waits and developer keys. Most tests open the sample
 * window, act on it as the user would and then look at the screen or the database. A restart
 * between two openings shows that something was stored and not just held in memory, and restart(2)
 * brings in a user with fewer rights and no presets of their own.
 */
#include <gmock/gmock.h>

#include "sample_window.h"

namespace zelvor::testing {
namespace {

namespace keys = ui::keys;
using Format = std::vector<ui::ColumnFormat>;
using ::testing::HasSubstr;

using Frame = SampleWindowTest;

TEST_F(Frame, WindowIsAuditedOnce) {
  open_sample(suite::ChangeRecord);
  user.press("?OK");
  // Rows without an end are left out, so this also shows that closing through ?OK completed the
  // entry.
  EXPECT_EQ(db.rows("select id_usuario, procedimiento, solicitud, respuesta from seg_auditoria where fin is not null"),
            (Rows{{"1", "Muestra:Ficha", "2", "1"}}));
}

TEST_F(Frame, PresetsSurviveARestartAndBelongToTheirUser) {
  // The stored text has a decimal point, whatever the screen uses: 12.5 is shown as "12,50".
  application().ini.update("Muestra:Ficha", "Loc:Importe", "12.5");
  open_sample();
  EXPECT_EQ(user.shown("?LOC:IMPORTE"), "12,50");
  user.type("?LOC:FECHA", "29/02/2024");
  // Below one the sign cannot be carried by the whole part, which is zero, so -0,07 checks that it
  // is kept.
  user.type("?LOC:IMPORTE", "-0,07");
  // Presets are stored on cancelling too, not only on ?OK.
  user.press("?CANCEL");

  restart();
  open_sample();
  EXPECT_EQ(user.shown("?LOC:FECHA"), "29/02/2024");
  EXPECT_EQ(user.shown("?LOC:IMPORTE"), "-0,07");

  restart(2);
  open_sample();
  EXPECT_EQ(user.shown("?LOC:FECHA"), "");
}

TEST_F(Frame, PresetThatCannotBeStoredDoesNotHideTheAnswer) {
  open_sample();
  // Set after the window has opened, so that what fails is the storing of the presets as it
  // closes.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("update seg_usuarios_var"); });
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("Error al intentar abrir Seg_Usuarios_Var:"));
  // The message comes on top of the answer; the request must still count as completed.
  EXPECT_EQ(response(), suite::RequestCompleted);
}

TEST_F(Frame, EachOrderOfAListKeepsItsFormatAcrossARestart) {
  // Reads the control anew at each call, as the format changes with the tab and with the window.
  const auto format = [this] { return user.control("?LIST").list->format; };
  // A format lists the columns in display order, with their position in the browse, width and
  // whether they are hidden. This one puts the name before the code; the next hides the code.
  const Format dragged{{1, 200, false}, {0, 0, false}};
  const Format without_code{{0, 0, true}, {1, 0, false}};
  open_sample();
  user.send(ui::input::Rearrange{user.control("?LIST").id, dragged});
  user.tab("Por nombre");
  // The drag was made under the other tab, so this order still has no format of its own.
  EXPECT_EQ(format(), Format{});
  user.menu("?LIST", "Configurar columnas...");
  user.press("?MOSTRAR");
  user.press("?OK");
  user.close();

  restart();
  open_sample();
  EXPECT_EQ(format(), dragged);
  user.tab("Por nombre");
  EXPECT_EQ(format(), without_code);
  user.menu("?LIST", "Usar Formato1");
  EXPECT_EQ(format(), dragged);
  user.menu("?LIST", "Restaurar formato original");
  user.close();
  // Only the dragged format is left: the one that hid the code went when its order took up
  // Formato1 and then the original.
  EXPECT_EQ(db.rows("select id_usuario, nombre from xlistas_formatos"), (Rows{{"1", "Formato1"}}));
}

TEST_F(Frame, EnterAndArrowsMoveTheFocusAlongTheTabStops) {
  // The focus starts at ?LOC:NOTA. Enter on ?LOC:ACTIVO goes to ?LOC:CLAVE, past ?LOC:IMPORTE,
  // because the sample adds a tab stop between the two.
  const std::pair<ui::Key, const char*> steps[] = {
      {keys::enter, "?LOC:FECHA"}, {keys::down, "?LOC:ACTIVO"},
      {keys::enter, "?LOC:CLAVE"}, {keys::shift(keys::tab), "?LOC:ACTIVO"},
      {keys::left, "?LOC:FECHA"},  {keys::up, "?LOC:NOTA"},
  };
  open_sample();
  for (const auto& [key, focus] : steps) {
    user.key(key);
    // Each step starts from where the last one ended, so a wrong focus ends the test here.
    ASSERT_EQ(user.focused(), focus);
  }
}

TEST_F(Frame, DeniedRightsDisableAndHide) {
  open_sample();
  EXPECT_TRUE(user.is_enabled("?ANULAR") && user.is_visible("?TABADM"));
  restart(2);
  open_sample();
  EXPECT_FALSE(user.is_enabled("?ANULAR"));
  EXPECT_FALSE(user.is_visible("?TABADM"));
}

TEST_F(Frame, TextsAreThoseOfTheChosenLanguage) {
  db.set_parameter("Idioma", 2);
  db.execute("insert into tab_idiomas_trad values (2, 'Muestra', 'Sample')");
  // Language 2 has no row for "Nota:", so the label stays as written; the row for language 3 must
  // not be used in its place.
  db.execute("insert into tab_idiomas_trad values (3, 'Nota:', 'Remarque:')");
  open_sample();
  EXPECT_EQ(user.title(), "Sample");
  EXPECT_EQ(user.control("?LOC:NOTA").look.label, "Nota:");
}

// The engine tells how long the window's transactions wait for a lock, and that the one here gave up on it.
TEST_F(Frame, WaitsForALockAsLongAsItsParameterSays) {
  db.set_parameter("LockTimeOut", 1);
  // Stays open to the end of the test and so holds the row that the procedure below tries to
  // update.
  const db::Transaction elsewhere(db.sql);
  db.execute("update clientes set activo = 1 where id_cliente = 2");
  db.expect_failure();
  start([](suite::Context& own) {
    // The window is built but not run, and it must exist before the transaction starts, because
    // the lock wait of 1 second is fixed for a transaction when it begins.
    const SampleWindow window(own);
    const db::Transaction transaction(own.sql);
    const int waits = own.sql.value<int>(
        "select mon$lock_timeout from mon$transactions where mon$transaction_id = current_transaction");
    ASSERT_EQ(waits, 1);
    try {
      own.sql.execute("update clientes set activo = 0 where id_cliente = 2");
      ADD_FAILURE() << "The row held elsewhere was updated";
    } catch (const db::DatabaseError& error) {
      EXPECT_EQ(error.kind(), db::DatabaseError::Kind::lock_timeout) << error.what();
    }
  });
}

TEST_F(Frame, DeveloperKeysNameTheProcedureAndItsControls) {
  restart(2);
  open_sample();
  user.key(keys::ctrl('1'));
  EXPECT_EQ(user.answer(), "Procedimiento: Muestra:Ficha - Aplicación: ZELVOR|(copiado al portapapeles)");

  user.key(keys::ctrl('3'));
  user.switch_to("Personalizar Ventana");
  EXPECT_EQ(user.answer(), "Sólo un supervisor puede personalizar las ventanas.");
  // The name of the focused control was copied even though user 2 was refused the customisation.
  EXPECT_EQ(user.screen.clipboard(), "?LOC:NOTA");
  // Going left from the first control wraps round to the last, ?CANCEL, and going right returns to
  // the first.
  user.key(keys::ctrl(keys::shift(keys::left)));
  EXPECT_EQ(user.window().hint->text, "?CANCEL");
  user.key(keys::ctrl(keys::shift(keys::right)));
  EXPECT_EQ(user.window().hint->text, "?LOC:NOTA");
}

}  // namespace
}  // namespace zelvor::testing
