#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "db/firebird/message.h"

namespace zelvor::db::firebird {

// A prepared statement.
class Statement {
 public:
  Statement(const Session& session, const std::string& text);

  const std::vector<Slot>& parameters() const { return input_.slots(); }
  bool changes_schema() const { return type_ == isc_info_sql_stmt_ddl; }
  // An update, a delete or a locking select: one that may wait for the rows that it finds.
  bool waits_for_rows() const {
    return type_ == isc_info_sql_stmt_update || type_ == isc_info_sql_stmt_delete ||
           type_ == isc_info_sql_stmt_select_for_upd;
  }
  // A select that neither locks nor reads from a procedure, and has not been seen to write through a function.
  bool only_reads(Status& status);
  void note_that_it_writes() { only_reads_ = false; }

  Result run(const Session& session, std::span<const Value> values);

 private:
  Rows fetch_all(const Session& session);

  Ref<fb::IStatement> handle_;
  unsigned type_;
  bool returning_;
  Message input_;
  Message output_;
  std::optional<bool> only_reads_;
};

// The statements that a connection used last.
//
// Firebird gives a parameter the type of whatever stands beside it, and would round a rate to the places of the amount
// that it multiplies, or refuse a text for being longer than the column that it is compared with. A value that its
// parameter does not hold, or whose type the engine cannot guess, gets a statement that casts it to a type that does.
class StatementCache {
 public:
  std::shared_ptr<Statement> prepare(const Session& session, std::string_view text, std::span<const Value> values);
  void clear();

 private:
  struct Entry {
    std::string text;
    // Null for a text that can be prepared only with casts.
    std::shared_ptr<Statement> statement;
  };

  const Entry* find(std::string_view text);
  std::shared_ptr<Statement> add(std::string_view text, std::shared_ptr<Statement> statement);
  std::shared_ptr<Statement> find_or_prepare(const Session& session, const std::string& text);
  std::shared_ptr<Statement> prepare_as_written(const Session& session, std::string_view text,
                                                std::span<const Value> values);

  // The most recently used first.
  std::list<Entry> entries_;
  std::unordered_map<std::string_view, std::list<Entry>::iterator> by_text_;
};

}  // namespace zelvor::db::firebird
