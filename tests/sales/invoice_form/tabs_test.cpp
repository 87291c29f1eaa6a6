// What the user corrects by hand on the tabs.

#include <gmock/gmock.h>

#include "sales/voucher_rules/voucher_state.h"
#include "support/invoicing/invoicing_test.h"

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Rows;

// The tests share one starting invoice and read amounts on the screen in the local format, as in
// 1.210,00, but from the database as 1210.00.
class InvoiceTabs : public testing::InvoicingTest {
 protected:
  // Ten units at 100 give a net of 1000.00 and, with 21 percent tax, the total of 1210.00 that the
  // tests below start from.
  void start_invoice() {
    start_voucher("FAA", "Ferretería del Sur");
    add_line("TOR-10", 10);
  }

  // Adds a row to a grid, cell after cell.
  void add_row(std::string_view button, std::initializer_list<const char*> cells) {
    // Cells are scanned in the order given, so leaving one out of the list would shift those after
    // it into the wrong columns.
    user.press(button);
    for (const char* cell : cells) user.scan(cell);
  }
};

// The perception of 25 is added to the total, 1210 + 25 = 1235, and its type is stored in capitals
// though typed in small letters. A seller code that matches nobody opens the list to pick from.
TEST_F(InvoiceTabs, TypedPerceptionAndSellersAreStored) {
  start_invoice();
  add_row("?INSERTCHILDBUTTON:4", {"iibb", "Según padrón", "25", "01/01/2030"});
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "1.235,00");
  add_row("?INSERTCHILDBUTTON:2", {"V2"});
  add_row("?INSERTCHILDBUTTON:2", {"nadie"});
  user.pick("Carla Benítez");
  EXPECT_THAT(user.column("?CHILDLIST:2", "Vendedor"), ElementsAre("Diego Ferreyra", "Carla Benítez"));
  save();
  EXPECT_EQ(db.rows("select id_tipo_reten, importe from cbtes_reten"), (Rows{{"IIBB", "25.00"}}));
  EXPECT_EQ(db.rows("select id_vendedor from cbtes_vend order by 1"), (Rows{{"V1"}, {"V2"}}));
}

// The scheme splits a row into two halves, so the credit of 1210.00 becomes 605.00 for COM and
// 605.00 for ADM while the total of the credits stays the same.
TEST_F(InvoiceTabs, EntryIsTypedByAliasAndProratedOverCostCentres) {
  db.set_parameter("Cen_Cos_Cbte", 1);
  db.execute("insert into centro_costos_prorrateos values (9, 'Mitades')");
  for (int item = 1; const char* centre : {"COM", "ADM"}) {
    db.execute("insert into centro_costos_prorrateos_items values (9, ?, ?, 50, 0)", item++, centre);
  }
  start_invoice();
  user.type("?CBT:ID_CENTRO_COSTO", "COM");
  // The 5 scanned after the debit of 1210 does not last: the row is stored with a credit of 0.00.
  add_row("?INSERTCHILDBUTTON", {"1201", "", "1210", "5", ""});
  add_row("?INSERTCHILDBUTTON", {"9"});
  user.pick("Ventas");
  for (const char* cell : {"", "0", "1210", ""}) user.scan(cell);
  user.press("?PRORRATEAR");
  user.pick("Mitades");
  EXPECT_EQ(user.shown("?LOC:TOTAL_HABER"), "1.210,00");

  user.press("?OK");
  // Answering No to this warning does not hold the save back, since the entry is in the database
  // right after it.
  EXPECT_THAT(user.answer("No"), HasSubstr("centro de beneficio que difiere"));
  EXPECT_EQ(
      db.rows("select alias, id_centro_costo, debe, haber from cbtes_ctas_contables order by item"),
      (Rows{{"1201", "", "1210.00", "0.00"}, {"4101", "COM", "0.00", "605.00"}, {"4101", "ADM", "0.00", "605.00"}}));
}

// The ceiling itself is allowed: 5,01 is refused, while 5 passes and brings 1210.00 down to
// 1149.50. Choosing a condition with a fixed discount then drops the typed one and locks its
// field.
TEST_F(InvoiceTabs, DiscountsObeyTheCeilingAndTheSaleCondition) {
  db.set_parameter("Tope_Porc_Bon_Fac", 5);
  db.execute("update cbtes_cond_zlvs set flag_bonif_fija = 1");
  start_invoice();
  user.type("?CBT:PORC_DESCESPECIAL", "5,01");
  EXPECT_EQ(user.answer(), "Atención: Porcentaje de Descuento no autorizado.");
  user.type("?CBT:PORC_BONIFICACION", "5");
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "1.149,50");
  user.type("?CBT:ID_COND_ZLV", "NOR");
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "1.210,00");
  EXPECT_FALSE(user.is_enabled("?CBT:PORC_BONIFICACION:2"));
}

// Thirty days from the embarkation on 1 March give 31 March, and the customer's account must carry
// the same due date as the voucher.
TEST_F(InvoiceTabs, TermRunsFromTheEmbarkationAndAWarehouseNamesBothCodes) {
  start_invoice();
  user.type("?CBT:FECHA_PERM_EMBAR_D", "01/03/2080");
  user.press("?RECALCEMBARQUE");
  user.press("?CALLLOOKUP:9");
  user.pick("Rosario - Venta");
  EXPECT_THAT(header(save(), "fecha_venc, id_dep_fisico, id_dep_logico"), ElementsAre("2080-03-31", "ROS", "ROS"));
  EXPECT_EQ(db.rows("select fecha_vence from clientes_ctacte"), (Rows{{"2080-03-31"}}));
}

// Switching to a period clears the origin typed before, so 0 is stored in place of 8, and the
// button that selects a voucher is disabled.
TEST_F(InvoiceTabs, NoteRefersToAVoucherOrToAPeriodButNotBoth) {
  start_voucher("NDA", "Ferretería del Sur");
  add_line("TOR-10", 1);
  user.type("?CBT:ID_TRANS_ORIGEN", "8");
  user.choose("?CBT:FLAG_TIPO_ASOC", "Período");
  EXPECT_FALSE(user.is_enabled("?BTNSELECCIONARCBTEASOC"));
  user.type("?CBT:PERIODO_ASOC_DESDE", "01/02/2026");
  user.press("?RANGODEFECHAS");
  user.type("?GLO:FECHA_HASTA", "28/02/2026");
  user.press("Aceptar");
  EXPECT_THAT(header(save(), "flag_tipo_asoc, id_trans_origen, periodo_asoc_desde, periodo_asoc_hasta"),
              ElementsAre("P", "0", "2026-02-01", "2026-02-28"));
}

TEST_F(InvoiceTabs, UnvoidIsStoredAtOnceOrReportsItsFailure) {
  const int id = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  void_voucher(context(), id);
  open_form(ChangeRecord, id);
  // The failure is set on the account update, so the un-voiding breaks inside its own work. The
  // statement is put in small letters first, so the match does not depend on how the SQL is
  // written.
  db.fail_when([](std::string_view statement) { return lower(statement).starts_with("update clientes_ctacte"); });
  user.press("?DESANULAR");
  EXPECT_THAT(user.answer(), HasSubstr("No se pudo des-anular"));
  db.stop_failing();
  user.press("?DESANULAR");
  EXPECT_EQ(user.answer(), "Proceso exitoso");
  EXPECT_THAT(user.title(), HasSubstr("Estado: Pendiente"));
  user.type("?LOC:FLAG_QA", "r");
  user.press("?BUTTON63");
  EXPECT_EQ(user.answer(), "Proceso exitoso");
  save();
  // The two tables are not joined, which works because there is one voucher with one line; a
  // second of either would add rows.
  EXPECT_EQ(db.rows("select c.id_estado_cbte, i.flag_qa from cbtes c, cbtes_items i"), (Rows{{"1", "R"}}));
}

// State 4 is forced on an invoice that still owes its full 121.00. The check puts it back to 1,
// and abandoning the form shows that this did not wait for a save.
TEST_F(InvoiceTabs, StateCheckFollowsTheBalanceAtOnce) {
  const int id = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  db.execute("update cbtes set id_estado_cbte = 4");
  open_form(ChangeRecord, id);
  user.press("?VALIDARESTADO");
  EXPECT_EQ(user.answer(), "Proceso exitoso");
  abandon();
  EXPECT_THAT(header(id, "id_estado_cbte, saldo"), ElementsAre("1", "121.00"));
}

TEST_F(InvoiceTabs, DebitCardIsEditedOrTakenFromTheCustomerAndACancelledPickKeepsIt) {
  db.set_parameter("Cond_Pag_Debito", 2);
  db.execute("update clientes set id_tarjeta = 'TCRED'");
  start_invoice();
  user.press("?ELEGIRTARJETA");
  user.pick("TCRED");
  user.press("?EDITARNRO");
  user.scan("4111111111111111");
  // Closing the list without a choice must leave both the card and the number typed for it as they
  // were.
  user.press("?ELEGIRTARJETA");
  user.close();
  EXPECT_THAT(header(save(), "id_tarjeta, tarjeta_nro"), ElementsAre("TCRED", "4111111111111111"));
}

TEST_F(InvoiceTabs, FirstInstalmentFollowsATypedDueDateUntilItIsGivenItsOwn) {
  start_invoice();
  user.type("?CBT:FECHA_VENC_D", "01/03/2080");
  EXPECT_EQ(user.shown("?LOC:FECHA_PRIMER_VENC"), "01/03/2080");
  user.type("?LOC:FECHA_PRIMER_VENC", "15/02/2080");
  // The instalment has its own date by now, so this second change of the due date no longer moves
  // it and 15 February is what gets stored.
  user.type("?CBT:FECHA_VENC_D", "01/04/2080");
  save();
  EXPECT_EQ(db.rows("select fecha_vence from clientes_ctacte"), (Rows{{"2080-02-15"}}));
}

}  // namespace
}  // namespace zelvor::sales
