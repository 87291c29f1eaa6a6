// The program itself, run as a user runs it.

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "db/firebird/firebird.h"
#include "runtime/os.h"
#include "support/database/test_database.h"
#include "support/display/x_display.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

// Runs the built program as a separate process in a temporary home of its own. The tests see only
// what a user would: exit code, output, files and windows.
class Program : public ::testing::Test {
 protected:
  struct Outcome {
    int code;
    std::string output;
    std::string errors;
  };

  void start(QProcess& process, const QStringList& arguments, const QString& display = {}) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these the program cannot pick another display or platform than the one given below,
    // nor take a password from the tester's own environment.
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ZELVOR_DB_PASSWORD"}) environment.remove(name);
    // Settings and data both land in the temporary home, so a run neither reads nor changes the
    // tester's files.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
      environment.insert(name, home.path());
    // An empty value means no screen, even when the tests themselves run on a desktop.
    environment.insert("DISPLAY", display);
    process.setProcessEnvironment(environment);
    // Relative names in the arguments, such as falta.ini, are looked up in the temporary home.
    process.setWorkingDirectory(home.path());
    process.start(PROGRAM, arguments);
  }

  static Outcome finish(QProcess& process) {
    // waitForFinished returns false for a process that has already ended, so the state is asked
    // first. The wait is limited to a minute.
    EXPECT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(60'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
  }

  // With no screen.
  Outcome run(const QStringList& arguments) const {
    QProcess process;
    start(process, arguments);
    return finish(process);
  }

  std::string path(const QString& name) const { return home.filePath(name).toStdString(); }

  QTemporaryDir home;
};

TEST_F(Program, HelpAndListNeedNoScreenAndNoDatabase) {
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_THAT(help.output, HasSubstr("--open NOMBRE"));

  const Outcome list = run({"--list", "--database", "/no/existe.fdb"});
  EXPECT_EQ(list.code, 0);
  EXPECT_THAT(split(list.output, '\n'), ::testing::IsSupersetOf({"ZELVOR:INIT", "ZELVOR:KILL"}));
  // The temporary home is also the folder for settings and data, so finding it empty shows that
  // neither run created anything.
  EXPECT_TRUE(QDir(home.path()).isEmpty());
}

// Each case is run without a screen and must fail with its own message. The last one has a good
// database and gets as far as the screen, which shows that the earlier ones stopped for the reason
// they name.
TEST_F(Program, EveryFailureToStartGivesOneMessageAndHarmsNothing) {
  const TestDatabase db;
  const QString company = QString::fromStdString(db.path());
  const std::string garbage(20'000, 'x');
  os::write_file(path("dañada.fdb"), garbage);
  db::firebird::create_database({.database = path("vacía.fdb")});
  // The second line has no equals sign, and the message is expected to name that line.
  os::write_file(path("rota.ini"), "[DB]\nDatabase /datos/empresa.fdb\n");
  // Branch 99 does not exist. One case expects the message to blame this file; another overrides
  // it with --branch 2 and must get past it to the unknown unit.
  os::write_file(path("puesto.ini"), "[DB]\r\nDatabase = " + db.path() + "\r\n[Puesto]\r\nSucursal=99\r\n");

  const std::pair<QStringList, std::string> cases[] = {
      {{"--password=secreta"}, "No se reconoce la opción --password."},
      {{"--user"}, "Falta el valor de la opción --user"},
      {{"--open", "NO:EXISTE"}, "no tiene el procedimiento NO:EXISTE"},
      {{"--settings", "falta.ini"}, "No existe el archivo de configuración falta.ini"},
      {{"--settings", "."}, "No se puede leer"},
      {{"--settings", "rota.ini"}, "línea 2"},
      {{"--settings", "puesto.ini"},
       "no existe la sucursal 99. Corrija [Puesto] Sucursal en puesto.ini, o use la opción --branch."},
      {{"--settings", "puesto.ini", "--branch", "2", "--unit", "ZZZ"}, "no existe la unidad de negocio ZZZ"},
      {{"--database", company, "--user", "ana"}, "\"ana\" no es un número entero"},
      {{"--database", company, "--user", "77"}, "no existe el usuario 77. Corrija la opción --user."},
      {{"--database", "falta.fdb"}, "falta.fdb"},
      {{"--database", "dañada.fdb"}, "dañada"},
      {{"--database", "vacía.fdb"}, "no contiene una empresa de Zelvor"},
      {{"--server", "localhost"},
       "Falta el nombre de la base de datos del servidor localhost. El archivo de configuración " +
           path("zelvor/zelvor.ini") +
           " no existe: créelo con la sección [DB] y en ella una línea Database=…, o use la opción --database."},
      {{"--server", "127.0.0.1/1", "--database", "empresa"}, "servidor"},
      {{"--database", company}, "No se puede abrir la pantalla"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const Outcome outcome = run(arguments);
    EXPECT_NE(outcome.code, 0);
    EXPECT_THAT(outcome.errors, AllOf(::testing::StartsWith("zelvor: "), HasSubstr(message)));
  }
  // The files are checked after all the cases: the damaged one is unchanged byte for byte, the
  // absent one was not created, and no failure fell back to making a demonstration company.
  EXPECT_EQ(os::read_file(path("dañada.fdb")), garbage);
  EXPECT_FALSE(os::file_exists(path("falta.fdb")));
  EXPECT_FALSE(os::file_exists(path("zelvor/demostracion.fdb")));
}

TEST_F(Program, ASettingsFileThatOthersCanReadIsNamedWhenItHoldsThePassword) {
  const TestDatabase db;
  // QTemporaryDir makes a folder that only its owner can enter. Others need the execute permission
  // on it to reach the files inside, or no warning would be due in any case.
  QFile::setPermissions(home.path(),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
  const struct {
    const char* name;
    std::string contents;
    QFileDevice::Permissions permissions;
    bool warned;
  } cases[] = {
      {"abierto.ini", "[DB]\nPass=secreta\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther, true},
      {"grupo.ini", "[DB]\nPass=secreta\n", QFile::ReadOwner | QFile::ReadGroup, true},
      {"propio.ini", "[DB]\nPass=secreta\n", QFile::ReadOwner | QFile::WriteOwner, false},
      {"sin-clave.ini", "[DB]\nUser=ANA\n", QFile::ReadOwner | QFile::ReadOther, false},
      {"cerrada/abierto.ini", "[DB]\nPass=secreta\n", QFile::ReadOwner | QFile::ReadOther, false},
  };
  os::create_directory(path("cerrada"));
  for (const auto& it : cases) {
    SCOPED_TRACE(it.name);
    // The database line is appended to the [DB] section that each of the contents opens.
    os::write_file(path(it.name), it.contents + "Database=" + db.path() + "\n");
    // Set after writing, since two of the cases take the write permission away from the owner too.
    QFile::setPermissions(home.filePath(it.name), it.permissions);
    const Outcome outcome = run({"--settings", home.filePath(it.name)});
    const std::string warning = "pueden leer el archivo de configuración " + path(it.name);
    // Compared in both directions, so a warning that is not due fails as well. The exit code is
    // left out, because without a screen the run fails anyway.
    EXPECT_EQ(outcome.errors.find(warning) != std::string::npos, it.warned) << outcome.errors;
  }
}

TEST_F(Program, AStopSignalEndsItWhileItOpensTheCompanyOrSaysWhyItCannot) {
  const TestDatabase db;
  const XDisplay display;
  // A server that takes the connection and never answers.
  const int silent = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 lets the system choose a free port, which getsockname reads back below for the --server
  // option.
  sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
  // The system completes connections to a listening socket even though accept is never called, so
  // the program connects and then waits for an answer.
  ASSERT_EQ(listen(silent, 8), 0);
  getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size);
  const QString server = QString("127.0.0.1/%1").arg(ntohs(address.sin_port));

  const std::pair<QStringList, const char*> cases[] = {
      {{"--server", server, "--database", "empresa"}, "^Brunsol"},
      {{"--database", QString::fromStdString(db.path()), "--user", "77"}, "^Zelvor$"},
  };
  for (const auto& [arguments, window] : cases) {
    for (const int stop : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(arguments.join(' ').toStdString() + " " + std::to_string(stop));
      QProcess program;
      start(program, arguments, display.name());
      // The signal is sent only once the expected window is visible. Sent earlier, it would end
      // the program before the stage under test.
      ASSERT_TRUE(eventually([&] {
        return !display.xdotool({"search", "--onlyvisible", "--name", window}).isEmpty();
      }));
      kill(static_cast<pid_t>(program.processId()), stop);
      EXPECT_TRUE(program.waitForFinished(10'000));
      // QProcess reports a process ended by a signal as CrashExit, so this asks that the signal
      // itself ends the program, not an ordinary exit.
      EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    }
  }
  close(silent);
}

TEST_F(Program, TwoThatStartAtOnceShareOneNewDemonstrationCompany) {
  const XDisplay display;
  QProcess programs[2];
  // Both are started without waiting in between and share one empty home, so each finds no company
  // there.
  for (QProcess& program : programs) start(program, {}, display.name());

  QStringList windows;
  if (!eventually([&] {
        windows = display.xdotool({"search", "--onlyvisible", "--name", "^Zelvor - "}).split('\n');
        return windows.size() == 2;
      })) {
    // What the two show instead, and what they said.
    const QString shown = display.xdotool({"search", "--onlyvisible", "--name", ".", "getwindowname", "%@"});
    // Each program is stopped before its errors are read, so the text is complete.
    for (QProcess& program : programs) {
      program.kill();
      program.waitForFinished();
      ADD_FAILURE() << program.readAllStandardError().toStdString();
    }
    FAIL() << "Windows shown: " << shown.toStdString();
  }
  // The window is activated first, and --sync waits for that, because the key goes to whichever
  // window has the focus.
  for (const QString& window : windows) display.xdotool({"windowactivate", "--sync", window, "key", "ctrl+q"});
  for (QProcess& program : programs) {
    const Outcome outcome = finish(program);
    EXPECT_EQ(outcome.code, 0) << outcome.errors;
  }
  // The pattern also matches other names that begin alike, so a second copy or a leftover beside
  // the company fails the test.
  EXPECT_EQ(QDir(home.filePath("zelvor")).entryList({"demostracion*"}), QStringList{"demostracion.fdb"});
  // Its user's alone, as the other files of the folder are.
  struct stat company {};
  ASSERT_EQ(stat(path("zelvor/demostracion.fdb").c_str(), &company), 0);
  // The mask drops the file type bits from the mode. 0600 is read and write for the owner only;
  // 0644 would fail.
  EXPECT_EQ(company.st_mode & ACCESSPERMS, 0600u);
}

}  // namespace
}  // namespace zelvor::testing
