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

// The server goes down just after a sale is stored, before the next one opens, as it reads its buttons or as it opens
// its audit entry: the counter stays, says that the sale is stored, and opens the next once the server is back.
TEST_F(SaleLoop, ASaleThatCannotOpenForALostConnectionEndsNoLoop) {
  open_loop();
  int sales = 0;
  for (const char* statement : {"from rdb$database", "xproduc_fact_rapida", "insert into seg_auditoria"}) {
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
using testing::Rows;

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
  open_sale();
  user.pick("Ferretería del Sur");
  user.tab("&1) Cabecera");
  user.type("?CBT:ID_COND_PAGO", "2");
  user.tab("&Venta Rápida");
  user.scan("2000000000015");
  user.scan("2000000000015");
  EXPECT_FALSE(user.is_visible("?ACEPEFE"));
  user.press("?OK");
  EXPECT_EQ(user.answer("No"), "¿Desea ingresar el recibo para cancelar el comprobante generado?");
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "id_estado_cbte, imp_total, saldo"), ElementsAre("1", "242.00", "242.00"));
  EXPECT_EQ(db.rows("select nro_cuota, importe, saldo from clientes_ctacte where id_trans = ?", id),
            (Rows{{"1", "242.00", "242.00"}}));
  EXPECT_THAT(db.rows("select id_trans from cajas_mov"), IsEmpty());
}

TEST_F(CounterSales, InstalmentsMayNotFallDueBeforeTheSale) {
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  open_sale();
  user.pick("Ferretería del Sur");
  user.tab("&1) Cabecera");
  user.type("?CBT:ID_COND_PAGO", "2");
  user.tab("&Venta Rápida");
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

TEST_F(CounterSales, ASaleVoidedAtItsReceiptIsRestoredFromOtros) {
  db.set_parameter("ID_Cliente_POS", 0);
  db.set_parameter("CBTE_FACT_RAPIDA", "FAA");
  db.set_parameter("Fact_Cancel_Rec", 2);
  db.execute("update valores_tarjetas_cred set flag_credito_auto = 1 where id_tarjeta = 'CREDI'");
  open_sale();
  user.pick("Ferretería del Sur");
  user.tab("&1) Cabecera");
  user.type("?CBT:ID_COND_PAGO", "2");
  user.tab("&Venta Rápida");
  user.scan("TOR-10");
  user.press("?OK");
  user.press("?CANCEL");
  EXPECT_EQ(user.answer("Si"), "Ud. canceló la cobranza, ¿Desea anular el comprobante generado?");
  EXPECT_EQ(user.answer(), "Anulación Satisfactoria.");
  const int id = newest_voucher();
  EXPECT_THAT(header(id, "id_estado_cbte"), ElementsAre("3"));

  open_sale(ChangeRecord, id);
  user.tab("Otros");
  user.press("?DESANULAR");
  EXPECT_EQ(user.answer(), "Proceso exitoso");
  EXPECT_THAT(header(id, "id_estado_cbte, saldo"), ElementsAre("1", "121.00"));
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

  open_sale();
  user.pick("Ferretería del Sur");
  user.tab("&1) Cabecera");
  user.type("?CBT:ID_COND_PAGO", "2");
  user.tab("&Venta Rápida");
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
