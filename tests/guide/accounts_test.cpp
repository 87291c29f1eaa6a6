// docs/guia/cuentas.md

#include <gmock/gmock.h>

#include "clerk_test.h"

namespace zelvor::testing {
namespace {

using namespace ui::keys;

using Accounts = ClerkTest;

// Reaches the balance of client 3 by two ways, the open items and the full statement, which must
// agree.
TEST_F(Accounts, TheAccountShowsWhatIsOpenAndTheStatementEndsAtTheSameBalance) {
  menu("Cobranzas", "Cuenta corriente de clientes");
  EXPECT_EQ(user.focused(), "?LOC:ID_CLIENTE");
  type("3");
  keys({enter});
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Corralón Norte");
  // The last column runs on from row to row, debit less credit: -1.135,00 less 96.720,00 is
  // -97.855,00, and adding 412.969,60 gives 315.114,60.
  EXPECT_EQ(user.rows("?QPENDIENTES", {"Descripción", "Debe", "Haber", "Acumulado"}),
            (Rows{{"NC A 0001-00000004", "", "1.135,00", "-1.135,00"},
                  {"NC A 0001-00000006", "", "96.720,00", "-97.855,00"},
                  {"FAC A 0001-00100046", "412.969,60", "", "315.114,60"},
                  {"FAC A 0001-00000072", "466.015,00", "", "781.129,60"},
                  {"FAC A 0001-00200001", "450.070,40", "", "1.231.200,00"}}));
  EXPECT_EQ(user.shown("?LOC:TOTAL_DEBE_P"), "1.329.055,00");
  EXPECT_EQ(user.shown("?LOC:TOTAL_HABER_P"), "97.855,00");
  EXPECT_EQ(user.shown("?LOC:SALDO_P"), "1.231.200,00");

  keys({alt(U'3')});
  EXPECT_EQ(user.shown("?SHEET2"), "3) Resumen de Cuenta");
  EXPECT_EQ(user.focused(), "?QSALDO");
  EXPECT_EQ(user.rows("?QSALDO", {"Descripción", "Haber", "Saldo"}).at(2),
            (Texts{"REC X 0001-00000020", "15.109,40", "159.540,00"}));
  // The statement also counts documents already settled, so both totals are larger, but
  // 2.072.765,20 less 841.565,20 is again 1.231.200,00.
  EXPECT_EQ(user.shown("?LOC:TOTAL_DEBE_S"), "2.072.765,20");
  EXPECT_EQ(user.shown("?LOC:TOTAL_HABER_S"), "841.565,20");
  EXPECT_EQ(user.shown("?LOC:TOTAL_SALDO"), "1.231.200,00");
  keys({end});
  EXPECT_EQ(user.selected("?QSALDO", "Saldo"), "1.231.200,00");
}

}  // namespace
}  // namespace zelvor::testing
