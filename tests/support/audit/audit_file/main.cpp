// zelvor-audit FILE: the audit of the books of a company's database, such as a copy of the one that the program uses.
// Prints what is wrong, one rule a line, and ends with 1 when anything is.

#include <iostream>

#include "db/firebird/firebird.h"
#include "support/audit/audit.h"

int main(int argc, char** argv) {
  using namespace zelvor;
  if (argc != 2) {
    std::cerr << "Usage: zelvor-audit FILE\n";
    return 2;
  }
  const std::string file = argv[1];
  db::Sql sql([&] { return db::firebird::connect({.database = file}); }, db::Dialect(db::Engine::firebird));
  const std::vector<std::string> findings = testing::audit_books(sql);
  for (const std::string& finding : findings) std::cout << finding << '\n';
  if (findings.empty()) std::cout << "The books are sound.\n";
  return findings.empty() ? 0 : 1;
}
