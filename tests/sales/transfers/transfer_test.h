#pragma once

#include <string>

#include "support/program/program_test.h"

namespace zelvor::testing {

// Two warehouse transfers from the central warehouse to Rosario, each with the voucher that takes its goods out
// just before it: two lots of ADH-25, of 2 and 3, and 4 TOR-10.
class TransferTest : public ProgramTest {
 protected:
  TransferTest();

  // A further transfer of one line, in that state and to that warehouse; answers its id.
  int add_transfer(int state, const std::string& to, const std::string& product, int quantity);
  // Opens the browse, tags the listed transfer of that id and opens the selection of its items.
  void select_items(const std::string& browse, int id_trans);
  void scan(const std::string& code, int times = 1);

  static constexpr int transfer = 1001;
};

}  // namespace zelvor::testing
