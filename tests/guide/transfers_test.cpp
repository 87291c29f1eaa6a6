// docs/guia/transferencias.md

#include <gmock/gmock.h>

#include "clerk_test.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

using namespace ui::keys;
using ::testing::Each;
using ::testing::HasSubstr;

using Transfers = ClerkTest;

// The goods leave in one dispatch but are received in two parts, so the second half of the test
// follows the balance of each line from one receipt to the next.
TEST_F(Transfers, TheWeeklyRestockingIsDispatchedThenReceivedAtRosario) {
  menu("Depósitos", "Despacho de transferencias");
  // A single transfer awaits dispatch, so Space marks it without any move in the list.
  EXPECT_EQ(user.rows("?BROWSE:1", {"Destinatario", "Estado"}), (Rows{{"Sucursal Rosario", "A despachar"}}));
  keys({space, alt(U's')});
  EXPECT_EQ(user.title(), "Selección de Items Transferidos");
  EXPECT_EQ(user.rows("?DETALLE", {"Producto", "Cant.Saldo"}),
            (Rows{{"LAT-20", "12,00"}, {"LAT-20", "8,00"}, {"SIL-280", "24,00"}, {"TOR-10", "50,00"}}));
  keys({alt(U't')});
  // Alt+T takes the full quantity of every line, which leaves no balance on any of them.
  EXPECT_THAT(user.column("?DETALLE", "Cant.Saldo"), Each("0,00"));
  keys({alt(U'r')});
  EXPECT_EQ(user.focused(), "?LOC:ID_USUARIO_TRANSPORTA");
  type("1");
  keys({tab});
  EXPECT_EQ(user.shown("?LOC:USUARIO_NOMBRE"), "Suárez Ana");
  keys({alt(U'p')});
  EXPECT_EQ(user.answer(), "Proceso de despacho finalizado.");
  EXPECT_THAT(text_of(user.screen.printed().back().report), HasSubstr("SALIDA POR TRANSFERENCIA"));
  EXPECT_EQ(user.title(), "Despacho de Transferencias de Mercadería");
  EXPECT_THAT(user.rows("?BROWSE:1"), ::testing::IsEmpty());
  keys({escape});

  menu("Depósitos", "Recepción de transferencias");
  // Two dispatched transfers are listed here, this one and another already in the data. End goes
  // to the last row before Space marks it.
  EXPECT_EQ(user.column("?BROWSE:1", "Estado"), (Texts{"Despachado", "Despachado"}));
  keys({end, space, alt(U's')});
  EXPECT_EQ(user.title(), "Selección de Items Transferidos");
  // A part first: 10 of the first line's 12 of LAT-20.
  keys({space});
  EXPECT_EQ(user.focused(), "?GLO:CANTIDAD");
  type("10");
  keys({enter, alt(U'r')});
  EXPECT_EQ(user.answer(), "Comprobante Ingreso generado correctamente");
  EXPECT_EQ(user.title(), "Recepción de Transferencias de Mercadería");
  EXPECT_EQ(user.column("?BROWSE:1", "Estado").size(), 2U);
  // The transfer stays marked for the rest.
  keys({alt(U's')});
  // Only the first line has changed: 12 less the 10 received leaves 2. The second LAT-20 line
  // keeps its 8, so a receipt is booked against its own line and not against the product.
  EXPECT_EQ(user.rows("?DETALLE", {"Producto", "Cant.Saldo"}),
            (Rows{{"LAT-20", "2,00"}, {"LAT-20", "8,00"}, {"SIL-280", "24,00"}, {"TOR-10", "50,00"}}));
  keys({alt(U't'), alt(U'r')});
  EXPECT_EQ(user.answer(), "Comprobante Ingreso generado correctamente");
  // With every balance received the transfer leaves the list, and the row that remains is the
  // other one.
  EXPECT_EQ(user.rows("?BROWSE:1", {"Estado"}), (Rows{{"Despachado"}}));
}

}  // namespace
}  // namespace zelvor::testing
