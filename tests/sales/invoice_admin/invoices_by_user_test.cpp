/*
 * Tests the window that lists invoices by the user who made them, and the voids made from it. The
 * first test shows which rows a user may see with and without the right to look further, and the
 * others go through void_selected(), which voids the selected row and returns the outcome for
 * comparison. Each test adds its own vouchers before the window opens, and the stored states and
 * the order's open quantity confirm what the messages say.
 */
#include "admin_test.h"

namespace zelvor::testing {
namespace {

class InvoicesByUser : public AdminTest {
 protected:
  // The first answer accepts the question, the second reads the outcome. The question comes even
  // where the void is then refused, so the order of the two holds for refusals as well.
  std::string void_selected() {
    user.press("?ANULAR");
    user.answer("Aceptar");
    return user.answer();
  }
};

TEST_F(InvoicesByUser, OnlyAUserWithTheRightSeesOtherUsersAndDays) {
  add("FAA", {.fecha_d = today() - 1}, 2);
  // One minute before midnight: a filter that ended at the start of today would lose this voucher.
  add("FAA", {.fecha_t = Time(23, 59)}, 2);
  add("FAA");
  add("FAA", {.fecha_d = today() + 1});
  open("FACTURASPORUSUARIO");
  user.type("?LOC:ID_USUARIO", "2");
  EXPECT_EQ(user.shown("?SUSER_:LASTNAME"), "Ledesma");
  // Until the filter is applied the list keeps to the user's own invoices of today, whatever user
  // has been typed.
  EXPECT_EQ(listed(), "3");
  user.press("?APLICAR");
  EXPECT_EQ(listed(), "2");
  user.press("?LIMPIARFILTROS");
  EXPECT_EQ(listed(), "1 2 3 4");

  restart(2);
  open("FACTURASPORUSUARIO");
  user.press("?LIMPIARFILTROS");
  // Clearing the filters gives user 2 nothing more: voucher 1, also his, is of yesterday.
  EXPECT_EQ(listed(), "2");
  for (const char* control : {"?ANULAR", "?LOC:ID_USUARIO", "?CALLLOOKUP:USUARIO", "?LOC:FECHA_DESDE", "?CALENDARIO"}) {
    EXPECT_FALSE(user.is_enabled(control)) << control;
  }
}

TEST_F(InvoicesByUser, AVoidClosesTheWindowAndIsNotRepeated) {
  add_sale_from_order("FAA");
  open("FACTURASPORUSUARIO");
  db.fail_when([](std::string_view sql) { return sql.starts_with("update cbtes_items"); });
  EXPECT_THAT(void_selected(), StartsWith("Ocurrió un error al Anular el Comprobante.|"));
  db.stop_failing();
  // The failed update of the lines must undo the whole void, so the invoice is still pending and
  // can be voided below.
  EXPECT_EQ(state_of(2), suite::Est_Cbte_Pendiente);

  EXPECT_EQ(void_selected(), "Anulación Satisfactoria.");
  EXPECT_FALSE(user.has_window());
  open("FACTURASPORUSUARIO");
  EXPECT_EQ(void_selected(), "El comprobante ya está anulado.");
  EXPECT_EQ(open_on_order(), 10);
}

TEST_F(InvoicesByUser, TheTypeMayForbidTheVoidOrAskForAReversal) {
  db.execute("update cbtes_tipos set flag_anula = 0 where id_tipo_cbte = 'NDA'");
  // This marks NDA too, yet its void is refused below: flag_anula = 0 comes before the reversal.
  db.execute("update cbtes_tipos set flag_anula_x_reversion = 1");
  add("NDA");
  add("FAA", {.id_estado_cbte = 2});
  add("FAE");
  const int reversible = add("FAA");
  open("FACTURASPORUSUARIO");
  for (int row = 0; const char* told : {"No está permitido Anular", "Para Anular por Reversión",
                                        "Ocurrió un error al Anular el Comprobante.|", "Anulación Satisfactoria."}) {
    user.click(invoices, row++);
    EXPECT_THAT(void_selected(), StartsWith(told));
  }
  // A void by reversal leaves the invoice settled and adds a credit note for the same 121.00.
  EXPECT_EQ(state_of(reversible), suite::Est_Cbte_Cumplido);
  EXPECT_EQ(header(newest_voucher(), "id_tipo_cbte, imp_total"), (Texts{"NCA", "121.00"}));
}

}  // namespace
}  // namespace zelvor::testing
