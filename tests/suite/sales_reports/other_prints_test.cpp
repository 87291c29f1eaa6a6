#include "print_test.h"
#include "suite/sales_reports/customer_form_print.h"
#include "suite/sales_reports/delivery_note_print.h"
#include "suite/sales_reports/receipt_print.h"
#include "suite/sales_reports/slips.h"
#include "tables/cbtes_reten.h"
#include "tables/valores.h"

namespace zelvor::testing {
namespace {

using OtherPrints = PrintTest;

TEST_F(OtherPrints, NoteAndExchangeTicketShowGoodsWithoutPrices) {
  add_line("TOR", 2, 777, 21).lote = "L-1";
  store();

  remitos_imprimir(context(), id);
  EXPECT_THAT(lines_of(printed().rows), ElementsAre("TOR | Artículo TOR\nLote: L-1 | 2,00"));
  EXPECT_THAT(text_of(printed()), AllOf(HasSubstr("REMITO PRO-FORMA"), Not(HasSubstr("$"))));

  ticketcambio_rpt(context(), id);
  EXPECT_THAT(text_of(printed()), AllOf(HasSubstr("FAC A 0001-00000007"), HasSubstr("Artículo TOR\nTOR | Cant.: 2\n"),
                                        Not(HasSubstr("777")), Not(HasSubstr("$"))));
}

TEST_F(OtherPrints, ReceiptShowsWhatItSettlesAndWhatWasReceived) {
  cbt.id_tipo_cbte = "REC";
  cbt.imp_total = 150;
  store();
  db.sql.insert(ClientesCtacte{.id_trans = 1, .nro_cuota = 2, .descripcion = "FAC A 0001-00000003"});
  db.sql.insert(ClientesCtacte{.id_trans = id, .nro_cuota = 1, .importe = -121, .id_trans_o = 1, .nro_cuota_o = 2});
  db.sql.insert(ClientesCtacte{.id_trans = id, .nro_cuota = 2, .importe = -29});
  db.sql.insert(Valores{.id_valor = 1,
                        .id_trans = id,
                        .id_tipo_val = "TAR",
                        .importe = 140,
                        .importe_mn = 140,
                        .id_tarjeta = "TCRED",
                        .tarjeta_nro = "4000111122223333"});
  db.sql.insert(CbtesReten{.id_trans = id, .id_tipo_reten = "RGAN", .nro = 55, .importe = 10});

  context().handover.motivoanulacion = "REIMPRESION";
  recibo_imprimir(context(), id);
  EXPECT_THAT(
      text_of(printed()),
      AllOf(HasSubstr("REIMPRESIÓN"), HasSubstr("FAC A 0001-00000003 | 2 | 121,00\nPago a cuenta | 29,00\n"),
            HasSubstr("Tarjeta | Tarjeta de crédito - terminada en 3333 | 140,00\n"),
            HasSubstr("Retención de Ganancias | Certificado Nro. 55 | 10,00\n"), HasSubstr("TOTAL | $ 150,00")));
}

TEST_F(OtherPrints, CouponShowsItsCodeAndWhetherItWasRedeemed) {
  cbt.id_tipo_cbte = "CUPO";
  cbt.imp_total = 50;
  cbt.cbte_nro_externo = "K-99";
  cbt.id_estado_cbte = Est_Cbte_Canjeado;
  store();
  cupon_descuento_rpt(context(), id);
  EXPECT_THAT(text_of(printed()), HasSubstr("CANJEADO\n$ 50,00\nCódigo\nK-99\n"));
}

TEST_F(OtherPrints, CredentialIsForTheLinesCustomer) {
  add_line("CUOTA", 1, 100, 0);
  CbtesItems& line = add_line("PILETA", 1, 100, 0);
  line.id_cliente = 4;
  line.analisis = "00000042";
  store();

  credencial_vertical_rpt(context(), id, 2);
  EXPECT_THAT(text_of(printed()), HasSubstr("Marta Giménez\nArtículo PILETA\nSocio: | 4\nCredencial: | 00000042\n"));
  EXPECT_GT(printed().page_height, printed().page_width);
  credencial_rpt(context(), id, 1);
  EXPECT_THAT(text_of(printed()), HasSubstr("Ferretería del Sur\nArtículo CUOTA\n"));
  EXPECT_THROW(credencial_rpt(context(), id, 3), Error);
  EXPECT_THROW(credencial_rpt(context(), id + 1, 1), Error);
}

TEST_F(OtherPrints, FormShowsTheLineAsHandedOverNotAsStored) {
  add_line("MOT", 1, 100, 21).serie = "STORED";
  store();
  DeliveredLine delivered{.voucher = cbt, .line = lines[0]};
  delivered.line.serie = "LENT";
  cliente_form_rpt(context(), {.descripcion = "Garantía"}, delivered);
  EXPECT_THAT(text_of(printed()), AllOf(HasSubstr("GARANTÍA"), HasSubstr("Nombre: | Ferretería del Sur"),
                                        HasSubstr("Número de serie: | LENT"), Not(HasSubstr("STORED"))));
}

}  // namespace
}  // namespace zelvor::testing
