#include "print_test.h"
#include "suite/sales_reports/invoicing_lists.h"
#include "suite/sales_reports/table_report.h"

namespace zelvor::testing {
namespace {

class Lists : public PrintTest {
 protected:
  void store_exempt(const char* type, int number, Date date, const Decimal& amount) {
    ++cbt.id_trans;
    cbt.id_tipo_cbte = type;
    cbt.comprobante_nro = number;
    cbt.fecha_d = date;
    cbt.fecha_t = {18, 30};
    cbt.destinatario = "Sur";
    cbt.imp_exento = amount;
    store();
  }
};

TEST_F(Lists, OwnTotalsReplaceTheSums) {
  TableReport list(context(), "T", {{"A"}, {"B", 30, "n-9.2", ReportColumn::summed}, {"C", 30, "n-9.2"}});
  list.row({"uno", 1, 2});
  list.total("Pesos", {0, 7});
  list.total("Dolares", {Value{}, Value{}});
  EXPECT_THAT(lines_of(list.finish().totals), ElementsAre("Pesos | 0,00 | 7,00", "Dolares"));
}

TEST_F(Lists, DetailSumsByTypeInNationalCurrencyWithCreditNotesNegative) {
  store_exempt("FAA", 1, {2026, 2, 28}, 999);
  store_exempt("FAA", 2, {2026, 3, 20}, 100);
  store_exempt("NCA", 1, {2026, 3, 1}, 30);
  store_exempt("REM", 1, {2026, 3, 1}, 999);
  cbt.id_moneda = "DOL";
  cbt.cotizacion = 50;
  store_exempt("FAA", 3, {2026, 3, 2}, 4);
  cbt.id_estado_cbte = Est_Cbte_Anulado;
  store_exempt("FAA", 4, {2026, 3, 2}, 999);

  start(zelvor_detalle_rpt);
  user.press("?OK");
  EXPECT_THAT(lines_of(printed().rows),
              ElementsAre("Factura A", "02/03/2026 | 0001-00000003 | Sur | DOL | 0,00 | 200,00 | 0,00 | 0,00 | 200,00",
                          "20/03/2026 | 0001-00000002 | Sur | PES | 0,00 | 100,00 | 0,00 | 0,00 | 100,00",
                          "Total Factura A | 0,00 | 300,00 | 0,00 | 0,00 | 300,00", "Nota de Crédito A",
                          "01/03/2026 | 0001-00000001 | Sur | PES | 0,00 | -30,00 | 0,00 | 0,00 | -30,00",
                          "Total Nota de Crédito A | 0,00 | -30,00 | 0,00 | 0,00 | -30,00"));
  EXPECT_THAT(lines_of(printed().totals), ElementsAre("TOTALES: | 0,00 | 270,00 | 0,00 | 0,00 | 270,00"));
}

TEST_F(Lists, DuplicatesIncludeTheHolderOutsideThePeriod) {
  store_exempt("FAA", 1, {2026, 1, 5}, 10);
  store_exempt("FAA", 1, {2026, 3, 20}, 20);
  store_exempt("FAB", 1, {2026, 3, 20}, 30);
  store_exempt("FIA", 0, {2026, 3, 20}, 40);
  store_exempt("FIA", 0, {2026, 3, 20}, 50);

  start(control_numeracion_rpt);
  user.press("?OK");
  EXPECT_THAT(lines_of(printed().rows), ElementsAre("Factura A", HasSubstr("0001-00000001 | 05/01/2026"),
                                                    HasSubstr("0001-00000001 | 20/03/2026")));
}

TEST_F(Lists, ABackwardPeriodIsRefusedAndAnEmptyOnePrintsNothing) {
  start(control_numeracion_rpt);
  user.type("?LOC:FECHA_DESDE", "21/03/2026");
  user.press("?OK");
  EXPECT_THAT(user.answer(), HasSubstr("no puede ser anterior"));
  user.type("?LOC:FECHA_HASTA", "22/03/2026");
  user.press("?OK");
  EXPECT_EQ(user.answer(), "No hay números duplicados en el período.");
  EXPECT_THAT(user.screen.printed(), IsEmpty());
}

}  // namespace
}  // namespace zelvor::testing
