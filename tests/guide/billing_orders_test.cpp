// docs/guia/ordenes-de-facturacion.md

#include <gmock/gmock.h>

#include "clerk_test.h"

namespace zelvor::testing {
namespace {

using namespace ui::keys;

using BillingOrders = ClerkTest;

TEST_F(BillingOrders, TheLastPendingOrderBecomesABillingOrderWithItsThreeLines) {
  menu("Pedidos", "Generación de Ordenes de Facturación");
  keys({end});
  EXPECT_EQ(user.selected("?BROWSE:1", "Destinatario"), "Constructora Tres Arroyitos S.A.");
  // Space marks the selected order, and Alt+G makes the billing order from what is marked.
  keys({space, alt(U'g')});
  EXPECT_EQ(user.title(), "Orden de Facturación");
  EXPECT_EQ(user.shown("?CBT:ID_TIPO_CBTE"), "OFA");
  EXPECT_EQ(user.shown("?CLIS:DESCRIPCION"), "Obra Costanera");
  // The three amounts add up to 528.591,00, the total that the list of pending billing orders must
  // show below.
  EXPECT_EQ(user.rows("?CHILDLIST", {"Cod.", "Cantidad", "Imp. Final"}), (Rows{{"ADH-25", "80,0000", "19.360,00"},
                                                                               {"AMO-115", "8,0000", "507.416,00"},
                                                                               {"ARA-10", "80,0000", "1.815,00"}}));
  keys({ctrl(enter)});
  EXPECT_EQ(user.title(), "Generación de Ordenes de Facturación -Pedidos Pendientes de Facturación / Entrega");
  // The order has left the pending list. back() needs a row to remain, so the demonstration
  // company must have another order pending.
  EXPECT_NE(user.column("?BROWSE:1", "Destinatario").back(), "Constructora Tres Arroyitos S.A.");
  keys({escape});

  menu("Pedidos", "Ordenes de Facturación Pendientes");
  keys({end});
  EXPECT_EQ(user.selected("?BROWSE:1", "Comprobante"), "OFA X 0001-00000002");
  EXPECT_EQ(user.selected("?BROWSE:1", "Total"), "528.591,00");
  EXPECT_EQ(user.selected("?BROWSE:1", "Estado"), "Pendiente");
}

}  // namespace
}  // namespace zelvor::testing
