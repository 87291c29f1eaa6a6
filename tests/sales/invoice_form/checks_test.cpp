/*
 * Checks what can stop an invoice between the press of OK and its storage. A table of Refusal rows
 * feeds one parameterised test, which applies a row's settings, builds the voucher and expects a
 * message, an open form and no transaction. The InvoiceChecks tests cover sequences that need an
 * earlier voucher, a question or a second try in the same form. Settings have to be in place
 * before the step that reads them, and a message has to be answered before the form is used again.
 */
#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "support/invoicing/invoicing_test.h"

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::Rows;

// A voucher of one screw at 100 for a registered customer, which the company's settings or what is typed make wrong.
struct Refusal {
  // Becomes the last part of the test's name, where GoogleTest takes letters, digits and
  // underscores and no duplicates.
  const char* name;
  const char* message;
  std::vector<std::pair<const char*, Value>> parameters;
  // Runs after the parameters are set; null runs nothing. It is a single statement, so a row that
  // needs two changes wraps them in an execute block.
  const char* statement = nullptr;
  // Fields and texts, typed in this order after the line is added, so that they replace what the
  // customer and the line filled in.
  std::vector<std::pair<const char*, const char*>> typed;
  const char* type = "FAA";
};

// One screw at 100 with 21 % VAT comes to 121, just over the 120.50 of Maximum. Other rows cross
// their limit as plainly: a discount of 6 against a ceiling of 5, 15 January 2020 while that month
// is closed, a range from 9 back to 5. Members left out at the end take their defaults, so a row
// with another type has to write out those before it.
const Refusal refusals[] = {
    {"TypeOfProduct", "Debe utilizar: FRA", {}, "update productos set id_tipo_cbte_fac = 'FRA'"},
    {"ReasonOfCreditNote", "motivo del la nota de crédito", {{"NC_Obs_Req", 1}}, nullptr, {}, "NCA"},
    {"ReasonInALine", "en el Item del cbte", {{"NC_Obs_Req", 2}}, nullptr, {}, "NCA"},
    {"Stock", "Producto TOR-10 sin Stock suficiente.", {{"Validar_Stk_Factura", 1}}},
    {"Price", "Producto TOR-10 con precio inválido.", {{"Validar_Precio_Min", 1}, {"Porcentaje_Utilidad", 67}}},
    {"Email", "Se detecto un error en el campo email.", {}, nullptr, {{"?CBT:EMAIL", "compras"}}},
    {"Card", "", {{"Cond_Pag_Debito", 2}}, nullptr, {{"?CBT:ID_TARJETA", "TCRED"}, {"?CBT:TARJETA_NRO", "12"}}},
    {"ClosedPeriod",
     "",
     {},
     "insert into periodos_cerrados values ('I', '2020-01-01', '2020-01-31')",
     {{"?CBT:FECHA_D", "15/01/2020"}}},
    {"FutureDate", "menor o igual a hoy", {{"Val_Fecha_Proc", 1}}, nullptr, {{"?CBT:FECHA_D", "01/01/2090"}}},
    {"Preview", "Verifique la vista previa de los items.", {{"Val_Factor_Zelvor", 1}}},
    {"Maximum",
     "máximo permitido de $ 120.5 para",
     {{"Val_Imp_Max_Fact", 1}},
     "update clientes set cred_chepro = 120.50"},
    {"ZeroTotal", "no puede ser 0(cero)", {}, nullptr, {{"?CBT:PORC_BONIFICACION", "100"}}},
    {"CustomersDiscount", "Bonificación no autorizado", {{"Tope_Porc_Bon_Fac", 5}}, "update clientes set bonif = 6"},
    {"CostCentre", "Debe completar el Centro de Beneficio", {{"Asi_CC_Req_Resul", 1}}},
    {"Balance", "El asiento no balancea.", {{"Cta_Cont_Zelvor", 0}}, "update productos set id_alias_cta_cont = 0"},
    {"BackwardRange",
     "Numeración Inválida",
     {},
     "execute block as begin update empresas_suc set flag_cbte_grupo = 1; update cbtes_tipos set flag_rango = 1; end",
     {{"?CBT:COMPROBANTE_NRO", "9"}, {"?CBT:CBTE_GRUPO", "5"}},
     "FMA"},
};

class Refused : public testing::InvoicingTest, public ::testing::WithParamInterface<Refusal> {};

// The title is read after the message is answered and must be the form's own again. The empty
// transacciones table shows that the refusal came before, or undid, the first insert.
TEST_P(Refused, KeepsTheFormAndStoresNothing) {
  const Refusal& refusal = GetParam();
  for (const auto& [id, value] : refusal.parameters) db.set_parameter(id, value);
  if (refusal.statement) db.execute(refusal.statement);
  start_voucher(refusal.type, "Ferretería del Sur");
  add_line("TOR-10", 1);
  for (const auto& [field, text] : refusal.typed) user.type(field, text);
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr(refusal.message));
  EXPECT_THAT(user.title(), HasSubstr("Ficha de"));
  EXPECT_THAT(db.rows("select id_trans from transacciones"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(InvoiceSave, Refused, ::testing::ValuesIn(refusals),
                         [](const auto& test) { return std::string(test.param.name); });

using InvoiceChecks = testing::InvoicingTest;

TEST_F(InvoiceChecks, EarlierVouchersCountAgainstTheBatchAndTheFinalConsumerLimit) {
  db.set_parameter("Val_Duplic_Lote", 1);
  db.set_parameter("Cant_Max_Fac_CF", 1);
  // The inner invoice() is evaluated first and stores the earlier voucher; the batch is then
  // written straight into its row.
  db.execute("update cbtes set lote = 'OC-7' where id_trans = ?", invoice("FAB", "Marta Giménez", "TOR-10", 1));
  start_voucher("FAB", "Marta Giménez");
  add_line("TOR-10", 1);
  user.type("?CBT:LOTE", "OC-7");
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("ya facturado para dicho cliente"));
  // A new batch gets past the first check in the same form, and the voucher then meets the limit
  // of 1, which the earlier one has used up.
  user.type("?CBT:LOTE", "OC-8");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "Cantida máxima de comprobantes a consumidor final superada.");
}

TEST_F(InvoiceChecks, QuestionsComeBeforeAnythingIsStoredAndAgainAtEachTry) {
  db.set_parameter("Ignorar_Cam_Vend", 0);
  start_voucher("FAA", "Ferretería del Sur");
  add_line("TOR-10", 1);
  user.type("?CBT:ID_VENDEDOR", "V2");
  user.type("?CBT:FECHA_VENC_D", "01/01/2020");
  user.press("?OK");
  EXPECT_THAT(user.answer("No"), HasSubstr("La fecha de vencimiento es menor"));
  // Cancelling the second question stops the save, even though the first was already answered.
  EXPECT_EQ(user.answer("Cancelar"), "Está seguro que quiere cambiar el Vendedor?");
  EXPECT_THAT(db.rows("select id_trans from transacciones"), IsEmpty());
  user.press("?OK");
  // The seller is asked about again, but the due date is not: the stored voucher has today in
  // place of 01/01/2020.
  user.answer("Aceptar");
  EXPECT_THAT(header(newest_voucher(), "id_vendedor, fecha_venc"), ElementsAre("V2", today().to_string()));
}

TEST_F(InvoiceChecks, InstalmentsAndEntryThatTheUserMadeMustFollowTheTotal) {
  start_voucher("FAA", "Ferretería del Sur");
  add_line("TOR-10", 1);
  // Builds the instalments and the entry for 121 at the user's request. The second line raises the
  // total to 242, and these are not rebuilt by the save, so both checks find a difference until
  // the button is pressed again.
  user.press("?RECALCULARTOTALES");
  add_line("TOR-10", 1);
  user.press("?OK");
  // The difference in the accounts is a question that Sí gets past; the one in the instalments is
  // a refusal.
  EXPECT_THAT(user.answer("Sí"), HasSubstr("Cuentas Contables no concuerdan"));
  EXPECT_THAT(user.answer(), HasSubstr("total de las cuotas no concuerda"));
  user.press("?RECALCULARTOTALES");
  EXPECT_THAT(header(save(), "saldo"), ElementsAre("242.00"));
}

TEST_F(InvoiceChecks, RequiredTypeOfAProductUnlocksTheType) {
  db.execute("update productos set id_tipo_cbte_fac = 'FRA'");
  start_voucher("FAA", "Ferretería del Sur");
  EXPECT_FALSE(user.is_enabled("?ELEGIRTIPOCBTE"));
  add_line("TOR-10", 1);
  user.press("?OK");
  user.answer();
  // The type could not be chosen before the refusal and can be now; lower case is accepted and
  // stored as FRA.
  user.type("?CBT:ID_TIPO_CBTE", "fra");
  EXPECT_THAT(header(save(), "id_tipo_cbte"), ElementsAre("FRA"));
}

TEST_F(InvoiceChecks, CashSaleWithoutAPeriodAsksForOneAndACancelledPickGivesNone) {
  cash_period = 0;
  start_voucher("FAB", "Consumidor Final");
  // Closes the first request for a cash period without a choice. The form stays usable, and OK
  // asks for the period again.
  user.close();
  add_line("TOR-10", 1);
  user.press("?OK");
  user.pick("Caja Central");
  EXPECT_EQ(user.shown("?LOC:ID_PERIODO_CAJA"), "1");
  user.press("?ELEGIRCAJA");
  // Closing a later pick leaves the period chosen before, 1, in place.
  user.close();
  EXPECT_EQ(user.shown("?LOC:ID_PERIODO_CAJA"), "1");
}

TEST_F(InvoiceChecks, StoredVoucherIsCorrectedDespiteALaterMaximumAndKeepsItsAssociatedVoucher) {
  db.set_parameter("Val_Imp_Max_Fact", 1);
  const int first = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  const int id = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  db.execute("update cbtes set flag_tipo_asoc = 'C', id_trans_origen = ? where id_trans = ?", first, id);
  // Lowered after both invoices are stored, since a new one of 121 would be refused with a maximum
  // of 50. The change is saved all the same and keeps its link to the first invoice.
  db.execute("update clientes set cred_chepro = 50");
  open_form(ChangeRecord, id);
  save();
  EXPECT_THAT(header(id, "id_trans_origen"), ElementsAre(concat(first)));
}

}  // namespace
}  // namespace zelvor::sales
