// docs/guia/cobranzas.md

#include <gmock/gmock.h>

#include "clerk_test.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

using namespace ui::keys;
using ::testing::AllOf;
using ::testing::HasSubstr;

using Collections = ClerkTest;

TEST_F(Collections, AnInvoiceIsCollectedWithAThirdPartysCheque) {
  menu("Cobranzas", "Nuevo recibo");
  EXPECT_EQ(user.focused(), "?CBT:ID_CLIENTE");
  type("3");
  keys({enter});
  // The third invoice of the account waits for its approval.
  EXPECT_EQ(user.column("?PENDIENTES", "Comprobante"), (Texts{"FAC A 0001-00100046", "FAC A 0001-00000072"}));
  keys({end});
  EXPECT_EQ(user.selected("?PENDIENTES", "Comprobante"), "FAC A 0001-00000072");
  // Marking the invoice and pressing Alt+A opens the payment with the invoice's balance already
  // filled in as the amount.
  keys({space, alt(U'a')});
  EXPECT_EQ(user.title(), "Ingreso de Valores - Caja Central");
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "466015,00");
  keys({alt(U'f'), down});
  EXPECT_EQ(user.shown("?VAL:ID_TIPO_VAL"), "Cheque de terceros");
  keys({alt(U'b')});
  type("1");
  // Leaving the field with Tab makes the window look up the bank, whose name shows that code 1 was
  // understood.
  keys({tab});
  EXPECT_EQ(user.shown("?BAN:DESCRIPCION"), "Banco del Litoral Unido");
  keys({alt(U'n')});
  type("4471");
  keys({enter});
  EXPECT_FALSE(user.has_window());
  EXPECT_THAT(text_of(user.screen.printed().back().report),
              AllOf(HasSubstr("Corralón Norte"), HasSubstr("466.015,00")));
  // The highest id_valor is the value just stored. The database writes the amount with a point and
  // no thousands separators, unlike the screen.
  EXPECT_EQ(db.rows("select t.descripcion, v.importe, v.id_banco, v.valor_nro from valores v"
                    " join valores_tipos t on t.id_tipo_val = v.id_tipo_val"
                    " where v.id_valor = (select max(id_valor) from valores)"),
            (Rows{{"Cheque de terceros", "466015.00", "1", "4471"}}));

  // The account shows the cheque in the portfolio and no longer the invoice.
  menu("Cobranzas", "Cuenta corriente de clientes");
  type("3");
  keys({enter});
  EXPECT_EQ(user.shown("?LOC:SALDOCHEQ"), "466.015,00");
  EXPECT_THAT(user.column("?QPENDIENTES", "Descripción"), ::testing::Not(::testing::Contains("FAC A 0001-00000072")));
  // The open balance of this client starts at 1.231.200,00 in the demonstration company. Less the
  // 466.015,00 collected, it is 765.185,00, while the cheque is counted apart until then in its
  // own total.
  EXPECT_EQ(user.shown("?LOC:SALDO_P"), "765.185,00");
}

}  // namespace
}  // namespace zelvor::testing
