/*
 * Checks the rules that allow or refuse an action: user rights, reserved customer types, closed
 * periods, and the form of e-mail addresses and card numbers. Tests write their rules straight
 * into the tables or parameters and then ask the function. Where a refusal shows a message, the
 * call runs through start and the text is read with user.answer. The fixture names are aliases of
 * ProgramTest that only group the tests.
 */
#include "suite/data/periods.h"
#include "suite/data/security.h"
#include "suite/data/validation.h"
#include "support/program/program_test.h"

namespace zelvor::testing {
namespace {

using namespace suite;

using Security = ProgramTest;

// User 1 has the three rights without any row. User 2 gets 199 from their own row and 669 from
// that of group 102, but not 718, which belongs to 101. User -1 gets none.
TEST_F(Security, RightIsDeniedUnlessGrantedToTheUserOrOneOfTheirGroups) {
  // Clears the grants already there, so that only the three rows below count.
  db.execute("delete from seg_permisos");
  db.execute("insert into seg_permisos values (2, 199)");
  db.execute("insert into seg_permisos values (102, 669)");
  db.execute("insert into seg_permisos values (101, 718)");
  const auto rights_of = [this](int user_number) {
    restart(user_number);
    return std::vector{context().has_right(199), context().has_right(669), context().has_right(718)};
  };
  EXPECT_EQ(rights_of(1), (std::vector{true, true, true}));
  EXPECT_EQ(rights_of(2), (std::vector{true, true, false}));
  EXPECT_EQ(rights_of(-1), (std::vector{false, false, false}));

  // Runs as user -1, the last one restarted. Given a text, has_right shows it on a refusal.
  start([](Context& own) { own.has_right(669, "No puede cambiar precios"); });
  EXPECT_EQ(user.answer(), "No puede cambiar precios");
}

// Type 6 has no row and is open to everybody. A type with rows admits only the users or groups in
// them, and its last two columns allow invoices and receipts separately: group 102 may invoice
// type 7 but not collect from it. Type 8 lists only 101, so user 2 is refused.
TEST_F(Security, ReservedCustomerTypeIsOnlyForThoseListed) {
  db.execute("insert into clientes_tipos_usuarios values (7, 102, 1, 0)");
  db.execute("insert into clientes_tipos_usuarios values (8, 101, 1, 1)");
  restart(2);
  EXPECT_EQ(clientes_tipos_verificar_usu(context(), 6, CustomerOperation::invoice), Permission::granted);
  EXPECT_EQ(clientes_tipos_verificar_usu(context(), 7, CustomerOperation::invoice), Permission::granted);
  EXPECT_EQ(clientes_tipos_verificar_usu(context(), 7, CustomerOperation::receipt), Permission::refused);
  EXPECT_EQ(clientes_tipos_verificar_usu(context(), 8, CustomerOperation::invoice), Permission::refused);
}

// The invoice is 3 days old and belongs to user 1. It is pending for a limit of 2 days but not of
// 3, so it must be older than the limit, not just as old.
TEST_F(Security, OnlyTheUsersOwnOldInvoicesCountAsPending) {
  db.execute("insert into transacciones (id_trans, id_usuario) values (1, 1)");
  db.execute("insert into cbtes (id_trans, id_tipo_cbte, id_estado_cbte, fecha) values (1, 'FAA', 1, ?)", today() - 3);
  EXPECT_TRUE(usuarios_cbtes_pendientes(context(), 2));
  EXPECT_FALSE(usuarios_cbtes_pendientes(context(), 3));
  restart(2);
  EXPECT_FALSE(usuarios_cbtes_pendientes(context(), 2));
}

using Periods = ProgramTest;

// The two limits treat their own day differently: an invoice dated on the VAT limit, 28 February,
// is closed, while a receipt dated on the accounting limit, 31 January, is still open. A period in
// the table includes its last day. An entry number closes a date that is otherwise open, and an
// empty date is open.
TEST_F(Periods, VatClosesInvoicesAndAccountingClosesEverything) {
  db.set_parameter("Fecha_Cierre_Cont", Date(2026, 1, 31));
  db.set_parameter("Fecha_Cierre_Iva", Date(2026, 2, 28));
  db.execute("insert into periodos_cerrados values ('C', '2026-06-01', '2026-06-30')");
  const struct {
    Date date;
    int entry;
    const char* type;
    Period expected;
  } cases[] = {
      {{2026, 1, 30}, 0, "REC", Period::closed}, {{2026, 1, 31}, 0, "REC", Period::open},
      {{2026, 2, 28}, 0, "FAA", Period::closed}, {{2026, 3, 1}, 0, "FAA", Period::open},
      {{2026, 3, 1}, 5, "FAA", Period::closed},  {{2026, 6, 30}, 0, "REC", Period::closed},
      {{2026, 7, 1}, 0, "REC", Period::open},    {{}, 0, "FAA", Period::open},
  };
  for (const auto& it : cases) {
    // Prints the index of the failing case, found from its address in the array.
    EXPECT_EQ(verif_cierre(context(), {}, it.date, it.entry, it.type), it.expected) << &it - cases;
  }

  EXPECT_EQ(cbtes_validarfechacierre(context(), Date(2026, 3, 1)), Period::open);
  Period answer = Period::open;
  start([&](Context& own) { answer = cbtes_validarfechacierre(own, Date(2026, 2, 28)); });
  EXPECT_EQ(user.answer(), "La fecha 28/02/2026 pertenece a un período de IVA cerrado.");
  EXPECT_EQ(answer, Period::closed);
}

// The save's check of its date, by the parameters and by the periods of the table, with the VAT book's named first.
TEST_F(Periods, TheSavesCheckNamesTheVatBookBeforeTheBooks) {
  // The accounting limit lies after the VAT one, so 20 January is closed by accounting alone,
  // while 10 January is closed by both and must name VAT. August repeats this with two periods of
  // the table.
  db.set_parameter("Fecha_Cierre_Cont", Date(2026, 1, 31));
  db.set_parameter("Fecha_Cierre_Iva", Date(2026, 1, 15));
  db.execute("insert into periodos_cerrados values ('I', '2026-04-01', '2026-04-30')");
  db.execute("insert into periodos_cerrados values ('C', '2026-06-01', '2026-06-30')");
  db.execute("insert into periodos_cerrados values ('C', '2026-08-01', '2026-08-31')");
  db.execute("insert into periodos_cerrados values ('I', '2026-08-01', '2026-08-31')");
  db.execute("insert into periodos_cerrados values ('X', '2026-09-01', '2026-09-30')");
  const struct {
    Date date;
    const char* message;
  } cases[] = {
      {{2026, 1, 10}, "La fecha 10/01/2026 pertenece a un período de IVA cerrado."},
      {{2026, 1, 20}, "La fecha 20/01/2026 pertenece a un período contable cerrado."},
      {{2026, 4, 30}, "La fecha 30/04/2026 pertenece a un período de IVA cerrado."},
      {{2026, 6, 1}, "La fecha 01/06/2026 pertenece a un período contable cerrado."},
      {{2026, 8, 15}, "La fecha 15/08/2026 pertenece a un período de IVA cerrado."},
      {{2026, 5, 2}, nullptr},
      {{2026, 9, 2}, nullptr},
      {{}, nullptr},
  };
  for (const auto& it : cases) {
    SCOPED_TRACE(&it - cases);
    Period answer = Period::open;
    start([&](Context& own) { answer = cbtes_validarfechacierre(own, it.date); });
    // A case without a message is an open date, and then no message may appear at all.
    if (it.message) {
      EXPECT_EQ(user.answer(), it.message);
      EXPECT_EQ(answer, Period::closed);
    } else {
      EXPECT_FALSE(user.has_message());
      EXPECT_EQ(answer, Period::open);
    }
  }
}

using Validation = ProgramTest;

// Addresses are separated by semicolons, with blanks around them and a final semicolon allowed. An
// empty text and the word NULL pass as no address.
TEST(Emails, EveryAddressOfTheListMustBeOne) {
  for (const char* good : {"", "NULL", "a@b.ar", " ana.s+f@ñandú.com.ar ; b@c-d.com;"}) {
    EXPECT_EQ(emails_validar(good), std::nullopt) << good;
  }
  // The good address in front shows that the answer is the offending entry and not the whole list.
  // The variable is a std::string because two plain literals cannot be joined with +.
  for (const std::string bad : {"ana", "a@b", "a@@b.ar", "a b@c.ar", "@b.ar", "a@b..ar", "a@b.ar\nBcc: c@d.ar"}) {
    EXPECT_EQ(emails_validar("bien@b.ar;" + bad), bad);
  }
}

// Blanks and hyphens between digits are ignored, and a number of 22 digits is checked as a bank
// account.
TEST_F(Validation, CardsAndBankAccountsGoByTheirCheckDigits) {
  for (const char* good : {"", "4111 1111 1111 1111", "3782-822463-10005", "2850590940090418135201"}) {
    EXPECT_EQ(tarjeta_validar(context(), "TCRED", good), std::nullopt) << good;
  }
  // The first three have one digit changed. "18" does satisfy the card sum, 2 x 1 + 8 = 10, so it
  // must fail for its length.
  for (const char* bad : {"4111111111111112", "2850590840090418135201", "2850590940090418135202", "18", "41x1"}) {
    EXPECT_NE(tarjeta_validar(context(), "TCRED", bad), std::nullopt) << bad;
  }
  // Values of this kind are not held to check digits.
  EXPECT_EQ(tarjeta_validar(context(), "CUPON", "A-17"), std::nullopt);
}

}  // namespace
}  // namespace zelvor::testing
