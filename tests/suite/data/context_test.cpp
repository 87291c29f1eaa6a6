/*
 * Exercises what a Context offers to the procedures that run on it: opening others by name,
 * handing a request to a started thread, and tracing statements. Two further groups cover the text
 * file export and the dialog of extra voucher fields, where the test plays the user by typing and
 * pressing.
 */
#include <gmock/gmock.h>

#include "runtime/os.h"
#include "suite/data/ascii_file.h"
#include "suite/data/extra_fields_dialog.h"
#include "suite/data/trace.h"
#include "support/program/program_test.h"

namespace zelvor::testing {
namespace {

using namespace suite;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using Contexts = ProgramTest;

TEST_F(Contexts, ProcedureThatNoModuleExportsIsReportedAndCancelled) {
  open("PEDIDOS:FICHA");
  EXPECT_THAT(user.answer(), AllOf(HasSubstr("PEDIDOS:FICHA"), HasSubstr("no está instalado")));
  EXPECT_EQ(response(), RequestCancelled);
}

TEST_F(Contexts, StartedThreadTakesTheHandedOverRequestAway) {
  Handover received;
  context().handover = {.accion = InsertRecord, .evento = e_Ped_Facturar, .id_cliente = 2};
  // The thread writes to a local variable by reference, so the test must wait until it is idle
  // before reading it.
  context().start([&](Context& own) { received = own.handover; });
  user.screen.wait_until_idle();
  EXPECT_EQ(received.evento, e_Ped_Facturar);
  EXPECT_EQ(received.id_cliente, 2);
  // The request is moved, not copied: the starter's own handover is blank again, so a later start
  // cannot pass it on twice.
  EXPECT_EQ(context().handover.accion, NoRequest);
  EXPECT_EQ(context().handover.evento, e_Ninguno);
}

TEST_F(Contexts, FailedStatementIsTracedWithoutItsValues) {
  Texts lines;
  set_trace_sink(application(), [&](Context&, std::string_view text) { lines.emplace_back(text); });
  // Must leave no line. The single element expected at the end covers this as well as the failed
  // statement.
  context().trace("while the log is off");
  debug_switches(application()).set({.activar = true});
  db.expect_failure();
  EXPECT_THROW(context().sql.execute("update nada set clave = ?", "secreto"), db::DatabaseError);
  EXPECT_THAT(lines, ElementsAre(AllOf(HasSubstr("update nada set clave = ?"), Not(HasSubstr("secreto")))));
}

using Files = ProgramTest;

// Each round opens the file anew, so the second shows that lines are appended. Trailing blanks are
// cut, a line break inside the text becomes one blank, and ñ is written as the single byte F1.
TEST_F(Files, TextFileIsAppendedToInTheWindowsCodePage) {
  const std::string path = folder() + "/export.txt";
  for (const char* line : {"Año;1  ", "dos\r\nlíneas"}) {
    AsciiFile file(path);
    file.add(line);
    file.close();
  }
  EXPECT_EQ(os::read_file(path), "A\xF1o;1\r\ndos l\xEDneas\r\n");
  // A missing folder is an error and is not created.
  EXPECT_THROW(AsciiFile(folder() + "/no/existe.txt"), Error);
}

using VoucherExtraFields = ProgramTest;

// Field 1 names no voucher type and so belongs to all of them, field 2 belongs to FAA, and field
// 3, of PED, must not appear. The last column gives the order, which puts field 2 before field 1.
TEST_F(VoucherExtraFields, AreThoseOfTheTypeAndKeepWhatWasAccepted) {
  const char* define = "insert into xcampos values (?, 'CBTE', ?, ?, ?, ?, ?)";
  db.execute(define, 1, "", "Obra", "STRING", 1, 2);
  db.execute(define, 2, "FAA", "Entrega", "DATE", 0, 1);
  db.execute(define, 3, "PED", "Peso", "DECIMAL", 1, 3);
  const auto edit = [](Context& own) {
    ExtraFields fields = xcampos_cargar(own, 7, "FAA");
    xcampos_datos(own, ChangeRecord, fields);
    xcampos_guardar(own, 7, fields);
  };
  start(edit);
  EXPECT_EQ(user.focused(), "?CAMPO:2");
  user.type("?CAMPO:2", "31/12/2026");
  user.press("?OK");
  EXPECT_EQ(user.focused(), "?CAMPO:1");
  user.type("?CAMPO:1", "Torre Sur");
  user.press("?OK");

  start(edit);
  EXPECT_EQ(user.shown("?CAMPO:1"), "Torre Sur");
  user.type("?CAMPO:1", "Otra");
  user.press("?CANCEL");
  // "Otra" was typed in the cancelled run, so the rows must still be those of the first, each
  // value in the column of its type.
  EXPECT_EQ(db.rows("select id_campo, valor_texto, valor_fecha from cbtes_xcampos order by 1"),
            (Rows{{"1", "Torre Sur", "NULL"}, {"2", "", "2026-12-31"}}));
}

}  // namespace
}  // namespace zelvor::testing
