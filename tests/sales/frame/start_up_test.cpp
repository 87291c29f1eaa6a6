/*
 * Checks the question asked for a missing parameter, and the debug log in its window, clipboard
 * and file. Each test begins in a program that ZELVOR:INIT has opened under a stopped clock, which
 * fixes both the name of the log file and the times in it. switch_on() sets the outputs directly,
 * trace() sends a line from a procedure of its own and log() reads the whole file back.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "runtime/os.h"
#include "sales/frame/debug_windows.h"
#include "sales/frame/exports.h"
#include "suite/data/trace.h"
#include "support/program/program_test.h"

namespace zelvor::testing {
namespace {

using suite::Context;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class StartedModule : public ProgramTest {
 protected:
  StartedModule() {
    sales::export_frame(catalogue);
    // Has to be set before ZELVOR:INIT is opened; the tests of missing parameters need the program
    // to ask its questions.
    settings["Parametros.Interactivo"] = "1";
    set_clock(Timestamp{Date(2026, 12, 19), Time(14, 5, 9)});
    open("ZELVOR:INIT");
  }

  void switch_on(suite::DebugSwitches switches) {
    // Callers name just the outputs they want; the main switch is turned on for them.
    switches.activar = true;
    suite::debug_switches(application()).set(switches);
  }
  void trace(const std::string& text) {
    // The text is captured by value, as the procedure may still be waiting at the log window after
    // this returns.
    start([text](Context& own) { own.trace(text); });
  }
  // The name is the clock's date as year, month and day: 19 December 2026 gives 261219.
  std::string log() const { return os::read_file(folder() + "/261219.LOG"); }
};

using MissingParameter = StartedModule;

TEST_F(MissingParameter, IsAddedOnRequestAndReadAtOnce) {
  Value read;
  const auto fetch = [&](Context& own) { read = own.param("Nuevo"); };
  start(fetch);
  EXPECT_THAT(user.answer(), HasSubstr("El parametro Nuevo no se ha podido encontrar"));
  EXPECT_EQ(user.answer("No"), "Quiere agregar este parametro?|Parametro:Nuevo");
  EXPECT_EQ(read, Value(""));

  // The same question comes again because the "No" stored nothing.
  start(fetch);
  user.answer();
  user.answer();
  // Typed while the type is still a string. After the change to INTEGER it must not be stored,
  // hence the NULL below.
  user.type("?LOC:VALOR_STRING", "descartado");
  user.choose("?LOC:TIPODATO", "INTEGER");
  user.fill("?LOC:VALOR_INTEGER", "7");
  user.key(ui::keys::f(2));
  // The call that found the parameter missing returns the new value itself, without a second read.
  EXPECT_EQ(read, Value(7));
  EXPECT_EQ(db.rows("select tipo, valor_integer, valor_string from xparametros where idparametro = 'Nuevo'"),
            (Rows{{"INTEGER", "7", "NULL"}}));
}

using DebugLog = StartedModule;

TEST_F(DebugLog, ConfigurationOutlastsTheRunAndShutDownEndsTheLog) {
  start(sales::l_debug_config);
  for (const char* box : {"Activar", "Fecha", "Hora", "Archivo"}) user.check(box);
  user.press("?OK");
  restart();
  // The restarted program takes up the stored configuration here; switch_on() is not used in this
  // test.
  open("ZELVOR:INIT");
  trace("a|b  ");
  open("ZELVOR:KILL");
  // Traced after the shut-down, so it must not reach the file.
  trace("c");
  EXPECT_EQ(log(), "19-12-2026 - 14:05:09 - a|b\n");
}

TEST_F(DebugLog, WindowAndClipboardGetTheWholeLineAndTheFileItsStart) {
  switch_on({.clip = true, .pantalla = true});
  const std::string tail(300, 'x');
  trace("A|" + tail);
  // The bar breaks the line in the window and becomes a blank on the clipboard.
  EXPECT_EQ(user.shown("?LOC:MSG_PANTALLA"), "A\n" + tail);
  EXPECT_EQ(user.screen.clipboard(), "A " + tail);
  // The switches changed in the window apply to the line it is showing, so "A" goes to the file as
  // well, and "B" goes there without opening a window.
  user.check("?GLO:DBG_ARCHIVO");
  user.check("?GLO:DBG_PANTALLA", false);
  user.press("?CONTINUAR");
  trace("B");
  // The file takes 250 characters of a line: "A " and 248 of the 300 x's.
  EXPECT_EQ(log(), "A " + tail.substr(0, 248) + "\nB\n");
}

// A window waiting for the user inside a save would hold its locks, and fail the test by itself.
TEST_F(DebugLog, LineTracedInATransactionIsShownWhenItEnds) {
  switch_on({.pantalla = true});
  start([](Context& own) {
    db::Transaction transaction(own.sql);
    own.trace("dentro");
    transaction.commit();
    own.trace("fuera");
  });
  // "fuera" was traced second and waits until this window is answered.
  EXPECT_EQ(user.shown("?LOC:MSG_PANTALLA"), "dentro");
  user.press("?CONTINUAR");
  EXPECT_EQ(user.shown("?LOC:MSG_PANTALLA"), "fuera");
  user.press("?CONTINUAR");
}

TEST_F(DebugLog, FilteredLineStillTellsOfTheEnginesErrorOnce) {
  switch_on({.categoria = 5, .errores_motor = true, .archivo = true, .cat_archivo = 255});
  db.expect_failure();
  EXPECT_THROW(context().sql.execute("delete from nada"), db::DatabaseError);
  // The error is already in the file before anything else is traced. The next line is filtered out
  // and must not repeat the error.
  const std::string told = log();
  EXPECT_THAT(told, StartsWith("Motor-Error: "));
  context().trace("después");
  EXPECT_EQ(log(), told);
}

TEST_F(DebugLog, ThreadsLoseNoLine) {
  switch_on({.archivo = true});
  for (int thread = 0; thread < 8; ++thread) {
    application().start([](Context& own) {
      for (int line = 0; line < 100; ++line) own.trace("línea");
    });
  }
  // The threads may still be writing until then. Whole lines are compared afterwards, so two that
  // ran together would also be missing from the 8 x 100 = 800.
  user.screen.wait_until_idle();
  EXPECT_EQ(std::ranges::count(split(log(), '\n'), "línea"), 800);
}

TEST_F(DebugLog, FileThatCannotBeMadeIsReportedOnceAndThenLeftAlone) {
  switch_on({.archivo = true, .nombre_archivo = "no/existe.log"});
  trace("a");
  EXPECT_THAT(user.answer(), AllOf(StartsWith("Error al crear el archivo: no/existe.log|"),
                                   HasSubstr("No se escribirán más líneas en ese archivo.")));
  trace("b");
  trace("c");
  EXPECT_FALSE(user.has_message());

  // Another file name ends the silence. Only "d" is in the new file, so the lines refused before
  // were not kept for later.
  switch_on({.archivo = true});
  trace("d");
  EXPECT_EQ(log(), "d\n");
}

}  // namespace
}  // namespace zelvor::testing
