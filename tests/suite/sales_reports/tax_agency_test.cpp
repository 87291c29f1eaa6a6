/*
 * Checks the command built for the tax agency client, and the simulator that can answer in its
 * place. submit() stores cbt under a new id, runs the command and returns the code found on the
 * stored voucher, which is empty after a refusal. The tests then compare states() to see whether
 * the voucher and its rows were released.
 */
#include "print_test.h"
#include "suite/data/trace.h"
#include "suite/tax_agency/tax_agency_client.h"

namespace zelvor::testing {
namespace {

class TaxAgency : public PrintTest {
 protected:
  TaxAgency() {
    // The simulator is given the path of the test's own database, so it works on the voucher that
    // submit() has stored.
    settings = {{"AFIP.Cliente", AFIP_SIMULATOR}, {"DB.Database", db.path()}};
    cbt.id_tipo_cbte = "FEA";
    cbt.id_estado_cbte = Est_Cbte_Pend_Autoriz;
    // The sound voucher has a net of 100 and VAT of 21, so store() gives it a total of 121.
    add_line("TOR", 1, 100, 21);
  }

  // Stores `cbt` as a new voucher, runs the simulator on it, and answers its code.
  std::string submit() {
    ++cbt.id_trans;
    store();
    store_rows_on_hold();
    run_tax_agency_client(tax_agency_command(context(), cbt.id_trans));
    // The code is read from the database, since cbt in memory is not updated by the run.
    return db.sql.find<Cbtes>(cbt.id_trans)->nro_auto_trib;
  }
};

TEST_F(TaxAgency, EachValueIsOneArgumentAndThePasswordIsNotLogged) {
  settings = {{"DB.Server", "srv"}, {"DB.User", "ana"}, {"DB.Pass", "s3 \"creto"}};
  // The quotes and the "-a 9" inside the name must stay part of one argument and not turn into a
  // second -a switch.
  db.execute("update empresas set razon_social = 'A \"B\" -a 9', nombre_bd = 'ventas'");
  application().glo.id_unid_negocio.set("MAY ");
  debug_switches(application()).set({.activar = true});
  std::string log;
  set_trace_sink(application(), [&](Context&, std::string_view line) { log += line; });

  const os::Command command = tax_agency_command(context(), 42);
  EXPECT_EQ(command.program, "BrunsolWSAfip.exe");
  EXPECT_THAT(command.arguments, ElementsAre("-s", "srv", "-u", "ana", "-p", "s3 \"creto", "-d", "ventas", "-n",
                                             "A \"B\" -a 9", "-a", "42", "-c", "on", "-e", "MAY", "-l", "1"));
  EXPECT_THAT(log, AllOf(HasSubstr("-a 42"), Not(HasSubstr("creto"))));
  EXPECT_THROW(run_tax_agency_client(command), Error);

  // Without a password, or for an embedded company even with one in the settings, the switch is left out, not given
  // an empty value, and the client never sees the password.
  using Settings = std::map<std::string, std::string>;
  for (const Settings& embedded_or_bare :
       {Settings{{"DB.Database", db.path()}}, Settings{{"DB.Database", db.path()}, {"DB.Pass", "s3 \"creto"}}}) {
    settings = embedded_or_bare;
    log.clear();
    EXPECT_THAT(tax_agency_command(context(), 42).arguments,
                ElementsAre("-s", "", "-u", "", "-d", "ventas", "-n", "A \"B\" -a 9", "-a", "42", "-c", "on", "-e",
                            "MAY", "-l", "1"));
    EXPECT_THAT(log, AllOf(HasSubstr("-a 42"), Not(HasSubstr("-p"))));
  }
}

TEST_F(TaxAgency, SimulatorWritesTheCodeAndTheFinalStates) {
  const std::string first = submit();
  EXPECT_THAT(first, ::testing::MatchesRegex("[0-9]{14}"));
  EXPECT_EQ(states(), "7 1 1 2 2");
  EXPECT_EQ(db.rows("select cai_vence from cbtes"), (Rows{{"2026-03-20"}}));

  cbt.id_cond_pago = cash;
  // VAT may be one cent off: 21 % of 100 is 21.00, and 21.01 passes here, while the refusal test
  // uses 21.02.
  cbt.imp_iva = 21.01_d;
  EXPECT_THAT(submit(), AllOf(Not(IsEmpty()), Not(first)));
  EXPECT_EQ(states(), "7 2 1 2 2");
}

TEST_F(TaxAgency, SimulatorRefusesAndChangesNothing) {
  // "total" is a cent above the parts, which add up to 121.00, and "second VAT" has a net of 10
  // with no VAT on it. The company case changes the database, which restoring cbt does not undo,
  // so it has to stay last.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"total", [&] { cbt.imp_total = 121.01_d; }},
      {"VAT", [&] { cbt.imp_iva = 21.02_d; }},
      {"second VAT", [&] { cbt.imp_gravado2 = 10; }},
      {"voided", [&] { cbt.id_estado_cbte = Est_Cbte_Anulado; }},
      {"a real company", [&] { db.execute("update empresas set flag_demo = 0"); }}};
  const Cbtes sound = cbt;
  for (const auto& [what, spoil] : cases) {
    // The id is carried over the restore; otherwise submit() would store a second voucher under an
    // id already used.
    const int last = cbt.id_trans;
    cbt = sound;
    cbt.id_trans = last;
    spoil();
    EXPECT_EQ(submit(), "") << what;
    EXPECT_EQ(states(), concat("7 ", cbt.id_estado_cbte, " 3 1 1")) << what;
  }
}

}  // namespace
}  // namespace zelvor::testing
