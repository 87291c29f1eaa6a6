// A random user goes through every procedure of the menus. The environment may set:
//
//   ZELVOR_SEED     the one seed to run, in place of the fixed ones
//   ZELVOR_ACTIONS  how many actions each procedure gets
//   ZELVOR_ONLY     a part of the names of the procedures to open, such as FACTURAS
//   ZELVOR_ECHO     to print every action
//   ZELVOR_TITLES   a file to which the titles of the windows reached are added

#include "support/random_user/random_user.h"

#include <cstdlib>
#include <iostream>

#include "confinement.h"
#include "runtime/concat.h"
#include "runtime/os.h"
#include "suite/data/tags.h"
#include "support/audit/audit.h"
#include "support/program/program_test.h"

// A report of the sanitizers ends in an abort, which prints the journal.
extern "C" const char* __asan_default_options() { return "abort_on_error=1"; }
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }

namespace zelvor::testing {
namespace {

const Date working_day(2025, 6, 18);
constexpr int most_threads = 3;
// Connecting takes as long as this many actions, and a small window would be opened over and over.
constexpr int actions_per_opening = 25;
constexpr int tries_to_leave = 500;

int from_environment(const std::string& name, int otherwise) {
  const std::string value = os::environment(name);
  return value.empty() ? otherwise : std::stoi(value);
}

std::vector<int> seeds() {
  const int chosen = from_environment("ZELVOR_SEED", 0);
  return chosen != 0 ? std::vector{chosen} : std::vector{1, 2, 3};
}

// In no menu, and too important to be reached only by chance from their browses.
constexpr std::string_view invoice_form = "FACTURAS:FICHA";
constexpr std::string_view order_form = "PEDIDOS:FICHA";
// In no menu until the orders browse opens them: on the latest order of a customer, as the browse would.
constexpr std::string_view order_follow_up = "PEDIDOS:ACTUALIZAR:FICHA";
constexpr std::string_view order_picker = "CBTES:SELECCIONAR:PEDIDOS";
// With that order tagged, as the fulfilment browse leaves it.
constexpr std::string_view order_items = "PEDIDOS:SELECCIONAR:ITEMS";
constexpr int customer_with_orders = 2;
// In no menu until the customer's account opens them, on that customer and on one of the rows of the account.
constexpr std::string_view cheques_query = "CHEQUES_CLI:CONSULTAR";
constexpr std::string_view entry_observation = "Clientes_CtaCte:CambiarObs";

bool is_opened_by_name(std::string_view name) {
  return name == invoice_form || name == order_form || name == order_follow_up || name == order_picker ||
         name == order_items || name == cheques_query || name == entry_observation;
}

class RandomUserTest : public ProgramTest, public ::testing::WithParamInterface<int> {
 protected:
  RandomUserTest() : ProgramTest(Contents::demonstration) {
    zelvor_exports(catalogue);
    settings = {{"AFIP.Cliente", AFIP_SIMULATOR}, {"DB.Database", db.path()}};
    move_company_to_working_day();
    choose_circumstances();
  }

  // The threads end here, while they are still confined, whatever they have open.
  ~RandomUserTest() override {
    restart();
    if (HasFailure()) journal_.print();
  }

  std::vector<const suite::Procedure*> shuffled_menu() {
    std::vector<const suite::Procedure*> menu;
    for (const suite::Procedure& procedure : catalogue.procedures()) {
      if (procedure.menu.area.empty() && !is_opened_by_name(procedure.name)) continue;
      if (procedure.name.find(only_) == std::string::npos) continue;
      menu.insert(menu.begin() + dice_.below(static_cast<int>(menu.size()) + 1), &procedure);
    }
    return menu;
  }

  // Opens it again whenever it ends, and now and then has others open beside it.
  void work_in(const suite::Procedure& procedure) {
    random_user_.hostility = dice_.one_of({0, 5, 15, 50});
    random_user_.haste = dice_.one_of({20, 60, 90});
    user.screen.fail_printing(dice_.percent(10) ? "La impresora no tiene papel." : "");
    for (int action = 0; action < actions_ && !HasFailure(); ++action) {
      const auto threads = std::ssize(user.screen.usable_windows());
      if (!is_waiting()) {
        action += actions_per_opening;
        step([&] { open_from_menu(procedure); });
      } else if (!user.screen.question() && threads < most_threads && dice_.below(150) == 0) {
        step([&] { open_from_menu(dice_.percent(50) ? procedure : *shuffled_menu().front()); });
      } else {
        step([&] { random_user_.act(); });
      }
    }
  }

  void close_everything() {
    for (int tries = 0; is_waiting() && !HasFailure(); ++tries) {
      ASSERT_LT(tries, tries_to_leave) << '"' << user.title() << "\" cannot be left";
      step([&] { random_user_.try_to_leave(); });
    }
  }

  void report_reach() {
    std::cout << "Reached " << random_user_.titles_reached().size() << " windows; vouchers made:";
    for (const Texts& made :
         db.rows("select id_tipo_cbte, count(*) from cbtes where id_trans > ? group by 1", last_id_)) {
      std::cout << ' ' << made[1] << ' ' << made[0];
    }
    std::cout << std::endl;
    const std::string path = os::environment("ZELVOR_TITLES");
    if (path.empty()) return;
    for (const std::string& title : random_user_.titles_reached()) os::append_to_file(path, title + "\n");
  }

 private:
  // The demonstration company ends on the day of its build, and a seed must mean the same on any day. The kept sums of
  // the accounts follow the rows they sum.
  void move_company_to_working_day() {
    const int days = working_day - db.sql.value<Date>("select max(fecha) from cbtes");
    for (const auto& table :
         db.rows("select trim(r.rdb$relation_name), list(trim(r.rdb$field_name) || ' = ' || trim(r.rdb$field_name) || "
                 "' + #')"
                 " from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = r.rdb$field_source"
                 " where r.rdb$system_flag = 0 and f.rdb$field_type in (12, 35) and f.rdb$computed_blr is null"
                 " and r.rdb$relation_name not starting with 'CTACTE_SUMAS'"
                 " and r.rdb$relation_name not starting with 'CTACTE_RESUMEN' group by 1")) {
      db.execute(concat("update ", table[0], " set ", replace_all(table[1], "#", concat("(", days, ")"))));
    }
    set_clock(Timestamp{working_day, Time(10, 30)});
  }

  void choose_circumstances() {
    const int user_number = dice_.one_of({1, 1, 1, 2, 3});
    restart(user_number);
    const Rows switches = db.rows(
        "select idparametro, 1 - valor_integer from xparametros where tipo = 'INTEGER' and valor_integer in (0, 1)"
        " order by 1");
    std::cout << "User " << user_number;
    for (int count = dice_.below(16); count > 0; --count) {
      const Texts change = dice_.one_of(switches);
      db.set_parameter(change[0], std::stoi(change[1]));
      std::cout << ", " << change[0] << " = " << change[1];
    }
    std::cout << std::endl;
    open("ZELVOR:INIT");
  }

  void open_from_menu(const suite::Procedure& procedure) {
    journal_.add("open " + procedure.name);
    const int order = db.sql.value<int>(
        "select max(id_trans) from cbtes c join cbtes_tipos t using (id_tipo_cbte)"
        " where t.compromete_pedido = 1 and c.id_cliente = ?",
        customer_with_orders);
    const int entry =
        db.sql.value<int>("select max(id_trans) from clientes_ctacte where id_cliente = ?", customer_with_orders);
    const int instalment = db.sql.value<int>("select min(nro_cuota) from clientes_ctacte where id_trans = ?", entry);
    start([&procedure, order, entry, instalment](suite::Context& context) {
      context.request = procedure.menu.request;
      Values arguments;
      if (procedure.name == invoice_form || procedure.name == order_form) {
        context.request = suite::InsertRecord;
      } else if (procedure.name == order_follow_up) {
        context.request = suite::ChangeRecord;
        context.handover.id_trans = order;
      } else if (procedure.name == order_picker) {
        context.request = suite::SelectRecord;
        arguments = {customer_with_orders};
      } else if (procedure.name == order_items) {
        suite::tagged_vouchers(context).tag(order);
      } else if (procedure.name == cheques_query) {
        arguments = {customer_with_orders};
      } else if (procedure.name == entry_observation) {
        arguments = {entry, instalment};
      }
      procedure.run(context, arguments);
    });
    user.screen.wait_until_at_rest();
  }

  bool is_waiting() const { return user.screen.question() || !user.screen.usable_windows().empty(); }

  // A statement that fails has failed the test by itself.
  void step(const std::function<void()>& action) {
    try {
      action();
    } catch (const std::exception& error) {
      // A thread that hangs cannot be ended.
      std::cerr << error.what() << std::endl;
      std::abort();
    }
    EXPECT_EQ(random_user_.fault_on_screen(), "");
  }

  const std::string only_ = os::environment("ZELVOR_ONLY");
  const int actions_ = from_environment("ZELVOR_ACTIONS", 100);
  const int last_id_ = db.sql.value<int>("select max(id_trans) from cbtes");
  Confinement confinement_{folder()};
  Dice dice_{static_cast<unsigned>(GetParam())};
  Journal journal_{
      concat("To replay: ZELVOR_SEED=", GetParam(), " ZELVOR_ACTIONS=", actions_,
             only_.empty() ? "" : " ZELVOR_ONLY=", only_, " ", os::program_folder(), "/reliability_random_user_test"),
      !os::environment("ZELVOR_ECHO").empty()};
  RandomUser random_user_{user.screen, db.sql, dice_, journal_, folder()};
};

TEST_P(RandomUserTest, BreaksNothing) {
  const std::vector<const suite::Procedure*> menu = shuffled_menu();
  ASSERT_FALSE(menu.empty());
  for (const suite::Procedure* procedure : menu) {
    work_in(*procedure);
    close_everything();
    EXPECT_EQ(audit_books(db.sql), Texts{}) << "after " << procedure->name;
    if (HasFailure()) break;
  }
  report_reach();
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomUserTest, ::testing::ValuesIn(seeds()), ::testing::PrintToStringParamName());

}  // namespace
}  // namespace zelvor::testing
