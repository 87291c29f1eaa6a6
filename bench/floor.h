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
  explicit Floor(const Company& company);

  // Answers the time of the writes, in their own transaction.
  double write_copy();

 private:
  struct Write {
    std::string statement;
    Values values;
  };

  std::vector<Write> copy_of_newest();
  void add_origins(int id_trans, std::vector<Write>& writes);

  db::Sql sql_;
  std::vector<std::string> tables_;
  bool prepared_ = false;
};

}  // namespace zelvor::bench
