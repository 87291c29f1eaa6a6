/*
 * Checks how the invoice form opens in its different modes, which customer, type, address and
 * terms it proposes, and when it refuses to open at all. A test shapes customers, types and
 * parameters in the database, opens the form by request and mode or by a FACTURAS:FICHA route, and
 * then answers lists and messages in the order they appear. Customer comes before type, since the
 * types offered depend on the customer. Results are read from the screen, from the stored header,
 * or from the response left when the form is gone.
 */
#include <gmock/gmock.h>

#include "runtime/concat.h"
#include "sales/invoice_form/invoice_form.h"
#include "suite/data/tags.h"
#include "suite/framework/view_only.h"
#include "support/invoicing/invoicing_test.h"

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::Rows;
using ::testing::UnorderedElementsAre;

// The customers recur by number: 2 is the usual one, 3 pays a 3% perception, and 4 is the private
// customer who gets types FAB and NCB.
class InvoiceOpening : public testing::InvoicingTest {
 protected:
  testing::Texts types_offered() { return user.column("?LIST", "Código"); }

  // For refusals that end the form: the message is answered, no window remains, and the caller is
  // told that the request was cancelled. Where the form stays open after a message, the tests
  // check the text by themselves.
  void expect_refusal(const char* text) {
    EXPECT_THAT(user.answer(), HasSubstr(text));
    EXPECT_FALSE(user.has_window());
    EXPECT_EQ(response(), RequestCancelled);
  }
};

// Customer 4 has no CUIT and the text NULL as its email, so the voucher takes the document number
// and the email of customer 2, to whom id_cliente_ref points. With two branches the clerk must
// choose: closing the list brings a warning and the list again. The chosen branch supplies the
// delivery address.
TEST_F(InvoiceOpening, TypedCustomerBringsDefaultsBranchObservationAndTheTypesOfItsLetter) {
  db.execute(
      "update clientes set id_cond_zlv = 'MAY', id_cobrador = 'C1', cuit = '', nro_documento = 20111222, "
      "email = 'NULL', id_cliente_ref = 2, observacion_factura = 'Tocar timbre' where id_cliente = 4");
  db.execute("insert into clientes_suc (id_cliente, nro, descripcion) values (4, 1, 'Casa')");
  db.execute(
      "insert into clientes_suc (id_cliente, nro, descripcion, direccion, cp, localidad_descrip) "
      "values (4, 2, 'Taller', 'Colón 9', '1832', 'Lomas')");
  open("FACTURAS:FICHA:PARAM", {"0"});
  user.key(ui::keys::tab);
  user.pick("Marta Giménez");
  user.close();
  EXPECT_EQ(user.answer(), "Atención: VERIFIQUE si no debe seleccionar una sucursal");
  user.pick("Taller");
  EXPECT_THAT(types_offered(), UnorderedElementsAre("FAB", "NCB"));
  user.pick("FAB");
  add_line("TOR-10", 1);
  EXPECT_THAT(header(save(), "cuit, email, id_cobrador, porc_bonificacion, suc_destina, dir_entrega, observacion"),
              ElementsAre("20111222", "compras@delsur.example", "C1", "10.00", "2",
                          HasSubstr("Colón 9\r\n(1832) Lomas"), "Tocar timbre"));
}

// The debt fell due 11 days ago against a limit of 10, so it is just over. The first pick is
// refused and returns to the list; picking the same customer again is taken as insistence and goes
// through without a second message.
TEST_F(InvoiceOpening, DebtorIsRefusedOnceAndThenTakenWithTheDefaults) {
  db.set_parameter("Val_Fact_Venc", 10);
  const int id = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  db.execute("update clientes_ctacte set fecha_vence = ? where id_trans = ?", today() - 11, id);
  open_form(InsertRecord, 0, e_Fac_Remitos_Form);
  user.pick("Ferretería del Sur");
  EXPECT_EQ(user.answer(), "ATENCION: Este Cliente tiene deuda anterior a 10 dias.");
  user.pick("Ferretería del Sur");
  user.pick("FAA");
  EXPECT_EQ(user.shown("?CBT:EMAIL"), "compras@delsur.example");
  EXPECT_FALSE(user.is_enabled("?CBT:CUIT"));
}

// Customer 3 belongs to the group of customer 2, and the first answer chooses the head as
// recipient. From there on the head's own data counts: its missing expiry date and its
// observation. "Releer" shows the observation once more, so the same text is expected twice before
// "Continuar" goes on.
TEST_F(InvoiceOpening, MemberOfAGroupMayBeInvoicedAsItsHead) {
  db.set_parameter("Cli_Ref_Preg_F", 1);
  db.set_parameter("Ver_Obser_Clie_Fac", 1);
  db.execute("update clientes set id_cliente_ref = 2 where id_cliente = 3");
  db.execute("update clientes set observacion_factura = 'Pedir orden', fecha_vto_cuit = null where id_cliente = 2");
  open_form(InsertRecord, 0, e_Fac_Remitos_Form);
  user.pick("Corralón Norte");
  EXPECT_EQ(user.answer(), "Elegir Destinatario");
  EXPECT_THAT(user.answer(), HasSubstr("Debe Ingresar la Fecha de Vto."));
  EXPECT_EQ(user.answer("Releer"), "Pedir orden");
  EXPECT_EQ(user.answer("Continuar"), "Pedir orden");
  user.pick("FAA");
  EXPECT_EQ(user.shown("?CBT:DESTINATARIO"), "Ferretería del Sur");
}

// Closing the list must leave voucher and type untouched. Picking customer 3 replaces everything
// that came from the first one: the email turns empty instead of keeping the old one, and the line
// already entered gets the 3% perception, 121 + 3 = 124.
TEST_F(InvoiceOpening, AnotherCustomerBringsTheirOwnAddressAndPerceptionsButACancelledPickNothing) {
  start_voucher("FAA", "Ferretería del Sur");
  EXPECT_EQ(user.focused(), "?CBT:FECHA_D");
  add_line("TOR-10", 1);
  user.press("?ELEGIRCLIENTE");
  user.close();
  EXPECT_EQ(user.shown("?CBT:ID_TIPO_CBTE"), "FAA");
  user.press("?ELEGIRCLIENTE");
  user.pick("Corralón Norte");
  user.pick("FRA");
  EXPECT_THAT(header(save(), "id_tipo_cbte, destinatario, cuit, email, imp_total"),
              ElementsAre("FRA", "Corralón Norte", "30792000130", "", "124.00"));
}

// Rem_A_Validar_FC names FAA, so the 7 units just invoiced count as still to be delivered. The
// branch is set after the restart, on the application that opens the form. It narrows the types to
// FA2 and brings warehouse ROS, while the seller comes from the user.
TEST_F(InvoiceOpening, UserBringsTheirSellerAndBranchAndHearsOfPendingDeliveries) {
  invoice("FAA", "Ferretería del Sur", "TOR-10", 7);
  db.set_parameter("Rem_A_Validar_FC", "FAA");
  db.set_parameter("Asig_Vend_Usuario", 1);
  db.set_parameter("Elegir_Suc", 1);
  db.execute("update or insert into vendedores_usuarios values ('V2', 1)");
  restart();
  application().glo.id_sucursal.set(2);
  open_form(InsertRecord, 0, e_Fac_Remitos_Form);
  user.pick("Ferretería del Sur");
  EXPECT_EQ(user.answer(), "ATENCION: Este Cliente tiene 7 productos pendientes");
  EXPECT_THAT(types_offered(), ElementsAre("FA2"));
  user.pick("FA2");
  EXPECT_EQ(user.shown("?CBT:ID_VENDEDOR"), "V2");
  EXPECT_EQ(user.shown("?CBT:ID_DEP_FISICO"), "ROS");
}

TEST_F(InvoiceOpening, ReturnOfGoodsThatWereNeverDeliveredMovesNoStock) {
  audited = false;
  db.set_parameter("Verif_Merc_Entergada", 1);
  db.execute("update cbtes_tipos set compromete_pedido = -1 where id_tipo_cbte = 'DEV'");
  db.execute("update cbtes_tipos set compromete_factura = -1 where id_tipo_cbte = 'NDA'");
  // The return and a delivery note both draw on an order, and the note stems from a pending billing order.
  for (int id = 1; const char* type : {"PED", "OFA", "REM", "DEV"}) {
    db.execute("insert into transacciones (id_trans) values (?)", id);
    db.execute(
        "insert into cbtes (id_trans, id_tipo_cbte, id_estado_cbte, id_cliente, id_trans_origen) values (?, ?, 1, 2, "
        "2)",
        id++, type);
  }
  // Links the note and the return to order 1. Through the order the form can find note 3 and see
  // that its billing order 2 is still pending, so for the tagged return it offers NDA alone.
  for (const int id : {3, 4}) db.execute("insert into cbtes_aplica (id_trans, id_trans_d) values (1, ?)", id);
  tagged_vouchers(context()).tag(4);
  open_form(InsertRecord, 0, e_Ped_Facturar);
  EXPECT_THAT(types_offered(), ElementsAre("NDA"));
}

// The order's cash value of 121 appears in the new invoice without being entered, and credit notes
// are not offered. Abandoning the form must leave the order and its value as they were, because
// the second half invoices the same order again.
TEST_F(InvoiceOpening, CashOrderHandsItsPaymentOverToTheInvoiceAlsoOfADebtor) {
  audited = false;
  db.execute("insert into transacciones (id_trans) values (1)");
  db.execute(
      "insert into cbtes (id_trans, id_tipo_cbte, id_estado_cbte, id_cliente, id_cond_pago, id_moneda, cotizacion) "
      "values (1, 'PED', 1, 2, 1, 'PES', 1)");
  db.execute(
      "insert into cbtes_items (id_trans, item, id_producto, cantidad, cantidad_saldo, precio, precio_grav, "
      "porc_iva, flag_qa) values (1, 1, 'TOR-10', 1, 1, 100, 100, 21, 'A')");
  db.execute(
      "insert into valores (id_valor, id_trans, id_tipo_val, importe, cotizacion, importe_mn, id_alias_cta_cont) "
      "values (1, 1, 'EFE', 121, 1, 121, 1101)");
  tagged_vouchers(context()).tag(1);
  open_form(InsertRecord, 0, e_Ped_Facturar);
  EXPECT_THAT(types_offered(), Not(Contains("NCA")));
  user.pick("FAA");
  EXPECT_EQ(user.shown("?LOC:IMPORTE_VALORES"), "121,00");
  abandon();

  db.set_parameter("Val_Fact_Venc", 10);
  db.execute(
      "insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, id_estado_cbte, saldo, fecha_vence) "
      "values (1, 1, 2, 1, 5, '2020-01-01')");
  // The tag is set again after the restart, since the form takes its order from there. The debt
  // brings a message, but typing the customer carries on, and the invoice, id 2, receives the
  // payment of 121.
  restart();
  tagged_vouchers(context()).tag(1);
  open_form(InsertRecord, 0, e_Ped_Facturar);
  EXPECT_THAT(user.answer(), HasSubstr("deuda anterior"));
  user.type("?CBT:ID_CLIENTE", "2");
  user.pick("FAA");
  save();
  EXPECT_EQ(db.rows("select importe from valores where id_trans = 2"), (Rows{{"121.00"}}));
}

// Closes first the customer list and then the type list. Either way no half-opened form may
// remain.
TEST_F(InvoiceOpening, CancelledCustomerOrTypeLeavesNoForm) {
  open_form(InsertRecord, 0, e_Fac_Remitos_Form);
  user.close();
  EXPECT_FALSE(user.has_window());
  open_form(InsertRecord, 0, e_Fac_Remitos_Form);
  user.pick("Marta Giménez");
  user.close();
  EXPECT_FALSE(user.has_window());
}

// The same inactive customer is refused in two ways. Handed over by the caller, it ends the form;
// typed into an open form, it just empties the field and the clerk can go on. The batch is
// inserted last because, while in process, it stops a new voucher before any customer is asked
// for.
TEST_F(InvoiceOpening, NewVoucherIsRefusedForAnInactiveCustomerAndDuringABatch) {
  db.set_parameter("Fac_Cli_InAct", 1);
  db.set_parameter("Valid_Lote_en_Proc", 1);
  db.execute("update clientes set activo = 0 where id_cliente = 2");
  start([](Context& context) {
    context.handover.id_cliente = 2;
    open_invoice(context, InsertRecord, 0, e_Fac_Cliente);
  });
  expect_refusal("Cliente inactivo. No esta permitido");
  open_form(InsertRecord);
  user.type("?CBT:ID_CLIENTE", "2");
  EXPECT_THAT(user.answer(), HasSubstr("Cliente inactivo. No esta permitido"));
  EXPECT_EQ(user.shown("?CBT:ID_CLIENTE"), "");
  abandon();

  db.execute("insert into cbtes_lotes_tipos values (77, 'Abonos')");
  db.execute("insert into cbtes_lotes (lote, id_lote_tipo, flag_enproceso) values ('L1', 77, 1)");
  open_form(InsertRecord);
  expect_refusal("Se esta procesando el Lote : L1");
}

// A VAT period closed up to today does not prevent the voucher. The message comes before the
// customer list, and the date stays empty so that the clerk has to enter one. The title is read
// first, as answering closes the message.
TEST_F(InvoiceOpening, NewVoucherWhileTheVatPeriodIsClosedIsLeftUndated) {
  db.set_parameter("Fecha_Cierre_Iva", today());
  open_form(InsertRecord, 0, e_Fac_Remitos_Form);
  EXPECT_EQ(user.title(), "ATENCION");
  EXPECT_EQ(user.answer(), "Período de IVA Cerrado. Verifique la Fecha.");
  user.pick("Ferretería del Sur");
  user.pick("FAA");
  EXPECT_EQ(user.shown("?CBT:FECHA_D"), "");
  abandon();
}

// Refusals for a voucher that does not exist, one that already has an id_asiento, and a session
// without the right. In the last case id_asiento is still set, so "Acceso Denegado" shows that the
// right is checked first.
TEST_F(InvoiceOpening, ChangeNeedsTheRightAnOpenPeriodAndAVoucher) {
  const int id = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  open("FACTURAS:FICHA:PARAM", {"999"});
  expect_refusal("Error al leer el cbte.");
  db.execute("update cbtes set id_asiento = 5");
  open_form(ChangeRecord, id);
  expect_refusal("No se puede modificar el comprobante");
  restart(2);
  open_form(ChangeRecord, id);
  expect_refusal("Acceso Denegado");
}

// With NCB deleted, FAB is the one type left for customer 4, so no list appears and the first scan
// already lands in a line. Closing the window ends the entry of lines, not the voucher. Mode and
// customer are fixed together, hence the disabled customer button.
TEST_F(InvoiceOpening, FinalConsumerSaleTakesTheOnlyTypeAndGoesStraightToItsLines) {
  db.set_parameter("Id_Cliente_CF", 4);
  db.execute("delete from cbtes_tipos where id_tipo_cbte = 'NCB'");
  open_form(InsertRecord, 0, e_Fac_Consumidor_Final);
  user.scan("TOR-10");
  user.scan("2");
  user.close();
  EXPECT_FALSE(user.is_enabled("?ELEGIRCLIENTE"));
  EXPECT_THAT(header(save(), "id_tipo_cbte, id_cliente, id_dep_fisico, imp_total"),
              ElementsAre("FAB", "4", "CEN", "242.00"));
}

// The rejected cheque of 150 supplies customer 2 and sets a lower limit for the voucher. Two
// MAN-01 come to 100 and are refused; a third makes exactly 150, which is enough. The header keeps
// the cheque's id.
TEST_F(InvoiceOpening, RejectedChequeNamesTheCustomerAndTheLeastAmount) {
  audited = false;
  db.execute(
      "insert into valores (id_valor, id_cliente, id_tipo_val, id_estado_valor, valor_nro, importe) "
      "values (7, 2, 'CH3', 9, 4512, 150)");
  open_form(InsertRecord, 0, e_Fac_Cheque);
  user.key(ui::keys::enter);
  user.pick("NDA");
  EXPECT_THAT(user.shown("?LOC:DESCRIPVALOR"), HasSubstr("4512"));
  EXPECT_TRUE(user.is_enabled("?ELEGIRCLIENTE"));
  add_line("MAN-01", 2);
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("menor al importe del valor rechazado"));
  add_line("MAN-01", 1);
  EXPECT_THAT(header(save(), "id_cliente, id_valor"), ElementsAre("2", "7"));
}

// The product's account changes after the invoice is saved. The ASIENTO route rebuilds the entry
// from the present data and saves it with no window: 4102 replaces the sales account, while the
// accounts 1201 and 2101 stay.
TEST_F(InvoiceOpening, EntryIsMadeAgainAndSavedWithoutTheUser) {
  const int id = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  db.execute("update productos set id_alias_cta_cont = 4102");
  open("FACTURAS:FICHA:ASIENTO", {concat(id)});
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select alias from cbtes_ctas_contables order by item"), (Rows{{"1201"}, {"2101"}, {"4102"}}));
}

// The invoice of 248 x 50 = 12400 has no VAT. As an exchange difference its total is kept and
// split backwards by the rates of TOR-10, 21% VAT and 3% perception: 12400 / 1.24 = 10000 net and
// 300 perception. The same voucher is changed, and it holds number 0 and state 3 for now.
TEST_F(InvoiceOpening, ExchangeDifferenceKeepsTheTotalAndWaitsForItsPrinting) {
  db.set_parameter("Id_Prod_Dif_Cam", "TOR-10");
  const int id = invoice("FRA", "Corralón Norte", "MAN-01", 248);
  open_form(ChangeRecord, id, e_Fac_Dif_Cambio);
  user.pick("NDA");
  user.press("?RECALCULARTOTALES");
  save();
  EXPECT_THAT(header(id, "id_tipo_cbte, id_estado_cbte, comprobante_nro, imp_gravado, imp_percep, imp_total"),
              ElementsAre("NDA", "3", "0", "10000.00", "300.00", "12400.00"));
}

// The customer has payment terms 2 and the type has 3. Picked from the list, the customer's terms
// win; typed into the form, the type's do, and Tipo_IVA_RI decides the VAT condition. Fac_Cond_Pag
// gives the type's terms precedence for a picked customer too.
TEST_F(InvoiceOpening, PickedCustomersTermsStandOverTheTypesUnlessTheCompanySaysOtherwise) {
  db.execute("update cbtes_tipos set id_cond_pago = 3 where id_tipo_cbte = 'FAA'");
  db.set_parameter("Tipo_IVA_RI", "EXE");
  EXPECT_THAT(header(invoice("FAA", "Ferretería del Sur", "MAN-01", 1), "id_cond_pago, id_iva"), ElementsAre("2", "1"));

  open_form(InsertRecord);
  user.type("?CBT:ID_CLIENTE", "2");
  user.pick("FAA");
  EXPECT_EQ(user.shown("?CBT:ID_COND_PAGO"), "3");
  EXPECT_EQ(user.shown("?CBT:ID_IVA"), "EXE");
  abandon();

  db.set_parameter("Fac_Cond_Pag", 1);
  restart();
  EXPECT_THAT(header(invoice("FAA", "Ferretería del Sur", "MAN-01", 1), "id_cond_pago"), ElementsAre("3"));
}

// The number shown before the save is 0, although the counter stands at 8. It is assigned by the
// save, so an open form holds no number.
TEST_F(InvoiceOpening, DependentNumberingProposesNothingAndTheSaveTakesTheCounter) {
  db.execute("update cbtes_tipos set tipo_num = 'DEP', proximo_nro = 8 where id_tipo_cbte = 'FAA'");
  start_voucher("FAA", "Ferretería del Sur");
  EXPECT_EQ(user.shown("?CBT:COMPROBANTE_NRO"), "0");
  add_line("TOR-10", 1);
  EXPECT_THAT(header(save(), "comprobante_nro"), ElementsAre("8"));
}

// The invoice is made before the customer's type is reserved, as afterwards this session may
// neither view it nor start another for that customer. Then the voucher is dated 6 days back
// against a limit of 5, which blocks a new voucher before a customer is picked.
TEST_F(InvoiceOpening, UserIsKeptFromAReservedCustomerTypeAndByTheirOwnOldVouchers) {
  restart(2);
  const int id = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  db.execute("insert into clientes_tipos_usuarios select id_tipo_cli, 1, 1, 1 from clientes where id_cliente = 2");
  open_form(ViewRecord, id);
  expect_refusal("No tiene permisos para esta operación con este tipo de cliente");
  open_form(InsertRecord, 0, e_Fac_Remitos_Form);
  user.pick("Ferretería del Sur");
  expect_refusal("No tiene permisos para esta operación con este tipo de cliente");

  db.execute("update cbtes set fecha = ?", today() - 6);
  db.set_parameter("Val_cbtes_pend", 5);
  restart(2);
  open_form(InsertRecord);
  expect_refusal("Tiene comprobantes pendientes anteriores a 5 día/s.");
}

// Customer 2 has a single branch here, so it is taken without asking and suc_destina is 4. As it
// names carrier 90, the address is the carrier's, while the branch stays on the header. The
// country code is written out as a name on the last line.
TEST_F(InvoiceOpening, GoodsForABranchWithACarrierGoToTheCarrier) {
  db.execute(
      "insert into proveedores (id_proveedor, direccion, cp, localidad_descrip, id_pais) "
      "values (90, 'Ruta 8', '16', 'Pilar', 'URY')");
  db.execute(
      "insert into clientes_suc (id_cliente, nro, direccion, cp, localidad_descrip, id_pais, id_transporte) "
      "values (2, 4, 'Colón 9', '1832', 'Lomas', 'ARG', 90)");
  EXPECT_THAT(header(invoice("FAA", "Ferretería del Sur", "TOR-10", 1), "suc_destina, dir_entrega"),
              ElementsAre("4", "Ruta 8\r\n(16) Pilar\r\nUruguay"));

  // The branch's own address names its own country, not that of the carrier read before.
  db.execute("update clientes_suc set id_transporte = 0");
  EXPECT_THAT(header(invoice("FAA", "Ferretería del Sur", "TOR-10", 1), "dir_entrega"),
              ElementsAre("Colón 9\r\n(1832) Lomas\r\nArgentina"));
}

// Halving happens on opening: 121 in two instalments gives 60.50 each. Unlike the ASIENTO route,
// this mode leaves the form open, and nothing is stored until the clerk saves.
TEST_F(InvoiceOpening, RecalculationRebuildsTheInstalmentsAndLeavesTheSaveToTheUser) {
  const int id = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  db.execute("update cbtes set cant_cuotas = 2");
  open_form(ChangeRecord, id, e_Fac_Recalcular);
  EXPECT_THAT(user.column("?CHILDLIST:5", "Importe"), ElementsAre("60,50", "60,50"));
  save();
}

// ?VALORES:AGREGAR is pressed once, yet two values are stored. After 21 is accepted the form asks
// for another value and proposes the remaining 100; once they add up to 121 it saves and closes by
// itself.
TEST_F(InvoiceOpening, FormOpenedToEnterValuesSavesOnceTheyCoverTheTotal) {
  open_form(InsertRecord, 0, e_Ingreso_Valores);
  user.type("?CBT:ID_CLIENTE", "1");
  user.pick("FAB");
  add_line("TOR-10", 1);
  user.press("?VALORES:AGREGAR");
  user.type("?VAL:IMPORTE", "21");
  user.press("?OK");
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select importe from valores order by id_valor"), (Rows{{"21.00"}, {"100.00"}}));
}

// The mode is used up by one opening, so the loop sets it before each request. The new voucher is
// denied with a message, and the existing one opens without ?OK. The third opening follows without
// the mode, and that is the form that save confirms.
TEST_F(InvoiceOpening, ViewOnlyModeHoldsForOneFormAndDeniesANewVoucher) {
  const int id = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  start([id](Context& context) {
    for (const Request request : {InsertRecord, ChangeRecord}) {
      set_view_only(context);
      open_invoice(context, request, id);
    }
    open_invoice(context, ChangeRecord, id);
  });
  EXPECT_EQ(user.answer(), "Acceso Denegado");
  EXPECT_FALSE(user.is_visible("?OK"));
  user.press("Cerrar");
  save();
}

}  // namespace
}  // namespace zelvor::sales
