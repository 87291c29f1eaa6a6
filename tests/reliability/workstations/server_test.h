#pragma once

#include <list>
#include <string>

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

  void wait_for_workstations() {
    for (ChildProcess& workstation : workstations) EXPECT_EQ(workstation.wait(), 0) << workstation.output();
  }

  std::list<ChildProcess> workstations;
};

}  // namespace zelvor::testing
