// template_maker empty|base|demonstration FILE

#include <filesystem>
#include <iostream>

#include "db/firebird/firebird.h"
#include "suite/setup/company.h"

using namespace zelvor;

namespace {

// The connection object is local, so it is gone before main renames the file.
void create(const db::firebird::Address& address, suite::Contents contents) {
  db::firebird::create_database(address, {.forced_writes = false});
  db::Sql sql([&] { return db::firebird::connect(address); }, db::Dialect(db::Engine::firebird));
  suite::create_company(sql, contents);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string_view name = argv[1];
  // Built under another name and renamed when complete, so a failed run leaves no partial template
  // under FILE.
  const std::string unfinished = std::string(argv[2]) + ".new";
  try {
    // Clears what a failed run may have left; a missing file is no error.
    std::filesystem::remove(unfinished);
    using enum suite::Contents;
    // Any name but "empty" and "base" makes the demonstration company.
    create({.database = unfinished}, name == "empty" ? empty : name == "base" ? base : demonstration);
    std::filesystem::rename(unfinished, argv[2]);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
