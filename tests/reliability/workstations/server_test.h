#pragma once

#include <chrono>
#include <functional>
#include <list>
#include <string>
#include <utility>

#include "runtime/concat.h"
#include "support/invoicing/invoicing_test.h"
#include "support/server/firebird_server.h"

namespace zelvor::testing {

// A base of the fixture, so that the server outlives the fixture's connections and its closing audit.
struct WithServer {
  FirebirdServer server{TestDatabase().path()};
};

// A clerk whose company is on a real server, which other workstations may use too.
class ServerTest : protected WithServer, public InvoicingTest {
 protected:
  ServerTest() { db.move_to(server.address()); }

  // One of roles/roles.cpp, with a NAME=value of its own if it needs one. Workstations are numbered from 1.
  ChildProcess& start_workstation(const std::string& role, const std::string& variable = "UNUSED=") {
    const db::firebird::Address& address = server.address();
    return workstations.emplace_back(Texts{"SERVER=" + address.server, "DATABASE=" + address.database,
                                           "DATABASE_USER=" + address.user, "PASSWORD=" + address.password,
                                           concat("WORKSTATION=", workstations.size() + 1), variable,
                                           "TMPDIR=" + server.folder(), WORKSTATION, "--gtest_filter=Role." + role});
  }

  // That many workstations, each in its role, with those NAME=value each, to begin at one instant some seconds away, as
  // each role reads it; then waits for them. A role of another fixture than roles.cpp's is given as "Fixture.Role".
  void start_at_once(const std::function<std::string(int number)>& role_of, int workstations_count,
                     const std::function<Texts(int number)>& variables) {
    using namespace std::chrono_literals;
    const auto start_at = std::chrono::duration_cast<std::chrono::milliseconds>(
        (std::chrono::system_clock::now() + 5s).time_since_epoch());
    const db::firebird::Address& address = server.address();
    for (int number = 1; number <= workstations_count; ++number) {
      Texts environment{"SERVER=" + address.server,      "DATABASE=" + address.database,
                        "DATABASE_USER=" + address.user, "PASSWORD=" + address.password,
                        concat("WORKSTATION=", number),  concat("START_AT=", start_at.count()),
                        "TMPDIR=" + server.folder()};
      for (std::string& variable : variables(number)) environment.push_back(std::move(variable));
      environment.push_back(WORKSTATION);
      const std::string role = role_of(number);
      environment.push_back("--gtest_filter=" + (role.find('.') == std::string::npos ? "Role." + role : role));
      workstations.emplace_back(environment);
    }
    wait_for_workstations();
  }
  void start_at_once(const std::string& role, int workstations_count,
                     const std::function<Texts(int number)>& variables) {
    start_at_once([&](int) { return role; }, workstations_count, variables);
  }

  // The point of sale as the workstations use it: Facturas B to the final consumer, with a button for the motor.
  void set_up_the_counter() {
    db.set_parameter("CBTE_FACT_RAPIDA", "FAB");
    db.set_parameter("ID_Cliente_POS", 1);
    db.set_parameter("Zlv_Pos_Mult", 1);
    db.execute(
        "insert into xproduc_fact_rapida (id_campo, descripcion, id_producto, orden) values (1, 'Motor', 'MOT-05', 1)");
  }

  // Presses that button with the server killed as soon as a statement that begins so (in lower case) comes.
  void press_and_crash_at(std::string_view button, std::string_view doomed) {
    db.fail_when([&](std::string_view statement) {
      if (lower(statement).starts_with(doomed)) server.kill();
      return false;
    });
    user.press(button);
    db.stop_failing();
  }

  // Presses that button with the server killed just after a commit that it took, before its answer came.
  void press_and_crash_after_commit(std::string_view button) {
    db.lose_answer_of_commit();
    db.fail_when([this, committed = false](std::string_view statement) mutable {
      if (std::exchange(committed, statement == "commit")) server.kill();
      return false;
    });
    user.press(button);
    db.stop_failing();
  }

  // After a kill: the server again, and the test's own connection anew.
  void bring_server_back() {
    server.start();
    db.sql.disconnect();
  }

  void wait_for_workstations() {
    for (ChildProcess& workstation : workstations) EXPECT_EQ(workstation.wait(), 0) << workstation.output();
  }

  std::list<ChildProcess> workstations;
};

}  // namespace zelvor::testing
