/*
 * Tests the query that gathers invoices into a list, converts and totals them, prints them and
 * writes them to a CSV file, along with the dialog that corrects a row's amounts. Each filter has
 * a button of its own, and found_by() presses it and returns the numbers of the rows gathered.
 * Later steps work on those rows: sorting, deleting and correcting change them, and pressing a
 * filter's button gathers them anew. The fixture points TEMP at the test's folder, so that the
 * file is written there, and records the path that the window asks the desktop to open.
 */
#include <cstdlib>

#include "admin_test.h"
#include "runtime/os.h"
#include "sales/invoice_admin/amounts_dialog.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "suite/data/tags.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

constexpr const char* detail = "?DETALLE";

// The environment and the desktop opener belong to the whole process, so the destructor puts both
// back. The opener holds a pointer to the fixture and must not outlive it.
class InvoicingQuery : public AdminTest {
 protected:
  InvoicingQuery() {
    setenv("TEMP", folder().c_str(), 1);
    os::set_desktop_opener([this](const std::string& path) { opened = path; });
  }
  ~InvoicingQuery() override {
    unsetenv("TEMP");
    os::set_desktop_opener({});
  }

  std::string found_by(std::string_view button) {
    user.press(button);
    return join(user.column(detail, "Nro"), " ");
  }
  Texts totals() {
    return {user.shown("?LOC:TOTAL_GRAL"), user.shown("?LOC:TOTAL_GRAL_DOL"), user.shown("?LOC:TOTAL_GRAL_OTROS")};
  }
  // Asks for the report, agrees to the question and returns the message that ends it, which tells
  // whether a file was written.
  std::string print() {
    user.press("?REPORTE");
    user.answer("Si");
    return user.answer();
  }
  std::string csv() const { return folder() + "/Brunsol/Facturas.csv"; }

  std::string opened;
};

TEST_F(InvoicingQuery, EachFilterHasItsOwnConditions) {
  db.execute("update cbtes_tipos set uso = 'A' where id_tipo_cbte = 'NDA'");
  db.execute("update cbtes_tipos set compromete_impuestos = 0 where id_tipo_cbte = 'FAB'");
  db.execute("update cbtes_tipos set id_unid_negocio = 'MIN' where id_tipo_cbte = 'NCB'");
  application().glo.id_unid_negocio.set("MAY");
  // Vouchers 1 to 3 are those that the filter by date should find. Each of the others breaks one
  // condition: an adjustment, a voided invoice, a type of another unit, a delivery note, tomorrow,
  // and the day before the month began.
  add("FAA", {.fecha_d = today().first_of_month(), .id_vendedor = "V2"});
  add("NCA", {.id_cliente = 3, .imp_exento = 20});
  add("FAB", {.fecha_t = Time(23, 59)});
  add("NDA", {.id_cliente = 3});
  add("FAA", {.id_estado_cbte = 3});
  add("NCB");
  add("REM");
  add("FAA", {.fecha_d = today() + 1});
  add("FAA", {.fecha_d = today().first_of_month() - 1});
  open("CONSULTA:FACTURAS");

  EXPECT_EQ(found_by("?GENERAR:FECHA"), "1 2 3");
  // The credit note counts against the invoices: 121 - 20 + 121 = 222.
  EXPECT_THAT(totals(), ElementsAre("222,00", "0,00", "0,00"));
  // With no customer tagged nothing is found, rather than everything, and the totals of the
  // previous search are cleared.
  EXPECT_EQ(found_by("?GENERAR:CLI"), "");
  EXPECT_THAT(totals(), ElementsAre("0,00", "0,00", "0,00"));
  suite::tagged_customers(context()).tag(3);
  EXPECT_EQ(found_by("?GENERAR:CLI"), "2 4");
  db.execute("delete from clientes where id_cliente = 3");
  // The customer is still tagged, but the vouchers are not found once the customer's record is
  // gone.
  EXPECT_EQ(found_by("?GENERAR:CLI"), "");
  user.type("?LOC:ID_TIPO_CBTE", "NCB");
  // This filter does not look at the unit: NCB is of MIN, and the date filter left it out.
  EXPECT_EQ(found_by("?GENERAR:TIPO"), "6");
  EXPECT_EQ(totals()[0], "121,00");
  user.press("?BUTTON6");
  user.pick("V2");
  EXPECT_EQ(found_by("?GENERAR:VEND"), "1");
  user.press("?BUTTON12");
  user.pick("Anulado");
  EXPECT_EQ(found_by("?GENERARESTADO"), "5");

  user.check("?LOC:SOLOIMPUESTOS");
  user.check("?LOC:INCLUIR_AJUSTES");
  // Voucher 3 goes because its type has compromete_impuestos = 0, and voucher 4 comes in as an
  // adjustment.
  EXPECT_EQ(found_by("?GENERAR:FECHA"), "1 2 4");
  user.click_heading(detail, "Imp. Total");
  user.click_heading(detail, "Cotiz.");
  // Sorting is stable: the rates are equal, so the order by total stays. By seller, voucher 1 goes
  // last for its V2 while 2 stays before 4.
  EXPECT_THAT(user.column(detail, "Nro"), ElementsAre("2", "1", "4"));
  user.click_heading(detail, "Vendedor");
  EXPECT_THAT(user.column(detail, "Nro"), ElementsAre("2", "4", "1"));
}

TEST_F(InvoicingQuery, EachRowIsConvertedOnce) {
  add("FAA", {.imp_exento = 5000, .imp_percep = 1000});
  add("FAE", {.id_moneda = "DOL", .cotizacion = 800, .imp_exento = 10});
  add("FAA");
  open("CONSULTA:FACTURAS");
  user.check("?LOC:CONVERTIR");
  user.type("?LOC:ID_MONEDA", "DOL");
  user.press("?GENERAR:FECHA");
  user.click(detail, 2);
  // Deleting a row makes the window work on the list again, and the rows left must not be divided
  // a second time: 5000 at a rate of 1000 stays 5,00.
  user.press("?BORRAR");
  const Texts amounts{"Cotiz.", "Imp. Exento", "Imp.Perc.", "Imp. Total"};
  EXPECT_EQ(user.rows(detail, amounts),
            (Rows{{"1.000,000", "5,00", "1.000,00", "6,00"}, {"800,000", "10,00", "0,00", "10,00"}}));

  // A corrected amount is in the chosen currency already.
  user.type("?LOC:ID_MONEDA", "PES");
  user.press("?GENERAR:FECHA");
  user.click(detail, 1);
  user.press("?CAMBIAR");
  user.type("?LOC:IVA", "500");
  user.press("?CLOSE");
  // The dollar invoice is 10 x 800 = 8000, and the 500 typed is added as it is, giving 8500, not
  // multiplied by 800. The pesos are 6000 + 121.
  EXPECT_THAT(totals(), ElementsAre("6.121,00", "8.500,00", "0,00"));

  user.check("?LOC:PESIFICADO");
  user.press("?GENERAR:FECHA");
  // Gathering anew drops the correction, and the dollars now count among the pesos: 6000 + 8000 +
  // 121 = 14121.
  EXPECT_THAT(totals(), ElementsAre("14.121,00", "0,00", "0,00"));
  user.press("?CLOSE");
  open("CONSULTA:FACTURAS");
  EXPECT_TRUE(user.is_checked("?LOC:CONVERTIR"));
}

TEST_F(InvoicingQuery, TheAmountsDialogHandsBackWhatWasConfirmed) {
  sales::SelectedLine answer;
  for (const auto& [way_out, total] : {std::pair{"?CLOSE", 7}, {"?CANCEL", 130}}) {
    start([&](suite::Context& context) {
      sales::consulta_facturas_actual_importes(context, 9, 100, 21, 130);
      // The dialog leaves its result in the shared buffer, which is copied here as soon as the
      // call returns, while the context is at hand.
      answer = context.state<sales::GqDetalle>().buffer;
    });
    user.type("?LOC:GRAVADO", "200");
    // A new net amount recomputes the total: 9 + 200 + 21 = 230. A total typed by hand is kept
    // even though it is not the sum.
    EXPECT_EQ(user.shown("?LOC:TOTAL"), "230,00");
    user.type("?LOC:TOTAL", "7");
    user.press(way_out);
    EXPECT_EQ(answer.imp_final, total);
    EXPECT_EQ(answer.precio, 9);
  }
}

TEST_F(InvoicingQuery, ThePrintedRowsGoToTheFile) {
  add("NCA", {.destinatario = "Ñandú; \"el\"\nviejo", .id_cond_zlv = "NOR", .cotizacion = 1, .imp_exento = 1234.5_d});
  os::create_directory(folder() + "/Brunsol");
  os::write_file(csv(), "old");
  open("CONSULTA:FACTURAS");
  user.press("?GENERAR:FECHA");
  EXPECT_EQ(print(), "Reporte finalizado con éxito");
  // The old content is gone, and without the export box the report has written nothing in its
  // place.
  EXPECT_EQ(os::read_file(csv()), "");
  EXPECT_THAT(lines_of(user.screen.printed().at(0).report.totals),
              ElementsAre(StartsWith("TOTALES:"), "Pesos | -1.234,50 | 0,00 | 0,00 | 0,00 | -1.234,50", "Dolares",
                          "Otras Monedas"));

  user.check("?LOC:EXPORT");
  EXPECT_EQ(print(), "Reporte finalizado con éxito||Archivo Generado: " + csv());
  print();
  // The file is in a one-byte encoding, and semicolon, quote and line break each become a bar so
  // that the name stays in one field. The literal is split after \xD1 because the "a" that follows
  // would be read as part of the hexadecimal number.
  const std::string line = typed(today()) +
                           ";\"NCA\";\"1\";\"2\";\"\xD1"
                           "and\xFA| |el||viejo\";NOR;\"PES\";              1,0000;         -1.234,5000;"
                           "              0,0000;              0,0000;         -1.234,5000\r\n";
  // The second print adds its line to the file and does not repeat the headings.
  EXPECT_EQ(os::read_file(csv()),
            R"("FECHA";"TIPO.CBTE";"NUMERO";"COD.CLIENTE";"RAZON SOCIAL";"Cond.Zlv";"MONEDA";"COTIZACION";)"
            R"("IMP.EXENTO";"IMP.GRAVADO";"IMP.IVA";"IMP.TOTAL")"
            "\r\n" +
                line + line);
  user.press("?CLOSE");
  user.answer("Abrir Archivo");
  EXPECT_EQ(opened, csv());
}

TEST_F(InvoicingQuery, AFileThatCannotBeWrittenIsNoSuccess) {
  add("FAA");
  // A folder in its place can neither be removed nor written, whoever runs the test.
  os::create_directory(csv());
  open("CONSULTA:FACTURAS");
  EXPECT_THAT(user.answer("Reintentar"), HasSubstr("eliminar el archivo de exportación"));
  user.answer("Cancelar");
  user.press("?GENERAR:FECHA");
  user.check("?LOC:EXPORT");
  EXPECT_THAT(print(), AllOf(StartsWith("No se pudo generar el archivo Facturas.csv."), HasSubstr(csv())));
  user.press("?CLOSE");
  // With no file written, closing does not ask whether to open it.
  EXPECT_FALSE(user.has_window());
}

}  // namespace
}  // namespace zelvor::testing
