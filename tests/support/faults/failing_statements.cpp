/*
 * Runs an action again and again, with the failure moved one statement further each time, until a
 * run gets through without meeting it. Each failed run must leave the tables read by all_books as
 * they were before the first.
 */
#include "support/faults/failing_statements.h"

#include <gtest/gtest.h>

#include "runtime/text.h"
#include "support/audit/audit.h"

namespace zelvor::testing {

BookRows all_books(TestDatabase& db) {
  BookRows books;
  const auto read = [&](const std::string& table) {
    books[table] = db.rows("select * from " + table + " order by 1, 2");
  };
  for (const char* table : {"cbtes", "cbtes_tipos", "cbtes_lotes", "contratos", "contratos_prod"}) read(table);
  for (const char* table : voucher_tables) read(table);
  return books;
}

std::vector<std::string> fail_each_statement(TestDatabase& db, const std::function<void()>& action) {
  const BookRows before = all_books(db);
  std::vector<std::string> texts;
  for (int statement = 1;; ++statement) {
    db.fail_statement(statement);
    try {
      action();
      EXPECT_FALSE(db.stop_failing()) << "The failure of statement " << statement << " went unnoticed";
      return texts;
    } catch (const Error& error) {
      // With no injected failure behind it, the error is the action's own and goes on to the
      // caller.
      if (!db.stop_failing()) throw;
      const std::string text = split(error.what(), '|').front();
      // Compares neighbours only: failures A, A, B, A answer A, B, A.
      if (texts.empty() || texts.back() != text) texts.push_back(text);
      EXPECT_EQ(all_books(db), before) << "After statement " << statement;
    }
  }
}

}  // namespace zelvor::testing
