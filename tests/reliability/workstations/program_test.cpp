// The program itself as a workstation of a server.

#include <gmock/gmock.h>

#include <thread>

#include "runtime/os.h"
#include "server_test.h"

namespace zelvor::testing {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the program as a child process and judges it from outside: by its output and exit code when
// the login is refused, and by the server's own monitoring tables when it gets in.
class ProgramOnServer : public ServerTest {
 protected:
  // Each call overwrites the same settings file, so an earlier process must be done with it first;
  // the test waits for the refused one to exit.
  ChildProcess& open_invoices(const std::string& password) {
    const db::firebird::Address& address = server.address();
    const std::string file = folder() + "/zelvor.ini";
    os::write_file(file, concat("[DB]\nServer=", address.server, "\nDatabase=", address.database,
                                "\nUser=", address.user, "\nPass=", password, "\n[Puesto]\nUsuario=1\n"));
    // Qt's offscreen platform needs no display, and user data goes to the test's folder.
    return workstations.emplace_back(Texts{"QT_QPA_PLATFORM=offscreen",
                                           "ZELVOR_DB_PASSWORD=", "XDG_DATA_HOME=" + folder(), PROGRAM, "--settings",
                                           file, "--open", "FACTURAS"});
  }

  bool has_read_vouchers() {
    // The server's account of its clients stands still during a transaction.
    const db::Transaction fresh(db.sql);
    // This query's own text holds comprobante_nro too, so the process name is what keeps the
    // test's connection from matching.
    return db.sql
        .row(
            "select 1 from mon$attachments a join mon$statements s on s.mon$attachment_id = a.mon$attachment_id"
            " where a.mon$remote_process like '%/zelvor' and s.mon$sql_text containing 'comprobante_nro'")
        .has_value();
  }
};

TEST_F(ProgramOnServer, ConnectsAsItsSettingsSayAndExplainsAWrongPassword) {
  ChildProcess& refused = open_invoices("equivocada");
  refused.wait_for_output("zelvor: ");
  EXPECT_EQ(refused.wait(), 1);
  EXPECT_THAT(refused.output(),
              AllOf(HasSubstr("no aceptó el usuario \"ZELVOR\" o su contraseña"), Not(HasSubstr("equivocada"))));

  ChildProcess& program = open_invoices(server.address().password);
  // Gives up after some 100 seconds, 2000 polls of 50 ms, or at once if the program ends.
  for (int polls = 0; !has_read_vouchers(); ++polls) {
    ASSERT_FALSE(program.has_ended() || polls > 2000) << program.output();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace
}  // namespace zelvor::testing
