#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "db/sql.h"
#include "support/random_user/dice.h"

namespace zelvor::testing {

// What a random user types. No text starts with a slash or holds "..", so one that is taken for a path stays below
// the working folder.
class Vocabulary {
 public:
  Vocabulary(db::Sql& company, Dice& dice) : company_(company), dice_(dice) {}

  // What a clerk might type into the field or list column of that name. "?CBT:ID_CLIENTE" gets a value that some
  // column id_cliente of the company holds, so a new window needs nothing here.
  std::string plausible(std::string_view field);
  std::string hostile();
  // A few lines of separated values.
  std::string file_contents();

 private:
  const std::vector<std::string>& stored_in(const std::string& column);
  std::string date();
  std::string number();

  db::Sql& company_;
  Dice& dice_;
  std::map<std::string, std::vector<std::string>> stored_;
};

}  // namespace zelvor::testing
