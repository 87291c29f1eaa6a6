#include "support/program/program_test.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "runtime/date.h"
#include "runtime/os.h"

namespace zelvor::testing {
namespace {

// Every row of every table, sorted, table by table, leaving out what differs from one run to the next by nature: the
// clock's columns, the workstation's name and the audit trail's key. With ZELVOR_ROW_DUMP naming a folder, each test
// leaves its rows there, so that two builds that ran the same tests can be compared row by row.
void dump_rows(TestDatabase& db, const std::string& folder) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::ofstream out(folder + "/" + test->test_suite_name() + "." + test->name() + ".rows");
  const Rows tables = db.rows(
      "select trim(rdb$relation_name) from rdb$relations where rdb$system_flag = 0 and rdb$view_blr is null order by "
      "1");
  for (const auto& table : tables) {
    const Rows columns = db.rows(
        "select trim(r.rdb$field_name) from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = "
        "r.rdb$field_source"
        " where r.rdb$relation_name = ? and f.rdb$field_type not in (13, 35, 261)"
        " and lower(r.rdb$field_name) not in ('maquina', 'pc', 'terminal', 'equipo', 'nombre_pc', 'host')"
        // The audit trail's key is the moment and a random tail.
        " and not (r.rdb$relation_name = 'SEG_AUDITORIA' and r.rdb$field_name = 'CLAVE')"
        " order by r.rdb$field_position",
        table[0]);
    std::string list;
    for (const auto& column : columns) list += (list.empty() ? "\"" : ", \"") + column[0] + "\"";
    if (list.empty()) continue;
    Rows rows = db.rows("select " + list + " from \"" + table[0] + "\"");
    std::ranges::sort(rows);
    out << "== " << table[0] << " (" << rows.size() << ")\n";
    for (const auto& row : rows) {
      std::string line;
      for (const auto& value : row) line += value + " | ";
      out << line << "\n";
    }
  }
}

}  // namespace

// The test's thread as a procedure thread. Nobody could answer a window on it, so opening one fails the test.
struct ProgramTest::OwnThread : ui::Screen {
  OwnThread(suite::Application& application, TestScreen& shared)
      : shared_screen(shared), session(*this, 0, mailbox), context(application, session) {}

  void send(int, ui::Output output) override {
    if (const auto* shown = std::get_if<ui::output::Show>(&output)) {
      std::string texts;
      for (const ui::ControlState& control : shown->window.controls) texts += " " + control.look.label;
      ADD_FAILURE() << "A routine called through context() opened \"" << shown->window.title << "\":" << texts;
      mailbox->push({0, ui::input::Quit{}});
    } else if (auto* print = std::get_if<ui::output::Print>(&output)) {
      mailbox->push({0, ui::input::Reply{.text = shared_screen.print(std::move(print->job))}});
    }
  }

  TestScreen& shared_screen;
  std::shared_ptr<ui::Mailbox> mailbox = std::make_shared<ui::Mailbox>();
  ui::Session session;
  suite::Context context;
};

ProgramTest::ProgramTest(Contents contents) : db(contents) {
  os::set_desktop_opener([](const std::string&) {});
  user.screen.on_idle = [] {
    EXPECT_FALSE(TestDatabase::thread_is_in_transaction()) << "A transaction is open while the user is asked";
  };
}

ProgramTest::~ProgramTest() {
  if (user.has_message()) ADD_FAILURE() << "Unanswered message: " << user.answer();
  restart();
  if (const char* folder = std::getenv("ZELVOR_ROW_DUMP")) dump_rows(db, folder);
  set_clock(std::nullopt);
  os::set_desktop_opener({});
}

void ProgramTest::start(std::function<void(suite::Context&)> procedure) {
  application().start([this, procedure = std::move(procedure)](suite::Context& context) {
    procedure(context);
    response_ = context.response;
  });
  user.screen.wait_until_idle();
}

void ProgramTest::open(const std::string& name, const Values& arguments) {
  start([=](suite::Context& context) { context.call(name, arguments); });
}

suite::Context& ProgramTest::context() {
  if (!own_thread_) own_thread_ = std::make_unique<OwnThread>(application(), user.screen);
  return own_thread_->context;
}

suite::Application& ProgramTest::application() {
  if (application_) return *application_;
  const auto setting = [this](std::string_view section, std::string_view key) {
    const auto found = settings.find(std::string(section) + "." + std::string(key));
    return found == settings.end() ? std::string() : found->second;
  };
  application_ = std::make_unique<suite::Application>(
      suite::Workstation{.connector = db.connector(), .user = user_number_, .folder = folder(), .setting = setting},
      catalogue, user.screen);
  application_->glo.id_empresa.set(1);
  application_->glo.id_sucursal.set(1);
  return *application_;
}

void ProgramTest::restart(int as_user) {
  own_thread_.reset();
  application_.reset();
  user_number_ = as_user;
}

std::string ProgramTest::folder() const { return db.path().substr(0, db.path().rfind('/')); }

}  // namespace zelvor::testing
