/*
 * Tests the buttons of the invoice browse that print, and those that open related dialogs or start
 * the report program. A test adds vouchers, presses a button and reads the printed reports from
 * the simulated screen, mostly through last_printed(), or the message that refuses. The last test
 * works the browse by keyboard alone up to the reprint and the void. Printing can change data as
 * well, as with invoices that get their number only when printed, so some tests read the list or
 * the database afterwards.
 */
#include "admin_test.h"
#include "runtime/os.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

class BrowsePrinting : public AdminTest {
 protected:
  BrowsePrinting() {
    // An opener that does nothing keeps a PDF from starting a program on the machine that runs the
    // tests. The destructor takes it away again, as it is set for the whole process.
    os::set_desktop_opener([](const std::string&) {});
  }
  ~BrowsePrinting() override { os::set_desktop_opener({}); }

  std::string last_printed() { return text_of(user.screen.printed().at(user.screen.printed().size() - 1).report); }
};

TEST_F(BrowsePrinting, AReprintAsksFirstAndAnElectronicVoucherNeedsItsCode) {
  add("FEA", {.nro_auto_trib = "70000000000001"});
  add("FEA", {.id_estado_cbte = 16});
  open("FACTURAS");
  user.press("?IMPRIMIR");
  EXPECT_THAT(user.answer(), HasSubstr("ya fue impreso"));
  // Closing the question without "Si" prints nothing.
  EXPECT_THAT(user.screen.printed(), IsEmpty());
  user.press("?IMPRIMIR");
  user.answer("Si");
  user.press("?PDF");
  EXPECT_THAT(last_printed(), HasSubstr("70000000000001"));

  user.click(invoices, 1);
  for (const char* button : {"?IMPRIMIR", "?PDF"}) {
    user.press(button);
    EXPECT_THAT(user.answer(), HasSubstr("no tiene CAE"));
  }
  // The two reports are the reprint and the PDF of the first invoice. The one with no code has
  // added none.
  EXPECT_THAT(user.screen.printed(), SizeIs(2));
}

TEST_F(BrowsePrinting, AnUnprintedInvoiceIsNumberedByItsPrintUnlessItWasVoided) {
  add_sale_from_order("FIA");
  add("FIA");
  // Both invoices are put in the same state with number 0, so only the void made below tells them
  // apart.
  db.execute("update cbtes set id_estado_cbte = 3, comprobante_nro = 0 where id_tipo_cbte = 'FIA'");
  open("FACTURAS");
  user.press("?CAMBIARNRO");
  EXPECT_THAT(user.answer(), HasSubstr("lo recibe al imprimirse"));
  user.press("?ANULAR");
  user.answer();
  user.answer();
  user.press("?IMPRIMIR");
  EXPECT_THAT(last_printed(), HasSubstr("ANULADO"));
  // The void gives the order its quantity back although the invoice was never numbered.
  EXPECT_EQ(open_on_order(), 10);

  user.click(invoices, 1);
  user.press("?IMPRIMIR");
  // Printing the voided invoice leaves its number at 0. Printing the other gives it number 1 and
  // makes it pending.
  EXPECT_EQ(user.rows(invoices, {"Comprobante", "Estado"}),
            (Rows{{"FAC A 0001-00000000", "Anulado"}, {"FAC A 0001-00000001", "Pendiente"}}));
}

TEST_F(BrowsePrinting, OnlyACouponIsPrintedAsTheInvoicesCoupon) {
  const int invoice = add("FAA", {.comprobante_nro = 40});
  // A coupon is tied to its invoice by holding the invoice's id as its number. The delivery note
  // holds the same number, and must not be taken for one.
  add("REM", {.comprobante_nro = invoice});
  open("FACTURAS");
  user.press("?IMP:CUPON");
  EXPECT_THAT(user.screen.printed(), IsEmpty());

  add("CUPO", {.comprobante_nro = invoice, .cbte_nro_externo = "CUPON-77"});
  // An order with that number, added after the coupon, must not be printed in its place either.
  add("PED", {.comprobante_nro = invoice});
  user.press("?IMP:CUPON");
  EXPECT_THAT(last_printed(), HasSubstr("CUPON-77"));
}

TEST_F(BrowsePrinting, WhatBelongsToOtherModulesSaysSoAndGetsNoPassword) {
  db.set_parameter("Det_Zelvor_RW", 1);
  db.set_parameter("Impr_Etiq_Cuarentena", 3);
  db.set_parameter("Filtrar_Emis_Cbte", "NDA");
  add("FAA");
  add("NDA");
  // The fourth part is the password. The job file may carry the first three only, and the password
  // that an earlier file held must be gone as well.
  application().glo.ownername.set("servidor,ventas,ana,secreto");
  os::write_file(folder() + "/rp.ini", "[Variables]\nPass = secreto\n");
  open("FACTURAS");
  user.press("?DETALLE:FACT");
  EXPECT_THAT(user.answer(), HasSubstr("Reportes externos"));
  EXPECT_EQ(IniFile(folder() + "/rp.ini").fetch("Variables", "Glo:OwnerName"), "servidor,ventas,ana");
  EXPECT_THAT(os::read_file(folder() + "/rp.ini"), Not(HasSubstr("secreto")));

  user.press("?FACTURACRENUEVO");
  EXPECT_THAT(user.answer(), HasSubstr("Producción"));
  // The second row is the NDA, the type named in Filtrar_Emis_Cbte, so its labels are refused
  // before the message about the other module.
  user.click(invoices, 1);
  user.press("?FACTURACRENUEVO");
  EXPECT_THAT(user.answer(), HasSubstr("No está permitido emitir etiquetas"));
}

TEST_F(BrowsePrinting, TheReportProgramStartsBesideItsJob) {
  const std::string program = folder() + "/reportes";
  // The script names its files without a folder, so it finds rp.ini only if it was started in the
  // folder where the job was written. Its first argument must be the job's name after /I.
  os::write_file(program, "#!/bin/sh\n[ \"$1\" = /Irp.ini ] && mv rp.ini taken.ini\n");
  os::run({"chmod", {"+x", program}});
  settings["Reportes.Programa"] = program;
  db.set_parameter("Det_Zelvor_RW", 1);
  open("FACTURAS");
  user.press("?DETALLE:FACT");
  // Nobody waits for the program.
  os::run({"timeout", {"60", "sh", "-c", "until [ -f taken.ini ]; do sleep 0.02; done"}, folder()});
  EXPECT_EQ(IniFile(folder() + "/taken.ini").fetch("Run", "REPORT"), "Fact:Detalle");
}

TEST_F(BrowsePrinting, TheOtherButtonsReachTheirPrintsAndDialogs) {
  add_sale_from_order("FAA");
  open("FACTURAS");
  user.press("?PROFORMA");
  EXPECT_THAT(last_printed(), HasSubstr("FACTURA PRO-FORMA"));
  user.press("?REMITOPROFORMA");
  EXPECT_THAT(last_printed(), HasSubstr("REMITO"));
  user.press("?REGENERARENTREGA");
  user.answer("Si");
  EXPECT_THAT(user.answer(), StartsWith("Se generó la orden de entrega"));
  user.press("?CAMBIARCOBRADOR");
  user.type("?CBT:ID_COBRADOR", "V2");
  user.press("?OK");
  // Id 2 is the invoice, since the order that it came from was added first.
  EXPECT_EQ(header(2, "id_cobrador"), Texts{"V2"});
}

TEST_F(BrowsePrinting, AnExchangeTicketNeedsACashPeriod) {
  add_sale_from_order("FAA");
  // With no cash period the window first asks for a cash box. Closing that list ends the
  // procedure; picking one lets it go on to the tickets.
  application().glo.id_periodo_caja.set(0);
  open("TICKETDECAMBIO");
  user.close();
  EXPECT_EQ(user.answer(), "Debe elegir una caja abierta.");
  EXPECT_FALSE(user.has_window());

  open("TICKETDECAMBIO");
  user.pick("Caja Central");
  EXPECT_EQ(user.rows("?LIST", {"Código", "Cantidad"}), (Rows{{"TOR-10", "4,0000"}}));
  user.press("?FACTURACRENUEVO");
  EXPECT_THAT(last_printed(), HasSubstr("0001-00000002"));
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

// The clerk chooses a tab by its key and moves in the list with the keys; the reprint and the void take the row that
// the list shows selected, and the void's question stands over that row.
TEST_F(BrowsePrinting, TheKeysOfATabMoveItsListAndTheButtonsTakeTheRowMovedTo) {
  // The vouchers count as printed once already, so each reprint must ask, and the question shows
  // that the key reached the button.
  for (int number = 101; number <= 105; ++number) add("FAA", {.comprobante_nro = number, .nroimpresion = 1});
  const struct {
    ui::Key tab;
    std::vector<ui::Key> moves;
    const char* chosen;
  } cases[] = {
      {ui::keys::alt(U'1'), {ui::keys::end}, "FAC A 0001-00000105"},
      {ui::keys::alt(U'2'), {ui::keys::end, ui::keys::up}, "FAC A 0001-00000104"},
      {ui::keys::alt(U'5'), {ui::keys::end, ui::keys::home, ui::keys::down}, "FAC A 0001-00000102"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    open("FACTURAS");
    user.key(c.tab);
    // The list is not given the focus here: the key that chooses the tab must do that, or the
    // moves would not reach the list.
    for (const ui::Key move : c.moves) user.key(move);
    ASSERT_EQ(user.selected(invoices, "Comprobante"), c.chosen);
    user.key(ui::keys::alt(U'I'));
    EXPECT_THAT(user.answer("Si"), HasSubstr("ya fue impreso"));
    // From its seventh character on, the text shown is the branch and number: "FAC A
    // 0001-00000105" gives "0001-00000105".
    EXPECT_THAT(last_printed(), HasSubstr(std::string(c.chosen).substr(6)));
    user.press("?CLOSE");
  }

  open("FACTURAS");
  user.key(ui::keys::alt(U'5'));
  user.key(ui::keys::end);
  user.key(ui::keys::up);
  const std::string chosen = user.selected(invoices, "Trans");
  user.key(ui::keys::alt(U'U'));
  // The windows are read while the question is open, the browse in front of the vector and the
  // question after it. The references below point into this copy, so it is kept in a variable.
  const std::vector<ui::WindowState> windows = user.screen.windows();
  ASSERT_EQ(windows.size(), 2U);
  const auto browse = std::ranges::find(windows.front().controls, invoices, &ui::ControlState::name);
  const ui::ListState& shown = *browse->list;
  ASSERT_GE(shown.selected, 0);
  // The last column of a row holds its transaction, which ties the row shown as selected to the
  // voucher that must be voided.
  EXPECT_EQ(shown.rows[shown.selected].back().text, chosen);
  EXPECT_EQ(user.answer("Aceptar"), "Está seguro que quiere anular el Comprobante ?");
  EXPECT_EQ(user.answer(), "Anulación Satisfactoria.");
  EXPECT_EQ(header(std::stoi(chosen), "id_estado_cbte").at(0), "3");
}

}  // namespace
}  // namespace zelvor::testing
