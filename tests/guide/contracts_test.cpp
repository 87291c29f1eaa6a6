// docs/guia/contratos.md

#include <gmock/gmock.h>

#include "clerk_test.h"

namespace zelvor::testing {
namespace {

using namespace ui::keys;
using ::testing::Each;

using Contracts = ClerkTest;

TEST_F(Contracts, TenScrewsInFourInstalmentsAreFourNotesAndTheFirstIsInvoicedAndCollected) {
  menu("Contratos", "Generación plan de remitos");
  EXPECT_EQ(user.title(), "Elegir Cliente");
  // The search has to find the name without its accent or capitals and from part of its second
  // word.
  type("corralon n");
  keys({enter});
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Corralón Norte");
  EXPECT_EQ(user.shown("?CBTT:DESCRIPCION"), "Remito");
  EXPECT_EQ(user.shown("?LOC:CANT_DIAS"), "30");

  keys({alt(U'a')});
  type("TOR-10");
  keys({enter});
  type("10");
  keys({enter});
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "1.210,00");

  keys({alt(U'2')});
  EXPECT_EQ(user.focused(), "?LOC:ID_PRODUCTO_PU");
  keys({tab});
  type("4");
  keys({tab});
  // Four instalments of 25 per cent make the 100,00 checked below. They split the total of
  // 1.210,00 into 302,50 each.
  type("25");
  keys({tab, space});
  EXPECT_EQ(user.shown("?LOC:TOTAL_PORCENTAJE"), "100,00");
  EXPECT_EQ(user.focused(), "?LOC:CANTIDAD_CUOTAS");
  keys(tab, 5);
  // Space presses whatever has the focus, so this check shows that the five tabs ended on the
  // intended button.
  EXPECT_EQ(user.focused(), "?BORRAR_PLAN:2");
  keys({space});
  // The due dates depend on the day the test runs, so they are read from the plan and compared
  // later with the notes' dates.
  const Texts dues = user.column("?DETALLECUOTAS", "Fecha Vto");
  EXPECT_EQ(dues.size(), 4);
  EXPECT_THAT(user.column("?DETALLECUOTAS", "Importe"), Each("302,50"));
  EXPECT_EQ(user.shown("?LOC:IMPORTE_TOTAL"), "1.210,00");
  keys({ctrl(enter)});
  EXPECT_FALSE(user.has_window());

  menu("Remitos", "Remitos a facturar");
  const Rows notes = user.rows("?BROWSE:1", {"Fecha", "Destinatario"});
  // The next line steps back four rows from the end, which is valid only if there are that many.
  // Earlier notes of the demonstration company may come before them.
  ASSERT_GE(notes.size(), 4);
  EXPECT_EQ(Rows(notes.end() - 4, notes.end()), (Rows{{dues[0], "Corralón Norte"},
                                                      {dues[1], "Corralón Norte"},
                                                      {dues[2], "Corralón Norte"},
                                                      {dues[3], "Corralón Norte"}}));
  keys({end});
  // A quarter of the ten screws goes on each note: 2,50.
  EXPECT_EQ(user.rows("?LIST", {"Producto", "Cantidad"}), (Rows{{"TOR-10", "2,50"}}));

  // The first instalment, due today, is invoiced and collected in cash.
  keys({up, up, up, space, alt(U'f')});
  EXPECT_EQ(user.title(), "Elegir Tipo de Comprobante");
  type("FRA");
  keys({enter});
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "310,00");
  keys({ctrl(enter)});
  EXPECT_EQ(user.rows("?BROWSE:1", {"Fecha", "Destinatario"}).back(), (Texts{dues[3], "Corralón Norte"}));
  // One note has gone and the last one is still there, so just the marked note was invoiced.
  EXPECT_EQ(user.rows("?BROWSE:1").size(), notes.size() - 1);
  keys({escape});

  menu("Cobranzas", "Nuevo recibo");
  type("3");
  keys({enter, end});
  EXPECT_EQ(user.selected("?PENDIENTES", "Comprobante"), "FAC A 0001-00100066");
  keys({space, alt(U'a')});
  EXPECT_EQ(user.shown("?VAL:ID_TIPO_VAL"), "Efectivo");
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "310,00");
  keys({enter});
  EXPECT_FALSE(user.has_window());
  // The payment covers the whole invoice of 310,00, which leaves it no balance.
  EXPECT_EQ(db.rows("select saldo from cbtes where id_tipo_cbte = 'FRA' and comprobante_nro = 100066"),
            (Rows{{"0.00"}}));
}

}  // namespace
}  // namespace zelvor::testing
