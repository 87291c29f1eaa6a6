#include "suite/sales_reports/order_prints.h"

#include "print_test.h"
#include "runtime/os.h"
#include "suite/sales_reports/pending_notes_report.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_items_comp.h"

namespace zelvor::testing {
namespace {

class OrderPrints : public PrintTest {
 protected:
  OrderPrints() {
    cbt.id_tipo_cbte = "PED";
    cbt.fecha_estimada_d = {2026, 3, 25};
    cbt.persona_recibe = "Ana Gómez";
  }
};

TEST_F(OrderPrints, AnOrderShowsItsPricesDeliveryAndLineDates) {
  CbtesItems& line = add_line("TOR", 2, 100, 21);
  line.fecha_qa_d = {2026, 3, 21};
  line.fecha_venc_d = {2026, 3, 24};
  add_line("MAR", 1, 50, 10.5_d);
  cbt.id_estado_cbte = Est_Cbte_Pend_Aprob;
  store();
  db.sql.insert(CbtesItemsComp{.id_trans = id,
                               .item = 1,
                               .id_producto_padre = "TOR",
                               .id_producto = "TOR-10",
                               .cantidad = 4,
                               .cantidad_alfa = "en bolsa"});

  pedido_imprimir(context(), id);
  const std::string text = text_of(printed());
  EXPECT_THAT(text, AllOf(HasSubstr("NOTA DE PEDIDO"), HasSubstr("PENDIENTE DE APROBACIÓN"),
                          HasSubstr("TOR | Artículo TOR | 2,00 | 100,00"),
                          HasSubstr("Fecha estimada de entrega: 25/03/2026\nResponsable: Ana Gómez"),
                          HasSubstr("TOR desde 21/03/2026 hasta 24/03/2026"), Not(HasSubstr("MAR desde")),
                          HasSubstr("Composición\nTOR: 4,00 Tornillo hexagonal 10 mm en bolsa")));
}

TEST_F(OrderPrints, TheProFormaIsKeptAsAPdfBesideTheInvoicesOnes) {
  std::string opened;
  os::set_desktop_opener([&](const std::string& path) { opened = path; });
  add_line("TOR", 2, 100, 21);
  store();
  facturas_prof_imprimir_pdf(context(), id);
  ASSERT_EQ(user.screen.printed().size(), 1U);
  EXPECT_EQ(user.screen.printed()[0].target, ui::PrintJob::Target::pdf);
  EXPECT_EQ(user.screen.printed()[0].path, folder() + "/comprobantes/PED-0001-00000007-proforma.pdf");
  EXPECT_EQ(opened, user.screen.printed()[0].path);
  EXPECT_THAT(text_of(printed()), AllOf(HasSubstr("FACTURA PRO-FORMA"), HasSubstr("242,00")));
}

TEST_F(OrderPrints, LotsFollowEachLineIntoItsDeliveryNotes) {
  add_line("TOR", 5, 100, 21);
  add_line("MAR", 1, 50, 21);
  store();
  db.execute("insert into transacciones (id_trans) values (101)");
  db.sql.insert(
      Cbtes{.id_trans = 101, .id_tipo_cbte = "REM", .id_sucursal = 1, .comprobante_nro = 9, .fecha_d = {2026, 3, 12}});
  db.sql.insert(CbtesItems{
      .id_trans = 101, .item = 1, .id_producto = "TOR", .cantidad = 3, .lote = "L-7", .fecha_venc_d = {2027, 1, 31}});
  db.sql.insert(CbtesItems{.id_trans = 101, .item = 2, .id_producto = "TOR", .cantidad = 2, .lote = "L-8"});
  db.sql.insert(CbtesAplica{.id_trans = id, .item = 1, .id_trans_d = 101, .item_d = 1, .cantidad = 3});
  db.sql.insert(CbtesAplica{.id_trans = id, .item = 1, .id_trans_d = 101, .item_d = 2, .cantidad = 2});

  pedido_lotes_rpt(context(), db.sql.find<Cbtes>(id).value());
  EXPECT_EQ(user.screen.printed().back().target, ui::PrintJob::Target::preview);
  EXPECT_THAT(text_of(printed()),
              AllOf(HasSubstr("TOR | Artículo TOR | 5,00 | REM R 0001-00000009 | L-7 | 31/01/2027 | 3,00\n"),
                    HasSubstr("REM R 0001-00000009 | L-8 | 2,00\n"), HasSubstr("MAR | Artículo MAR | 1,00\n")));
}

TEST_F(OrderPrints, PendingOrdersListOnlyWhatIsStillOpen) {
  add_line("TOR", 5, 100, 21).cantidad_saldo = 2;
  add_line("MAR", 1, 50, 21);
  store();
  pedidos_pen_rpt(context(), col(&Cbtes::id_tipo_cbte) == "PED");
  EXPECT_THAT(text_of(printed()), AllOf(HasSubstr("PEDIDOS PENDIENTES"), HasSubstr("TOR | Artículo TOR | 5,00 | 2,00"),
                                        Not(HasSubstr("MAR"))));
  db.execute("update cbtes_items set cantidad_saldo = 0");
  start([](Context& context) { pedidos_pen_rpt(context, {}); });
  EXPECT_EQ(user.answer(), "No hay pedidos pendientes en la lista.");
}

}  // namespace
}  // namespace zelvor::testing
