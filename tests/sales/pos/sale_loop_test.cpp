// The cashier's day: one sale after another, by barcode and button, in cash, by card and on account.

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>
#include <set>

#include "counter_test.h"
#include "runtime/concat.h"
#include "runtime/picture.h"

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::Rows;

class SaleLoop : public testing::CounterTest {};

TEST_F(SaleLoop, OpensOnTheDefaultCustomerTypeAndRegister) {
  open_loop();
  EXPECT_EQ(user.focused(), "?LOC:CODIGOBARRA");
  EXPECT_EQ(user.shown("?CBT:ID_CLIENTE"), "1");
  EXPECT_EQ(user.shown("?CBT:ID_TIPO_CBTE"), "FAB");
  EXPECT_EQ(user.shown("?LOC:ID_PERIODO_CAJA"), "1");
  EXPECT_FALSE(user.is_enabled("?CBT:ID_CLIENTE"));
  EXPECT_TRUE(user.is_visible("?BPOS:1"));
  EXPECT_FALSE(user.is_visible("?BPOS:3"));
  user.press("?CANCEL");
  EXPECT_FALSE(user.has_window());
}

// While the cashier has not yet scanned, the sale asks the database, reading only, what its first scan will: that
// scan prepares nothing new on the sale's connection.
TEST_F(SaleLoop, TheFirstScanFindsWhatItAsksForReady) {
  std::mutex mutex;
  std::set<std::string> before;
  std::set<std::string> new_in_scan;
  std::atomic<bool> scanning = false;
  db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
    const std::scoped_lock lock(mutex);
    const std::string statement(timing.statement);
    if (!scanning) {
      before.insert(statement);
    } else if (!before.contains(statement)) {
      new_in_scan.insert(statement);
    }
  });
  open_loop();
  scanning = true;
  user.scan("MOT-05");
  scanning = false;
  db.time_statements(nullptr);
  EXPECT_THAT(new_in_scan, IsEmpty());
  EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto", "Cantidad"}), (Rows{{"MOT-05", "1,00"}}));
}

TEST_F(SaleLoop, CashSaleByBarcodeAndButtonIsSavedAndTheNextOpensAtOnce) {
  open_loop();
  user.scan("2000000000015");
  user.scan("TOR-10");
  user.press("?BPOS:2");
  EXPECT_EQ(user.rows("?ITEMSPOS", {"Producto", "Cantidad"}),
            (Rows{{"TOR-10", "1,00"}, {"TOR-10", "1,00"}, {"MOT-05", "1,00"}}));
  EXPECT_EQ(total(), "1.347,00");
  pay_in_cash();

  ASSERT_TRUE(user.has_window());
  EXPECT_THAT(user.rows("?ITEMSPOS"), IsEmpty());
  EXPECT_EQ(user.focused(), "?LOC:CODIGOBARRA");
  const int id = newest_voucher();
  // Until its save, the next sale shows the last id given out.
  EXPECT_EQ(user.shown("?CBT:ID_TRANS"), std::to_string(id));
  EXPECT_THAT(user.title(), ::testing::HasSubstr(concat("(Transacción: ", id, " Estado:")));
  EXPECT_THAT(header(id, "id_tipo_cbte, comprobante_nro, id_estado_cbte, imp_total, saldo"),
              ElementsAre("FAB", "1", "2", "1347.00", "0.00"));
  EXPECT_EQ(db.rows("select importe, id_periodo_caja from cajas_mov where id_trans = ?", id), (Rows{{"1347.00", "1"}}));
  EXPECT_EQ(db.rows("select id_tipo_val, importe from valores where id_trans = ?", id), (Rows{{"EFE", "1347.00"}}));
  user.press("?CANCEL");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), RequestCancelled);
}

// The server goes down just after a sale is stored, before the next one opens, as it reads its buttons or its lists'
// formats or as it opens its audit entry: the counter stays, says that the sale is stored, and opens the next once the
// server is back.
TEST_F(SaleLoop, ASaleThatCannotOpenForALostConnectionEndsNoLoop) {
  open_loop();
  int sales = 0;
  for (const char* statement : {"xproduc_fact_rapida", "from xlistas_formatos", "insert into seg_auditoria"}) {
    user.scan("TOR-10");
    db.fail_when([=](std::string_view ran) { return lower(ran).find(statement) != std::string::npos; },
                 db::DatabaseError::Kind::connection_lost);
    pay_in_cash();
    ++sales;
    const int id = newest_voucher();
    EXPECT_THAT(header(id, "comprobante_nro, imp_total"), ElementsAre(std::to_string(sales), "121.00")) << statement;
    const std::string said = user.message();
    EXPECT_THAT(said, HasSubstr("No se pudo abrir la venta siguiente.")) << statement;
    EXPECT_THAT(said,
                HasSubstr(concat("La venta anterior quedó guardada: comprobante ", sales, ", transacción ", id, ".")));
    EXPECT_THAT(user.answer("Reintentar"), HasSubstr("No se pudo abrir"));
    db.stop_failing();
    user.answer("Reintentar");
    ASSERT_TRUE(user.has_window());
    EXPECT_EQ(user.focused(), "?LOC:CODIGOBARRA");
  }
  user.press("?CANCEL");
  EXPECT_FALSE(user.has_window());
}

}  // namespace
}  // namespace zelvor::sales

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using testing::Rows;
using ::testing::UnorderedElementsAre;

class CounterSales : public testing::CounterTest {};

TEST_F(CounterSales, ACancelledRegisterPickOpensNoSale) {
  cash_period = 0;
  open_loop();
  user.close();
  EXPECT_EQ(user.answer(), "Debe seleccionar una caja.");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(response(), RequestCancelled);
}

TEST_F(CounterSales, ACardSaleIsSavedWhenItsValueIsEntered) {
  open_sale();
  user.scan("TOR-10");
  user.press("?TARJETA");
  user.choose("?VAL:ID_TARJETA", "Tarjeta de crédito");
  user.type("?VAL:TARJETA_NRO", "4111111111111111");
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  const int id = newest_voucher();
  EXPECT_EQ(db.rows("select id_tipo_val, id_tarjeta, importe from valores where id_trans = ?", id),
            (Rows{{"TAR", "TCRED", "121.00"}}));
  EXPECT_THAT(header(id, "id_estado_cbte, saldo"), ElementsAre("2", "0.00"));
}

TEST_F(CounterSales, ACreditSaleOwesItsTotalAndOffersTheReceipt) {
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  db.set_parameter("Fact_Cancel_Rec", 1);
  open_on_account("Ferretería del Sur");
  user.scan("2000000000015");
  user.scan("2000000000015");
  // The counter offers the card for a sale on credit too, and hands its delivery note over to be made.
  EXPECT_FALSE(user.is_visible("?ACEPEFE"));
  EXPECT_TRUE(user.is_visible("?TARJETA"));
  EXPECT_TRUE(user.is_visible("?REMITIR"));
  user.press("?OK");
  EXPECT_EQ(user.answer("No"), "¿Desea ingresar el recibo para cancelar el comprobante generado?");
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "id_estado_cbte, imp_total, saldo"), ElementsAre("1", "242.00", "242.00"));
  EXPECT_EQ(db.rows("select nro_cuota, importe, saldo from clientes_ctacte where id_trans = ?", id),
            (Rows{{"1", "242.00", "242.00"}}));
  EXPECT_THAT(db.rows("select id_trans from cajas_mov"), IsEmpty());
}

// A sale on a condition of 30 days falls due 30 days after it; opened again to make its entry, its instalment is
// worked out anew from that same first due date, not from the day of the sale.
TEST_F(CounterSales, AStoredSaleKeepsItsFirstDueDateWhenItsEntryIsMadeAgain) {
  db.execute("update cbtes_cond_pago set dias = 30 where id_cond_pago = 2");
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  open_on_account("Ferretería del Sur");
  user.scan("TOR-10");
  user.press("?OK");
  const int id = newest_voucher();
  const Rows due{{"1", concat(today() + 30), "121.00"}};
  EXPECT_EQ(db.rows("select nro_cuota, fecha_vence, importe from clientes_ctacte where id_trans = ?", id), due);

  open_sale(ChangeRecord, id, e_Fac_Asiento);
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select nro_cuota, fecha_vence, importe from clientes_ctacte where id_trans = ?", id), due);
}

// A credit sale in dollars (1000 to the peso) at a rate of 1200 typed by the clerk: the rate stands while the currency
// does, and is the one stored; another currency brings its own.
TEST_F(CounterSales, ATypedRateStandsWhileTheCurrencyDoes) {
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  open_sale();
  user.pick("Ferretería del Sur");
  user.tab("&1) Cabecera");
  user.type("?CBT:ID_COND_PAGO", "2");
  user.type("?CBT:ID_MONEDA", "PES");
  EXPECT_EQ(user.shown("?CBT:COTIZACION"), "1,0000");
  user.type("?CBT:ID_MONEDA", "DOL");
  EXPECT_EQ(user.shown("?CBT:COTIZACION"), "1000,0000");
  user.type("?CBT:COTIZACION", "1200");
  user.type("?CBT:ID_MONEDA", "DOL");
  EXPECT_EQ(user.shown("?CBT:COTIZACION"), "1200,0000");
  user.tab("Venta &Rápida");
  user.scan("2000000000015");
  user.press("?OK");
  EXPECT_THAT(header(newest_voucher(), "id_moneda, cotizacion"), ElementsAre("DOL", "1200.0000"));
}

// Unlike the invoice, the counter holds a stored sale to its customer's maximum as well.
TEST_F(CounterSales, AStoredSaleIsHeldToTheCustomersMaximum) {
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  open_sale();
  user.pick("Ferretería del Sur");
  user.tab("&1) Cabecera");
  user.type("?CBT:ID_COND_PAGO", "2");
  user.tab("Venta &Rápida");
  user.scan("2000000000015");
  user.press("?OK");
  const int id = newest_voucher();

  db.set_parameter("Val_Imp_Max_Fact", 1);
  db.execute("update clientes set cred_chepro = 50");
  restart();
  open_sale(ChangeRecord, id);
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("supera el máximo permitido de $ 50"));
  EXPECT_TRUE(user.has_window());
}

TEST_F(CounterSales, InstalmentsMayNotFallDueBeforeTheSale) {
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  open_on_account("Ferretería del Sur");
  user.scan("TOR-10");
  user.tab("&3) Cuotas");
  user.type("?CBT:CANT_CUOTAS", "2");
  user.type("?LOC:FECHA_PRIMER_VENC", show(today() - 1, "d6"));
  user.press("?CALCULARCUOTAS");
  EXPECT_EQ(user.answer(), "La fecha de primer vencimiento debe ser mayor o igual que la fecha del comprobante.");
  EXPECT_EQ(user.focused(), "?LOC:FECHA_PRIMER_VENC");
  user.type("?LOC:FECHA_PRIMER_VENC", show(today(), "d6"));
  user.press("?CALCULARCUOTAS");
  EXPECT_EQ(user.rows("?CHILDLIST:5").size(), 2U);
  user.press("?CANCEL");
  user.answer("No");
}

TEST_F(CounterSales, F9TurnsASaleIntoASalesNoteUsingOneNumber) {
  add_type("NVZ", "Nota de Venta", 1);
  add_type("DVZ", "Devolución", -1);
  db.set_parameter("CBTE_NOTA_ZLV", "NVZ");
  db.set_parameter("CBTE_DEVOLUC", "DVZ");
  open_sale();
  user.press("?BPOS:1");
  user.key(ui::keys::f(9));
  EXPECT_EQ(user.answer("Si"), "Desea confirmar el Comprobante?");
  user.press("?OK");
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "id_tipo_cbte, comprobante_nro, id_estado_cbte, saldo"), ElementsAre("NVZ", "1", "2", "0.00"));
  EXPECT_THAT(db.rows("select id_trans from clientes_ctacte"), IsEmpty());
  EXPECT_EQ(db.rows("select id_tipo_cbte, proximo_nro from cbtes_tipos where id_tipo_cbte in ('FAB', 'NVZ') "
                    "order by 1"),
            (Rows{{"FAB", "1"}, {"NVZ", "2"}}));
}

TEST_F(CounterSales, F9TurnsACreditNoteIntoAReturn) {
  add_type("NVZ", "Nota de Venta", 1);
  add_type("DVZ", "Devolución", -1);
  db.set_parameter("CBTE_NOTA_ZLV", "NVZ");
  db.set_parameter("CBTE_DEVOLUC", "DVZ");
  db.set_parameter("CBTE_FACT_RAPIDA", "NCB");
  open_sale();
  user.scan("TOR-10");
  user.key(ui::keys::f(9));
  user.answer("Si");
  user.press("?OK");
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "id_tipo_cbte, comprobante_nro"), ElementsAre("DVZ", "1"));
  EXPECT_EQ(db.rows("select importe, id_tipo_mov_caja from cajas_mov where id_trans = ?", id),
            (Rows{{"-121.00", "15"}}));
}

TEST_F(CounterSales, TheClerkTurnsASaleIntoACreditNoteAndF9IntoAReturn) {
  add_type("DVZ", "Devolución", -1);
  db.set_parameter("CBTE_NOTA_ZLV", "NVZ");
  db.set_parameter("CBTE_DEVOLUC", "DVZ");
  open_sale();
  user.scan("TOR-10");
  user.tab("&1) Cabecera");
  user.press("?ELEGIRTIPOCBTE");
  user.pick("NCB");
  EXPECT_EQ(user.shown("?CBT:ID_TIPO_CBTE"), "NCB");
  user.key(ui::keys::f(9));
  user.answer("Si");
  user.press("?OK");
  EXPECT_THAT(header(newest_voucher(), "id_tipo_cbte, imp_total"), ElementsAre("DVZ", "121.00"));
}

TEST_F(CounterSales, AFinancedSaleGetsItsCredit) {
  db.execute("update valores_tarjetas_cred set flag_credito_auto = 1 where id_tarjeta = 'CREDI'");
  db.execute("update cbtes_tipos set genera_asiento = 0 where id_tipo_cbte = 'NDA'");
  db.set_parameter("CREDI_COND_PAGO", 2);
  db.set_parameter("CREDI_Tipo_Cbte", "NDA");
  open_sale();
  user.type("?LOC:CODBARRA_CANTIDAD", "6");
  user.scan("MAN-01");
  user.key(ui::keys::f(8));
  user.choose("?VAL:ID_TIPO_VAL", "Financiación");
  user.type("?VAL:CANT_CUOTAS:2", "3");
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select id_tipo_cbte, saldo from cbtes order by id_trans"),
            (Rows{{"FAB", "0.00"}, {"NDA", "300.00"}}));
  // The financing is now the credit's to collect: the sale's values no longer count as held.
  const int sale = newest_voucher() - 1;
  EXPECT_EQ(db.rows("select id_tipo_val, id_estado_valor from valores where id_trans = ?", sale), (Rows{{"FIN", "1"}}));
}

// With "Val_Fact_Venc" 30, what fell due 31 days ago refuses the customer and the pick list opens again; what fell
// due 30 days ago does not.
TEST_F(CounterSales, ACustomerWithDebtOverdueIsRefused) {
  db.set_parameter("Val_Fact_Venc", 30);
  db.set_parameter("ID_Cliente_POS", 0);
  const int debt = invoice("FAA", "Ferretería del Sur", "TOR-10", 1);
  db.execute("update clientes_ctacte set fecha_vence = ? where id_trans = ?", today() - 31, debt);
  open_sale();
  user.pick("Ferretería del Sur");
  EXPECT_EQ(user.answer(), "ATENCION: Este Cliente tiene deuda anterior a 30 dias.");
  EXPECT_EQ(user.title(), "Elegir Cliente");
  db.execute("update clientes_ctacte set fecha_vence = ? where id_trans = ?", today() - 30, debt);
  user.pick("Ferretería del Sur");
  EXPECT_EQ(user.shown("?CBT:ID_CLIENTE"), "2");
}

// The icon of the message in front; none where the message shows none.
ui::Icon message_icon(const ui::WindowState& message) {
  for (const ui::ControlState& control : message.controls) {
    if (control.kind == ui::Kind::picture) return control.look.hidden ? ui::Icon::none : control.look.icon;
  }
  return ui::Icon::none;
}

// The counter refuses a customer whom the user may not invoice, and an inactive one where the company insists, and
// warns of any other inactive one, a sale without a customer too: each in a message without an icon.
TEST_F(CounterSales, AnUnfitCustomerIsToldInPlainMessages) {
  db.execute("update clientes set activo = 0 where id_cliente = 1");
  open_sale();
  EXPECT_EQ(user.title(), "Cliente Inactivo");
  EXPECT_EQ(message_icon(user.window()), ui::Icon::none);
  EXPECT_EQ(user.answer(), "ATENCION: Cliente inactivo. No debe realizar esta operación.");
  EXPECT_EQ(user.shown("?CBT:ID_CLIENTE"), "1");
  user.scan("TOR-10");
  pay_in_cash();
  const int id = newest_voucher();

  db.execute("update cbtes set id_cliente = 0 where id_trans = ?", id);
  open_sale(ChangeRecord, id);
  EXPECT_EQ(user.answer(), "ATENCION: Cliente inactivo. No debe realizar esta operación.");
  user.press("?CANCEL");
  if (user.has_message()) user.answer("No");

  db.set_parameter("Fac_Cli_InAct", 1);
  restart();
  open_sale();
  EXPECT_EQ(user.title(), "Cliente Inactivo");
  EXPECT_EQ(message_icon(user.window()), ui::Icon::none);
  EXPECT_EQ(user.answer(), "ATENCION: Cliente inactivo. No esta permitido realizar esta operación.");
  EXPECT_FALSE(user.has_window());

  db.execute("update clientes set activo = 1 where id_cliente = 1");
  db.execute("insert into clientes_tipos_usuarios select id_tipo_cli, 1, 1, 1 from clientes where id_cliente = 1");
  restart(2);
  open_sale();
  EXPECT_EQ(user.title(), "Error");
  EXPECT_EQ(message_icon(user.window()), ui::Icon::none);
  EXPECT_EQ(user.answer(), "No tiene permisos para esta operación con este tipo de cliente / categoría.");
  EXPECT_FALSE(user.has_window());
}

// A right taken away while the sale was rung up refuses its save, in a plain message too, and leaves it open.
TEST_F(CounterSales, ARightTakenAwayDuringTheSaleRefusesItsSaveInAPlainMessage) {
  restart(2);
  open_sale();
  user.scan("TOR-10");
  db.execute("insert into clientes_tipos_usuarios select id_tipo_cli, 1, 1, 1 from clientes where id_cliente = 1");
  const int before = newest_voucher();
  user.press("?OK");
  EXPECT_EQ(user.title(), "Error");
  EXPECT_EQ(message_icon(user.window()), ui::Icon::none);
  EXPECT_EQ(user.answer(), "No tiene permisos para esta operación con este tipo de cliente / categoría.");
  EXPECT_TRUE(user.has_window());
  EXPECT_EQ(newest_voucher(), before);
}

// An advance of 2 x TOR-10 (242,00) imported into a sale of 5 x TOR-10 (605,00): its lines come in negative, and the
// sale comes to 363,00.
TEST_F(CounterSales, AnImportedAdvanceIsDeducted) {
  db.set_parameter("Cbte_Anticipo", "FRA");
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  invoice("FRA", "Ferretería del Sur", "TOR-10", 2);
  db.execute("update cbtes set observacion = 'Anticipo' where id_tipo_cbte = 'FRA'");
  show_advanced_options();
  open_sale();
  user.pick("Ferretería del Sur");
  user.type("?LOC:CODBARRA_CANTIDAD", "5");
  user.scan("TOR-10");
  user.tab("&2) Detalle");
  user.press("?IMPORTARPROD:2");
  user.key(ui::keys::enter);
  // Of the advance's header only its observation is offered.
  EXPECT_EQ(user.answer("Si"), "¿Desea importar la siguiente observación?||Anticipo");
  EXPECT_EQ(total(), "363,00");
  pay_in_cash();
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "imp_total, observacion"), ElementsAre("363.00", "Anticipo"));
  EXPECT_EQ(
      db.rows("select cantidad, imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ? order by item", id),
      (Rows{{"5.0000", "500.00", "105.00", "605.00"}, {"-2.0000", "-200.00", "-42.00", "-242.00"}}));
}

// Without a type of its own, a sale set to open on an invoice offers the occasional customer the invoices of every
// letter; the cashier's later choice offers the notes too.
TEST_F(CounterSales, TheOccasionalCustomerIsOfferedEveryLetter) {
  db.set_parameter("CBTE_FACT_RAPIDA", "");
  db.set_parameter("Pos_Zlv_Rap_Fac", 1);
  open_sale();
  EXPECT_THAT(user.column("?LIST", "Código"),
              UnorderedElementsAre("FAA", "FPA", "FRA", "FEA", "FMA", "FIA", "FAB", "FAE", "NDA", "NDG"));
  user.pick("FAA");
  user.tab("&1) Cabecera");
  user.press("?ELEGIRTIPOCBTE");
  EXPECT_THAT(user.column("?LIST", "Código"), IsSupersetOf({"FAA", "FAB", "NCA", "NCB"}));
  user.pick("NCA");
  EXPECT_THAT(user.title(), HasSubstr("Nota de Crédito A"));
}

// A customer without a VAT category can be given no type, and the sale does not open.
TEST_F(CounterSales, ACustomerWithoutAVatCategoryGetsNoType) {
  db.set_parameter("CBTE_FACT_RAPIDA", "");
  db.set_parameter("ID_Cliente_POS", 0);
  db.execute("update clientes set id_iva = '' where id_cliente = 4");
  open_sale();
  user.pick("Marta Giménez");
  EXPECT_EQ(user.answer(), "Debe configurar el la categoria de iva del cliente.");
  EXPECT_FALSE(user.has_window());
}

// The register's sector sells on its own list 2, where TOR-10 is at 80,00, though the customer's is list 1; the
// sale cannot change it.
TEST_F(CounterSales, TheSectorsListWinsOverTheCustomers) {
  db.execute("insert into prod_listas_precios (id_lista_precio, descripcion, activo) values (2, 'Mostrador', 1)");
  db.execute(
      "insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, id_moneda) "
      "values (2, 'TOR-10', 80, 'PES')");
  db.execute("insert into empresas_sedes_sectores (id_sector, descripcion, id_lista_precio) values (7, 'Caja', 2)");
  db.execute("update cajas set id_sector = 7 where id_caja = 1");
  show_advanced_options();
  open_sale();
  EXPECT_FALSE(user.is_visible("?BPOS:1"));
  user.scan("TOR-10");
  EXPECT_EQ(total(), "96,80");
  user.tab("&2) Detalle");
  EXPECT_EQ(user.shown("?CBT:ID_LISTA"), "2");
  EXPECT_FALSE(user.is_enabled("?CBT:ID_LISTA"));
  // A product imported on the detail tab is priced by the sector's list too.
  user.press("?IMPORTARPROD");
  user.fill("?BUSCAR", "tornillo");
  user.key(ui::keys::insert);
  user.press("?SELECT");
  EXPECT_THAT(user.column("?ITEMS", "Precio"), ::testing::Each("80,00000"));
}

// The computer that runs branch 2's fiscal controller sells on branch 2's sole type, without asking, and the whole
// process works for branch 2 from then on.
TEST_F(CounterSales, TheComputerOfABranchsFiscalControllerSellsForThatBranch) {
  db.execute("update empresas_suc set pc_cont_fiscal = 'CAJA-ROS' where id_sucursal = 2");
  application().glo.nombre_equipo.set("CAJA-ROS");
  db.set_parameter("CBTE_FACT_RAPIDA", "");
  open_sale();
  EXPECT_EQ(application().glo.id_sucursal.get(), 2);
  user.scan("TOR-10");
  pay_in_cash();
  EXPECT_THAT(header(newest_voucher(), "id_tipo_cbte, id_sucursal"), ElementsAre("FA2", "2"));
}

TEST_F(CounterSales, ASaleVoidedAtItsReceiptIsRestoredFromOtros) {
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  db.set_parameter("Fact_Cancel_Rec", 2);
  db.execute("update valores_tarjetas_cred set flag_credito_auto = 1 where id_tarjeta = 'CREDI'");
  open_on_account("Ferretería del Sur");
  user.scan("TOR-10");
  user.press("?OK");
  user.press("?CANCEL");
  EXPECT_EQ(user.answer("Si"), "Ud. canceló la cobranza, ¿Desea anular el comprobante generado?");
  EXPECT_EQ(user.answer(), "Anulación Satisfactoria.");
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "id_estado_cbte"), ElementsAre("3"));

  open_sale(ChangeRecord, id);
  user.tab("Otros");
  // Each of the two buttons only where it applies: the state of a voided sale is not checked.
  EXPECT_FALSE(user.is_enabled("?VALIDARESTADO"));
  user.press("?DESANULAR");
  EXPECT_EQ(user.answer(), "Proceso exitoso");
  EXPECT_THAT(header(id, "id_estado_cbte, saldo"), ElementsAre("1", "121.00"));
  EXPECT_FALSE(user.is_enabled("?DESANULAR"));
  EXPECT_TRUE(user.is_enabled("?VALIDARESTADO"));
  user.press("?CANCEL");
  user.answer("No");
}

}  // namespace
}  // namespace zelvor::sales

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::Rows;

class CounterStates : public testing::CounterTest {};

// A type of no state of its own is numbered by its printing: unprinted, the sale is numbered by its save and
// stays as its payment leaves it.
TEST_F(CounterStates, AnUnprintedSaleOfATypeWithoutAStateKeepsItsOwn) {
  db.execute("update cbtes_tipos set id_estado_cbte = 0 where id_tipo_cbte = 'FAB'");
  db.set_parameter("ID_Cliente_POS", 0);
  open_sale();
  user.pick("Consumidor Final");
  user.scan("TOR-10");
  pay_in_cash();
  EXPECT_THAT(header(newest_voucher(), "comprobante_nro, id_estado_cbte"), ElementsAre("1", "2"));

  open_on_account("Ferretería del Sur");
  user.scan("TOR-10");
  user.press("?OK");
  EXPECT_THAT(header(newest_voucher(), "comprobante_nro, id_estado_cbte, saldo"), ElementsAre("2", "1", "121.00"));
}

TEST_F(CounterStates, AVatPeriodClosedWhileTheSaleIsEnteredRefusesItsSave) {
  open_sale();
  user.scan("TOR-10");
  db.execute("insert into periodos_cerrados (tipo, fecha_desde, fecha_hasta) values ('I', ?, ?)",
             today().first_of_month(), today().last_of_month());
  pay_in_cash();
  EXPECT_THAT(user.answer(), HasSubstr("cerrado"));
  EXPECT_EQ(db.rows("select count(*) from cbtes"), (Rows{{"0"}}));
  user.press("?CANCEL");
  user.answer("No");
}

// A new sale is dated today, unless the VAT period is closed up to today; and one dated in a closed period is refused.
TEST_F(CounterStates, ANewSaleOutsideAnOpenPeriodIsToldSo) {
  db.set_parameter("Fecha_Cierre_Iva", today());
  open_sale();
  EXPECT_EQ(user.title(), "ATENCION");
  EXPECT_EQ(user.answer(), "Período de IVA Cerrado. Verifique la Fecha.");
  user.tab("&1) Cabecera");
  EXPECT_EQ(user.shown("?CBT:FECHA_D"), "");
  user.press("?CANCEL");
  if (user.has_message()) user.answer("No");

  db.set_parameter("Fecha_Cierre_Iva", today() - 1);
  db.execute("insert into periodos_cerrados (tipo, fecha_desde, fecha_hasta) values ('I', ?, ?)",
             today().first_of_month(), today().last_of_month());
  restart();
  open_sale();
  EXPECT_EQ(user.title(), "Atencion");
  EXPECT_EQ(user.answer(),
            "No se puede modificar el comprobante por:|período de iva o contable cerrado, o asiento resúmen generado.");
  EXPECT_FALSE(user.has_window());
}

// A sale opened with the event of a voucher issued later is stored void and unnumbered, and so it stays.
TEST_F(CounterStates, ASaleToBeIssuedLaterStaysVoidAndUnnumbered) {
  open_sale(InsertRecord, 0, e_Fac_Dif_Cambio);
  user.scan("TOR-10");
  pay_in_cash();
  EXPECT_THAT(header(newest_voucher(), "comprobante_nro, id_estado_cbte"), ElementsAre("0", "3"));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'FAB'"), (Rows{{"1"}}));
}

class CounterDelivery : public testing::CounterTest {};

TEST_F(CounterDelivery, TheGoodsLeaveOnTheCustomersAccountAsTheChargingNote) {
  add_type("RMC", "Remito con Cargo", 1);
  db.set_parameter("CBTE_REMITO_CARGO", "RMC");
  db.set_parameter("Cond_Pago_CTACTE", 2);
  open_sale();
  user.press("?REMITIR");
  EXPECT_EQ(user.answer(), "Debe ingresar primero el item a Remitir");
  EXPECT_THAT(db.rows("select id_trans from cbtes"), IsEmpty());

  user.scan("TOR-10");
  user.press("?BPOS:2");
  user.press("?REMITIR");
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "id_tipo_cbte, comprobante_nro, id_cond_pago, id_estado_cbte, imp_total, saldo"),
              ElementsAre("RMC", "1", "2", "1", "1226.00", "1226.00"));
  EXPECT_EQ(db.rows("select nro_cuota, importe, saldo from clientes_ctacte where id_trans = ?", id),
            (Rows{{"1", "1226.00", "1226.00"}}));
  EXPECT_THAT(db.rows("select id_trans from cajas_mov"), IsEmpty());
  EXPECT_EQ(
      db.rows("select id_tipo_cbte, proximo_nro from cbtes_tipos where id_tipo_cbte in ('FAB', 'RMC') order by 1"),
      (Rows{{"FAB", "1"}, {"RMC", "2"}}));
}

TEST_F(CounterDelivery, TheHeaderAndTheDeliveryTabAreStoredWithTheSale) {
  db.execute("insert into crm_campanias (id_camp, descripcion) values (1, 'Temporada de obras')");
  open_sale();
  user.scan("TOR-10");
  user.tab("&1) Cabecera");
  user.type("?CBT:ID_COBRADOR", "C1");
  EXPECT_EQ(user.shown("?VEN3:DESCRIPCION"), "Esteban Quiroga");
  user.type("?CBT:ID_CAMP", "1");
  user.type("?CBT:ID_CENTRO_COSTO", "COM");
  EXPECT_EQ(user.shown("?CEN2:DESCRIPCION"), "Comercial");
  user.type("?CBT:CBTE_NRO_EXTERNO", "OC-77");
  user.type("?CBT:ID_CONTRATO", "12");
  user.tab("&8) Entrega / Embarque");
  user.type("?CBT:PERSONA_RECIBE", "Marta Ibáñez");
  pay_in_cash();
  EXPECT_THAT(header(newest_voucher(),
                     "id_cobrador, id_camp, id_centro_costo, cbte_nro_externo, id_contrato, "
                     "persona_recibe"),
              ElementsAre("C1", "1", "COM", "OC-77", "12", "Marta Ibáñez"));
}

}  // namespace
}  // namespace zelvor::sales

namespace zelvor::sales {
namespace {

using testing::Rows;

// The sale's entry in the audit trail is closed by the save that stores it, as the last statement before its commit;
// a sale whose commit fails leaves it to the form, which closes it with the answer that it ends with.
class SaleAudit : public testing::CounterTest {
 protected:
  Rows trail() {
    return db.rows(
        "select iif(fin is null, 'open', respuesta) from seg_auditoria where procedimiento = 'Facturas:Pos'");
  }
};

TEST_F(SaleAudit, TheSaveClosesTheEntryInItsOwnTransaction) {
  open_sale();
  user.scan("TOR-10");
  std::vector<std::string> after_closing;
  bool closed = false;
  db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
    if (std::string_view(timing.statement).starts_with("update seg_auditoria")) {
      closed = true;
      EXPECT_TRUE(timing.in_transaction);
    }
    if (closed && !std::string_view(timing.statement).starts_with("select")) {
      after_closing.emplace_back(timing.statement);
    }
  });
  pay_in_cash();
  db.time_statements({});
  ASSERT_GE(after_closing.size(), 2U);
  EXPECT_THAT(after_closing[0], ::testing::HasSubstr("update seg_auditoria"));
  EXPECT_EQ(after_closing[1], "commit");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(trail(), (Rows{{"1"}}));

  const int stored = newest_voucher();
  open_sale();
  user.scan("TOR-10");
  db.fail_when([closing = false](std::string_view statement) mutable {
    if (statement.starts_with("update seg_auditoria")) closing = true;
    return closing && statement == "commit";
  });
  pay_in_cash();
  EXPECT_THAT(user.answer(), ::testing::HasSubstr("Error al grabar el comprobante."));
  db.stop_failing();
  EXPECT_EQ(newest_voucher(), stored);
  EXPECT_EQ(trail(), (Rows{{"1"}, {"open"}}));
  user.press("?CANCEL");
  while (user.has_message()) user.answer("No");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(trail(), (Rows{{"1"}, {"2"}}));
}

}  // namespace
}  // namespace zelvor::sales

namespace zelvor::sales {
namespace {

using testing::Rows;

class SaleStatements : public testing::CounterTest {};

// From F8 to the closed form, the sale's products are read once, by its checks, and its type's counter is read and
// locked once, by its save.
TEST_F(SaleStatements, TheSaveReadsTheProductsAndTheCounterOnce) {
  open_sale();
  user.scan("TOR-10");
  user.scan("MOT-05");
  std::mutex mutex;
  int products = 0;
  int counters = 0;
  db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
    const std::string statement = lower(std::string(timing.statement));
    const std::scoped_lock lock(mutex);
    if (statement.starts_with("select") && statement.find(" from productos ") != std::string::npos) ++products;
    if (statement.starts_with("select") && statement.find(" from cbtes_tipos ") != std::string::npos) ++counters;
  });
  pay_in_cash();
  db.time_statements({});
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select count(*) from cbtes_items where id_trans = ?", newest_voucher()), (Rows{{"2"}}));
  EXPECT_EQ(products, 1);
  // The type's row, which holds its counter, read and locked at once.
  EXPECT_EQ(counters, 1);
}

}  // namespace
}  // namespace zelvor::sales
