#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/database/test_database.h"

namespace zelvor::testing {

// Every row of the vouchers, of their tables and of their counters, by table.
using BookRows = std::map<std::string, Rows>;
BookRows all_books(TestDatabase& db);

// For a routine that opens no window. Makes each of its statements fail in turn, and checks that it throws and stores
// nothing until none does. Answers the texts of the failures, without the database's own words.
std::vector<std::string> fail_each_statement(TestDatabase& db, const std::function<void()>& action);

}  // namespace zelvor::testing
