#pragma once

#include <string>
#include <vector>

#include "db/sql.h"

namespace zelvor::testing {

// What is wrong with a company's books: one text for each rule that is broken, with the transactions that break it.
// After any scenario:
//
//   EXPECT_THAT(audit_books(db.sql), IsEmpty());
std::vector<std::string> audit_books(db::Sql& sql);

}  // namespace zelvor::testing
