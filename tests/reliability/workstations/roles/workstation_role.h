#pragma once

#include <chrono>
#include <thread>

#include "runtime/os.h"
#include "runtime/value.h"
#include "support/invoicing/invoicing_test.h"

namespace zelvor::testing {

// A workstation in a process of its own, on the server that its environment names.
class WorkstationRole : public InvoicingTest {
 protected:
  WorkstationRole() {
    db.move_to({os::environment("SERVER"), os::environment("DATABASE"), os::environment("DATABASE_USER"),
                os::environment("PASSWORD")});
    // The others are still writing.
    audited = false;
  }

  // Until the instant of START_AT, at which all the workstations begin.
  static void wait_for_the_start() {
    const auto start_at =
        std::chrono::system_clock::time_point(std::chrono::milliseconds(std::stoll(os::environment("START_AT"))));
    std::this_thread::sleep_until(start_at);
  }

  const int number = Value(os::environment("WORKSTATION")).integer();
};

}  // namespace zelvor::testing
