/*
 * Drives the sample window through its customisation editor and checks, on later openings, what
 * the stored changes do to titles, labels, values and placement. relabel() needs the editor open,
 * while label_for() brings up a fresh window for a given user. Other tests call capture() first
 * and then alter the rows of xventanas_items by SQL. The stored rows have to outlive both the
 * window and a restart, as that is where the next opening takes its changes from.
 */
#include <gmock/gmock.h>

#include "sample_window.h"
#include "suite/data/trace.h"

namespace zelvor::testing {
namespace {

class Customisation : public SampleWindowTest {
 protected:
  void open_editor() {
    user.key(ui::keys::ctrl('W'));
    user.switch_to("Personalizar Ventana - Muestra:Ficha");
  }

  // Gets the sample's controls stored as rows without saving any change: opening the editor is
  // enough, so it is cancelled and the sample closed. The SQL updates in the tests need those rows
  // to exist.
  void capture() {
    open_sample();
    open_editor();
    user.press("?CANCEL");
    user.close();
  }

  void relabel(const char* audience, const char* control, const char* label) {
    user.choose("?DESTINO", audience);
    user.select_row("?CONTROLES", control);
    user.check("?MODIF");
    user.type("?TEXTO", label);
  }

  // Leaves the sample window open, so a test can go on to open_editor() straight after it.
  std::string label_for(int user_number) {
    restart(user_number);
    open_sample();
    return user.control("?LOC:NOTA").look.label;
  }
};

TEST_F(Customisation, WhatTheEditorSavesShowsTheNextTimeTheWindowOpens) {
  open_sample();
  open_editor();
  user.type("?TITULO", "Mi ficha");
  relabel("Todos los usuarios", "?LOC:NOTA", "Obra:");
  user.check("?REQUERIDO");
  user.type("?VALOR_ALTA", "Torre Sur");
  user.select_row("?CONTROLES", "?LOC:IMPORTE");
  user.check("?MODIF_POS");
  user.type("?POS_X", "30");
  user.type("?ANCHO", "90");
  user.type("?ALTO", "24");
  user.choose("?JUSTIFICACION", "Centro");
  user.press("?OK");
  EXPECT_EQ(user.title(), "Muestra");
  user.close();

  open_sample(suite::InsertRecord);
  EXPECT_EQ(user.title(), "Mi ficha");
  const ui::Look nota = user.control("?LOC:NOTA").look;
  EXPECT_EQ(nota.label, "Obra:");
  EXPECT_TRUE(nota.required);
  EXPECT_EQ(user.shown("?LOC:NOTA"), "Torre Sur");
  // X, width and height are the typed 30, 90 and 24; Y stays 0 because ?POS_Y was not typed.
  EXPECT_EQ(user.control("?LOC:IMPORTE").look.placement, (ui::Rect{30, 0, 90, 24}));
  EXPECT_EQ(user.control("?LOC:IMPORTE").look.align, ui::Align::center);
  user.close();

  // The value "Torre Sur" is given only to a new record; a change must not have its empty field
  // filled.
  open_sample(suite::ChangeRecord);
  EXPECT_EQ(user.shown("?LOC:NOTA"), "");
}

TEST_F(Customisation, UsersChangeWinsOverTheGroupsAndThatOverEverybodys) {
  open_sample();
  open_editor();
  relabel("Todos los usuarios", "?LOC:NOTA", "Todos:");
  relabel("Grupo Mostrador", "?LOC:NOTA", "Mostrador:");
  relabel("Grupo Administración", "?LOC:NOTA", "Administración:");
  relabel("Usuario Ana Suárez", "?LOC:NOTA", "Ana:");
  user.press("?OK");
  // User 1 also falls under Administración and user 2 under Mostrador, so each answer shows the
  // narrower audience hiding the wider one.
  EXPECT_EQ(label_for(-1), "Todos:");
  EXPECT_EQ(label_for(2), "Mostrador:");
  EXPECT_EQ(label_for(1), "Ana:");

  open_editor();
  user.choose("?DESTINO", "Usuario Ana Suárez");
  // Unchecking withdraws Ana's own change to ?LOC:NOTA. Her group's label then shows through, not
  // the one for everybody.
  user.check("?MODIF", false);
  user.press("?OK");
  EXPECT_EQ(label_for(1), "Administración:");
}

TEST_F(Customisation, ContentGoesByTheRequestAndCannotGrantARight) {
  capture();
  // en_cambio limits the hiding to change requests, so the control is visible on insert and hidden
  // on change.
  db.execute("update xventanas_items set flag_modif = 1, en_cambio = 1, oculto = 1 where nombre = '?LOC:NOTA'");
  // Tries to enable, for every request, a button that user 2 has no right to. The right must win
  // over the stored row.
  db.execute("update xventanas_items set flag_modif = 1, siempre = 1, deshabilitado = 0 where nombre = '?ANULAR'");
  restart(2);
  open_sample(suite::InsertRecord);
  EXPECT_TRUE(user.is_visible("?LOC:NOTA"));
  EXPECT_FALSE(user.is_enabled("?ANULAR"));
  user.close();
  open_sample(suite::ChangeRecord);
  EXPECT_FALSE(user.is_visible("?LOC:NOTA"));
}

TEST_F(Customisation, CaptureOverwritesNothingAndKeepsNoSecret) {
  capture();
  // One row is altered and another deleted, so that the second capture has to keep "Obra:" and put
  // back only the missing control.
  db.execute("update xventanas_items set texto = 'Obra:' where nombre = '?LOC:NOTA'");
  db.execute("delete from xventanas_items where nombre = '?LOC:CLAVE'");
  open_sample();
  user.type("?LOC:CLAVE", "secreto");
  open_editor();
  // The query runs with the editor still open: the rows are stored as it opens, and the key typed
  // in the window must not be taken as valor_alta.
  EXPECT_EQ(db.rows("select texto, valor_alta from xventanas_items where nombre in ('?LOC:NOTA', '?LOC:CLAVE') "
                    "order by nombre"),
            (Rows{{"Clave:", ""}, {"Obra:", ""}}));
}

TEST_F(Customisation, TheDebugLogCountsTheChanges) {
  capture();
  db.execute("update xventanas_items set flag_modif = 1 where nombre = '?LOC:NOTA'");
  Texts lines;
  suite::debug_switches(application()).set({.activar = true});
  // The sink has to be in place before the window opens, because the count is traced while the
  // window's changes load.
  suite::set_trace_sink(application(), [&](suite::Context&, std::string_view line) { lines.emplace_back(line); });
  open_sample();
  user.close();
  EXPECT_THAT(lines, ::testing::Contains("se cargaron 1 controles para modificar del tipo globales."));
}

}  // namespace
}  // namespace zelvor::testing
