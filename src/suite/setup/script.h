#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "db/sql.h"

namespace zelvor::suite {

// A file of SQL statements, as Firebird's isql reads them.
struct Script {
  // Its path below database/, as "tables/20_customers.sql".
  std::string_view name;
  std::string_view text;
};

// Every script of database/, in the order of their names.
std::span<const Script> embedded_scripts();

// A script's statements, without their terminators or the comments between them. SET TERM is obeyed and left out.
std::vector<std::string_view> split_statements(std::string_view text);

// Commits each statement as it runs. A failure names the script and the line.
void run_script(db::Sql& sql, const Script& script);

}  // namespace zelvor::suite
