#include "print_test.h"
#include "runtime/os.h"
#include "suite/data/parameters.h"
#include "suite/sales_reports/amount_in_words.h"
#include "suite/sales_reports/invoice_prints.h"
#include "tables/cbtes_reten.h"

namespace zelvor::testing {
namespace {

class InvoicePrint : public PrintTest {
 protected:
  ui::Report print() {
    store();
    facturas_imprimir(context(), cbt.id_trans, Printing::reprint);
    return printed();
  }

  void add_perception(const std::string& type, const Decimal& percent, const Decimal& amount) {
    db.sql.insert(CbtesReten{.id_trans = id, .id_tipo_reten = type, .porc = percent, .importe = amount});
  }

  // 10 % off 200 at 21 %, 1,000 at 10.5 % and 50 exempt.
  void add_discounted_goods() {
    add_line("TOR", 2, 100, 21);
    add_line("MOT", 1, 1000, 10.5_d);
    add_line("MAN", 1, 50, 0);
    cbt.porc_bonificacion = 10;
    cbt.imp_bonificacion = 125;
    cbt.imp_gravado = 180;
    cbt.imp_iva = 37.8_d;
    cbt.imp_gravado2 = 900;
    cbt.imp_iva2 = 94.5_d;
    cbt.imp_exento = 45;
  }
};

TEST_F(InvoicePrint, LetterAAddsVatByRate) {
  add_discounted_goods();
  cbt.imp_percep = 32.4_d;
  add_perception("IIBB", 3, 32.4_d);
  const ui::Report report = print();

  EXPECT_THAT(lines_of(report.rows), ElementsAre("TOR | Artículo TOR | 2,00 | 100,00 | 21,00 | 200,00",
                                                 "MOT | Artículo MOT | 1,00 | 1.000,00 | 10,50 | 1.000,00",
                                                 "MAN | Artículo MAN | 1,00 | 50,00 | 50,00"));
  EXPECT_THAT(lines_of(report.totals), ElementsAre("Neto gravado 21 % | 180,00 | Subtotal | 1.250,00",
                                                   "Neto gravado 10,5 % | 900,00 | Bonificación 10 % | -125,00",
                                                   "Exento | 45,00 | IVA 21 % | 37,80", "IVA 10,5 % | 94,50",
                                                   "Percepción de Ingresos Brutos 3 % | 32,40", "TOTAL | $ 1.289,70",
                                                   "Son pesos mil doscientos ochenta y nueve con 70/100."));
  for (const char* text : {"COD. 001", "FACTURA\n", "Nro. 0001-00000007", "10/03/2026", "CUIT: | 30-79100001-3",
                           "CUIT: | 30-79200002-5", "IVA: | Responsable Inscripto", "Cuenta corriente 30 días"}) {
    EXPECT_THAT(text_of(report), HasSubstr(text));
  }
}

TEST_F(InvoicePrint, LetterBIncludesVatInPricesAndDiscounts) {
  cbt.id_tipo_cbte = "FAB";
  add_discounted_goods();
  const ui::Report report = print();

  EXPECT_THAT(lines_of(report.rows), ElementsAre("TOR | Artículo TOR | 2,00 | 121,00 | 242,00",
                                                 "MOT | Artículo MOT | 1,00 | 1.105,00 | 1.105,00",
                                                 "MAN | Artículo MAN | 1,00 | 50,00 | 50,00"));
  EXPECT_THAT(text_of(report), AllOf(HasSubstr("Subtotal | 1.397,00\n"), HasSubstr("Bonificación 10 % | -139,70\n"),
                                     HasSubstr("IVA contenido | 132,30"), HasSubstr("TOTAL | $ 1.257,30\n"),
                                     Not(HasSubstr("IVA 21")), Not(HasSubstr("Redondeo"))));
}

TEST_F(InvoicePrint, LinesRoundedToWholeUnitsStillAddUp) {
  cbt.id_tipo_cbte = "FAB";
  add_line("TOR", 3, 10.37_d, 21).imp_iva = 38 - 31.11_d;
  EXPECT_THAT(text_of(print()), AllOf(HasSubstr("3,00 | 12,5477 | 38,00\n"), HasSubstr("Subtotal | 38,00\n"),
                                      HasSubstr("Redondeo | -0,36\n"), HasSubstr("TOTAL | $ 37,64\n")));
}

TEST_F(InvoicePrint, TypedAmountsGetALine) {
  cbt.id_tipo_cbte = "NDG";
  cbt.imp_gravado = 100;
  cbt.imp_iva = 21;
  const ui::Report report = print();
  EXPECT_THAT(lines_of(report.rows), ElementsAre("Conceptos varios | 100,00"));
  EXPECT_THAT(text_of(report), AllOf(HasSubstr("NOTA DE DÉBITO"), HasSubstr("TOTAL | $ 121,00")));
}

TEST_F(InvoicePrint, PerceptionsAreShownInTheVouchersCurrencyAndInternalTaxesAreNotAdded) {
  db.execute("insert into cbtes_reten_tipos (id_tipo_reten, descripcion, tipo_imp) values ('II', 'Internos', 'I')");
  cbt.id_moneda = "DOL";
  cbt.cotizacion = 3;
  add_line("MAN", 1, 100, 0);
  add_perception("IIBB", 1, 1);
  add_perception("IIBB", 2, 1);
  add_perception("II", 4, 12);
  cbt.imp_percep = 0.67_d;
  EXPECT_THAT(lines_of(print().totals),
              ElementsAre("Exento | 100,00 | Subtotal | 100,00",
                          "Internos 4 % | 4,00 | Percepción de Ingresos Brutos 1 % | 0,33",
                          "Percepción de Ingresos Brutos 2 % | 0,34", "TOTAL | U$S 100,67",
                          "Son dólares cien con 67/100.", "Al tipo de cambio de 3,00, el total equivale a $ 302,01."));
}

TEST_F(InvoicePrint, CreditNoteNamesItsInvoiceAndListsInstalmentsWithoutSign) {
  store();
  cbt.id_trans = id + 1;
  cbt.id_trans_origen = id;
  cbt.id_tipo_cbte = "NCA";
  for (const int number : {1, 2}) {
    db.sql.insert(ClientesCtacte{
        .id_trans = id + 1, .nro_cuota = number, .fecha_vence_d = {2026, 3 + number, 10}, .importe = -60.5_d});
  }
  EXPECT_THAT(text_of(print()), AllOf(HasSubstr("NOTA DE CRÉDITO"), HasSubstr("Cbte. asociado: | FAC A 0001-00000007"),
                                      HasSubstr("1 de 2 | 10/04/2026 | 60,50\n2 de 2 | 10/05/2026 | 60,50\n")));
}

TEST_F(InvoicePrint, SaysWhyItIsNotValid) {
  const struct {
    const char* type;
    int state;
    const char* code;
    const char* first_line;
  } cases[] = {{"FAA", Est_Cbte_Anulado, "", "ANULADO | ORIGINAL"},
               {"FPA", Est_Cbte_Pend_Aprob, "", "PENDIENTE DE APROBACIÓN | ORIGINAL"},
               {"FEA", Est_Cbte_Pend_Autoriz, "", "SIN AUTORIZACIÓN - NO VÁLIDO COMO FACTURA | ORIGINAL"},
               {"FEA", Est_Cbte_Pendiente, "70000000000123", "ORIGINAL"}};
  for (const auto& [type, state, code, first_line] : cases) {
    ++cbt.id_trans;
    cbt.id_tipo_cbte = type;
    cbt.id_estado_cbte = state;
    cbt.nro_auto_trib = code;
    cbt.cai_vence = {2026, 3, 20};
    EXPECT_EQ(lines_of(print().page_header).front(), first_line);
  }
  EXPECT_THAT(text_of(printed()), HasSubstr("CAE Nro.: | 70000000000123\nVto. del CAE: | 20/03/2026\n"));
}

TEST_F(InvoicePrint, AnAuthorisedElectronicVoucherCarriesTheTaxAgencysQrCode) {
  add_line("TOR", 1, 100, 21);
  cbt.nro_auto_trib = "70000000000123";
  const auto qr_code = [](const ui::Report& report) {
    std::vector<std::string> codes;
    for (const ui::ReportItem& item : report.page_footer.items) {
      if (item.shape == ui::ReportItem::Shape::qr_code) codes.push_back(item.text);
    }
    return codes;
  };
  const struct {
    const char* type;
    const char* currency;
    Decimal rate;
    int customer;
    const char* typed_id;
    const char* data;
  } cases[] = {
      {"FEA", "PES", 1, 2, "",
       R"({"ver":1,"fecha":"2026-03-10","cuit":30791000013,"ptoVta":1,"tipoCmp":1,"nroCmp":7,"importe":121.00,)"
       R"("moneda":"PES","ctz":1,"tipoDocRec":80,"nroDocRec":30792000025,"tipoCodAut":"E","codAut":70000000000123})"},
      {"FEA", "DOL", 1012.5_d, 1, "20.123.456",
       R"({"ver":1,"fecha":"2026-03-10","cuit":30791000013,"ptoVta":1,"tipoCmp":1,"nroCmp":7,"importe":121.00,)"
       R"("moneda":"DOL","ctz":1012.5,"tipoDocRec":96,"nroDocRec":20123456,"tipoCodAut":"E","codAut":70000000000123})"},
      {"NEA", "PES", 5, 1, "",
       R"({"ver":1,"fecha":"2026-03-10","cuit":30791000013,"ptoVta":1,"tipoCmp":3,"nroCmp":7,"importe":121.00,)"
       R"("moneda":"PES","ctz":1,"tipoDocRec":99,"nroDocRec":0,"tipoCodAut":"E","codAut":70000000000123})"},
  };
  for (const auto& c : cases) {
    ++cbt.id_trans;
    cbt.id_tipo_cbte = c.type;
    cbt.id_moneda = c.currency;
    cbt.cotizacion = c.rate;
    cbt.id_cliente = c.customer;
    cbt.cuit = c.typed_id;
    EXPECT_THAT(qr_code(print()), ElementsAre("https://www.afip.gob.ar/fe/qr/?p=" + to_base64(c.data))) << c.data;
  }

  // A code of some other kind, on a voucher that is not electronic, is no authorisation of the tax agency's.
  ++cbt.id_trans;
  cbt.id_tipo_cbte = "FIA";
  EXPECT_THAT(qr_code(print()), IsEmpty());
}

TEST_F(InvoicePrint, OnlyADemonstrationCompanyDisclaimsFiscalValidity) {
  EXPECT_THAT(lines_of(print().page_footer), ElementsAre(HasSubstr("SIN VALIDEZ FISCAL")));
  db.execute("update empresas set flag_demo = 0");
  ++cbt.id_trans;
  EXPECT_THAT(text_of(print()), Not(HasSubstr("VALIDEZ")));
}

TEST_F(InvoicePrint, PrintsTheCopiesOfItsType) {
  db.execute("update cbtes_tipos set cant_copias = 2");
  EXPECT_EQ(lines_of(print().page_header).front(), "DUPLICADO");
  EXPECT_EQ(user.screen.printed().size(), 2U);
}

TEST_F(InvoicePrint, PdfIsWrittenAndOpenedOnlyOnceAuthorised) {
  std::string opened;
  os::set_desktop_opener([&](const std::string& path) { opened = path; });
  cbt.id_tipo_cbte = "FEA";
  store();
  EXPECT_THROW(facturas_generaciontipo(context(), id), Error);

  db.execute("update cbtes set nro_auto_trib = '70000000000123'");
  facturas_generaciontipo(context(), id);
  ASSERT_EQ(user.screen.printed().size(), 1U);
  EXPECT_EQ(user.screen.printed()[0].target, ui::PrintJob::Target::pdf);
  EXPECT_EQ(user.screen.printed()[0].path, folder() + "/comprobantes/FEA-0001-00000007.pdf");
  EXPECT_EQ(opened, user.screen.printed()[0].path);
}

TEST_F(InvoicePrint, OtherStylesChangeNothing) {
  cbt.id_tipo_cbte = "FIA";
  cbt.comprobante_nro = 0;
  cbt.id_estado_cbte = Est_Cbte_Anulado;
  add_line("TOR", 1, 100, 21);
  store();
  store_rows_on_hold();
  const auto says = [](const char* a, const char* b) {
    return AllOf(HasSubstr(a), HasSubstr(b), HasSubstr("NO VÁLIDO COMO FACTURA"), HasSubstr("TOTAL | $ 121,00"));
  };

  facturapro_rpt(context(), id);
  EXPECT_THAT(text_of(printed()), says("FACTURA PRO-FORMA", "\nX\n"));
  presup_rpt(context(), id, 2, "Válido por 10 días", 3);
  EXPECT_THAT(text_of(printed()), says("COPIA 2 DE 3", "Válido por 10 días"));
  fac_cred_imprimir(context(), id);
  EXPECT_THAT(text_of(printed()), says("FACTURA DE CRÉDITO", "Firma del comprador"));
  facturas_imprimir_pdf(context(), id);
  EXPECT_THAT(text_of(printed()), says("SIN NUMERAR", "COD. 001"));
  EXPECT_EQ(states(), "0 3 3 1 1");
}

// The credit invoice follows a printed voucher from the minimum on: the invoice form's for export vouchers only, the
// counter's for every letter but export.
TEST_F(InvoicePrint, TheCreditInvoiceFollowsTheLettersThatEachFormNames) {
  add_line("TOR", 1, 100, 21);
  cbt.imp_total = 121;
  store();
  using enum CreditInvoiceLetters;
  const struct {
    const char* letra;
    CreditInvoiceLetters letters;
    int usar;
    int minimum;
    bool prints;
  } cases[] = {
      {"E", export_only, 1, 121, true},     {"A", export_only, 1, 0, false},     {"E", export_only, 1, 122, false},
      {"E", export_only, 0, 0, false},      {"B", all_but_export, 1, 121, true}, {"E", all_but_export, 1, 0, false},
      {"B", all_but_export, 1, 122, false}, {"B", all_but_export, 2, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(concat(c.letra, " ", static_cast<int>(c.letters), " ", c.usar, " ", c.minimum));
    db.set_parameter("FacCre_Usar", c.usar);
    db.set_parameter("FacCre_Imp_Min", c.minimum);
    reload_parameters(application());
    const std::size_t before = user.screen.printed().size();
    fac_cred_imprimir_after(context(), cbt, c.letra, c.letters);
    ASSERT_EQ(user.screen.printed().size(), before + (c.prints ? 1 : 0));
    if (c.prints) {
      EXPECT_THAT(text_of(printed()), HasSubstr("FACTURA DE CRÉDITO"));
    }
  }
}

class DemonstrationInvoices : public ProgramTest {
 protected:
  DemonstrationInvoices() : ProgramTest(Contents::demonstration) {}
};

TEST_F(DemonstrationInvoices, AddUpWithoutABalancingAmount) {
  const db::Rows invoices = db.sql.rows(
      "select id_trans from cbtes join cbtes_tipos using (id_tipo_cbte)"
      " where compromete_factura <> 0 and flag_items_req = 1");
  ASSERT_GT(invoices.size(), 100U);
  for (const db::Row& invoice : invoices) facturas_imprimir(context(), invoice[0].integer(), Printing::reprint);
  for (const ui::PrintJob& job : user.screen.printed()) {
    EXPECT_THAT(text_of(job.report), Not(::testing::ContainsRegex("Otros |Conceptos varios|Percepciones")));
  }
}

TEST(AmountInWords, FollowsSpanishUsage) {
  const std::pair<Decimal, const char*> cases[] = {{0.05_d, "cero con 05/100"},
                                                   {101, "ciento uno con 00/100"},
                                                   {21'531, "veintiún mil quinientos treinta y uno con 00/100"},
                                                   {1'100'000, "un millón cien mil con 00/100"},
                                                   {1'031'000'016, "mil treinta y un millones dieciséis con 00/100"},
                                                   {-1.5_d, "menos uno con 50/100"}};
  for (const auto& [amount, words] : cases) EXPECT_EQ(amount_in_words(amount), words);
}

}  // namespace
}  // namespace zelvor::testing
