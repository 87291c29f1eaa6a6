#include "host/company.h"

#include <gmock/gmock.h>

#include "runtime/os.h"
#include "support/database/test_database.h"
#include "support/display/desktop_test.h"

namespace zelvor::testing {
namespace {

constexpr std::string_view section = "Facturas";
constexpr std::string_view tab = "UltimaSeleccionTabHoja?CurrentTab";

// What the windows remember is the company's: another company, or one made anew in the place of the last, opens its
// windows as they were left in it, and nothing of the others.
class WindowsOfACompany : public DesktopTest {
 protected:
  std::string folder_path() const { return folder.path().toStdString(); }

  // Opens the company, reads the tab that the invoices remember and leaves them on another.
  std::string use(const host::Company& company, std::string_view leave_on) {
    const auto application = company.open({}, *desktop, folder_path());
    std::string remembered = application->ini.fetch(section, tab);
    application->ini.update(section, tab, leave_on);
    return remembered;
  }

  host::Company company_of(const std::string& database) const {
    return host::Company(host::Settings("", {{host::setting::database, database}}));
  }
};

TEST_F(WindowsOfACompany, EachCompanyRemembersItsOwnAndTakesOverTheFileThatAllShared) {
  const TestDatabase first;
  const TestDatabase second;
  os::write_file(folder_path() + "/Ventanas.cfg", "[Facturas]\nUltimaSeleccionTabHoja?CurrentTab=5\n");

  const struct {
    const TestDatabase& database;
    const char* leave_on;
    const char* remembered;
  } cases[] = {
      {first, "3", "5"},
      {second, "2", "5"},
      {first, "4", "3"},
      {second, "1", "2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(use(company_of(c.database.path()), c.leave_on), c.remembered) << c.database.path() << " " << c.leave_on;
  }
  EXPECT_EQ(IniFile(folder_path() + "/Ventanas.cfg").fetch(section, tab), "5");
}

TEST_F(WindowsOfACompany, TheDemonstrationCompanyMadeAnewRemembersNothing) {
  qputenv("XDG_DATA_HOME", folder.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
  os::write_file(folder_path() + "/Ventanas.cfg", "[Facturas]\nUltimaSeleccionTabHoja?CurrentTab=5\n");
  const std::string database = os::data_folder() + "/demostracion.fdb";

  EXPECT_EQ(use(host::Company(host::Settings("", {})), "3"), "");
  EXPECT_EQ(use(host::Company(host::Settings("", {})), "2"), "3");
  os::remove_file(database);
  EXPECT_EQ(use(host::Company(host::Settings("", {})), "4"), "");
  EXPECT_TRUE(os::file_exists(database));
  qunsetenv("XDG_DATA_HOME");
  qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace zelvor::testing
