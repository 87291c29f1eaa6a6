#include "notes_test.h"

#include "runtime/concat.h"

namespace zelvor::testing {
namespace {

class NoteForm : public NotesTest {
 protected:
  // A new note as the browse starts it, for Ferretería del Sur.
  void begin() {
    open("REMITOS");
    user.press("?INSERT");
    user.type("?CBT:ID_CLIENTE", "2");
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

TEST_F(NoteForm, AChangeKeepsWhatWasInvoicedOfItsLines) {
  const int note = add("REM", {}, 10, 4);
  link(note, add("FAA", {}, 6, 6), 6);
  open("REMITOS:FICHA:PARAM", {concat(note)});
  user.press("?CAMBIARITEM");
  user.type("?CBTI:CANTIDAD", "12");
  user.press("?OK");
  save();
  EXPECT_EQ(line_of(note), "12/6");
}

TEST_F(NoteForm, ANoteWithoutCustomerIsRefused) {
  open("REMITOS");
  user.press("?INSERT");
  user.press("?OK");
  EXPECT_EQ(user.title(), "Remito");
  EXPECT_EQ(db.sql.value<int>("select count(*) from cbtes"), 0);
}

}  // namespace
}  // namespace zelvor::testing
