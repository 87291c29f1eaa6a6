#pragma once

#include <string>
#include <vector>

#include "company.h"
#include "runtime/value.h"

namespace zelvor::bench {

int newest_voucher(db::Sql& sql);

// Stores the newest voucher once more under the next id and number (and its payment values under theirs), with nothing
// but its inserts and the writes of its origins: their links to it, and their lines and headers written back as they
// stand.
class Floor {
 public:
  // With `collects`, the account instalments that the voucher's links reach are also written, as the voucher left
  // them, after they were put back as they stood before it (outside the time), so that their triggers write the kept
  // sums of the change that the save made.
  explicit Floor(const Company& company, bool collects = false);

  // Answers the time of the writes, in their own transaction. With `vouchers`, the newest so many, each in a
  // transaction of its own as a contract plan writes its notes; then also the plan's batch, with the first, and its
  // contract, on its own.
  double write_copy(int vouchers = 1);

 private:
  struct Write {
    std::string statement;
    Values values;
  };

  std::vector<std::vector<Write>> copy_of_newest(int vouchers);
  void add_origins(int id_trans, std::vector<Write>& writes);
  void add_collected(int id_trans, std::vector<Write>& writes);
  void add_plan(std::vector<std::vector<Write>>& units);

  db::Sql sql_;
  std::vector<std::string> tables_;
  bool collects_;
  bool prepared_ = false;
  int plans_ = 0;
};

}  // namespace zelvor::bench
