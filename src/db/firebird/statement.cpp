/*
 * Runs SQL through an input and an output buffer and caches prepared statements by their text. A
 * text is first prepared as written; if its parameters do not hold the values, or the engine could
 * not type them, a copy with casts is prepared and cached under its own text. So a statement suits
 * the values it was prepared for and should be run with those. Ownership is shared: a statement
 * dropped from the cache lives on while a caller holds it.
 */
#include "db/firebird/statement.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstring>

#include "db/firebird/failures.h"
#include "db/statement_text.h"

namespace zelvor::db::firebird {
namespace {

// Counts texts, so a text, its variants with casts and the texts remembered as unpreparable each
// take a place.
constexpr std::size_t cache_capacity = 300;

// Casts each '?' that `as_written` does not hold the value of; all of them when it is null.
std::string with_casts(std::string_view text, std::span<const Value> values, const Statement* as_written) {
  // If only the second value is not held, "a = ? and b = ?" keeps its first mark and gets a cast
  // around the second.
  std::string rewritten;
  for (std::size_t parameter = 0; !text.empty();) {
    const std::string_view token = text.substr(0, token_length(text));
    text.remove_prefix(token.size());
    // Marks beyond the last value stay as they are, which leaves a wrong count for check_count()
    // to report.
    if (token != "?" || parameter == values.size()) {
      rewritten += token;
      continue;
    }
    const Value& value = values[parameter];
    // The index is in range because prepare() checks the count before it passes a statement here.
    const bool held = as_written && as_written->parameters()[parameter].holds(value);
    rewritten += held ? "?" : fmt::format("cast(? as {})", type_holding(value));
    ++parameter;
  }
  return rewritten;
}

void check_count(const Statement& statement, std::string_view text, std::span<const Value> values) {
  if (statement.parameters().size() == values.size()) return;
  throw DatabaseError(DatabaseError::Kind::other, fmt::format("La sentencia espera {} valores y recibió {}.\n\n{}",
                                                              statement.parameters().size(), values.size(), text));
}

}  // namespace

// The initializers rely on the order of the members: type_ needs handle_, and returning_ needs
// type_. The engine reports one type both for "execute procedure" and for a change with
// "returning", so the text tells them apart.
Statement::Statement(const Session& session, const std::string& text)
    : handle_(session.attachment.prepare(&session.status, &session.transaction, 0, text.c_str(), SQL_DIALECT_V6,
                                         fb::IStatement::PREPARE_PREFETCH_METADATA)),
      type_(handle_->getType(&session.status)),
      returning_(type_ == isc_info_sql_stmt_exec_procedure && !lower(trim(text)).starts_with("execute")),
      input_(session.status, handle_->getInputMetadata(&session.status)),
      output_(session.status, handle_->getOutputMetadata(&session.status)) {
  if (type_ == isc_info_sql_stmt_start_trans || type_ == isc_info_sql_stmt_commit ||
      type_ == isc_info_sql_stmt_rollback) {
    throw DatabaseError(DatabaseError::Kind::other, "Una sentencia no puede iniciar ni terminar una transacción.");
  }
}

bool Statement::only_reads(Status& status) {
  if (type_ != isc_info_sql_stmt_select) return false;
  // The plan is asked for once. note_that_it_writes() fills the same field, so its verdict stands
  // from then on.
  if (!only_reads_) {
    const char* plan = handle_->getPlan(&status, true);
    // Without a plan the answer is false, the cautious one.
    only_reads_ = plan && !std::strstr(plan, "-> Procedure");
  }
  return *only_reads_;
}

Result Statement::run(const Session& session, std::span<const Value> values) {
  input_.write(session, values);
  if (type_ == isc_info_sql_stmt_select || type_ == isc_info_sql_stmt_select_for_upd) return {fetch_all(session)};

  handle_->execute(&session.status, &session.transaction, input_.metadata(), input_.data(), output_.metadata(),
                   output_.data());
  Result result;
  // For the types excluded here, affected keeps its initial value. For a "returning" statement the
  // count also decides below whether there is a row to read.
  if (!changes_schema() && type_ != isc_info_sql_stmt_savepoint) {
    result.affected = static_cast<std::int64_t>(handle_->getAffectedRecords(&session.status));
  }
  // "Returning" would answer a row of NULLs when it changed none.
  if (!output_.slots().empty() && (!returning_ || result.affected > 0)) result.rows.push_back(output_.read(session));
  return result;
}

Rows Statement::fetch_all(const Session& session) {
  Ref<fb::IResultSet> cursor(handle_->openCursor(&session.status, &session.transaction, input_.metadata(),
                                                 input_.data(), output_.metadata(), 0));
  Rows rows;
  try {
    // All rows pass through the one output buffer, so each is read before the next fetch
    // overwrites it.
    while (cursor->fetchNext(&session.status, output_.data()) == fb::IStatus::RESULT_OK) {
      rows.push_back(output_.read(session));
    }
  } catch (...) {
    // Released unclosed, the cursor would stay open in the statement, which would refuse to open it again.
    abandon(cursor, &fb::IResultSet::close, session.status);
    throw;
  }
  finish(cursor, &fb::IResultSet::close, session.status);
  return rows;
}

std::shared_ptr<Statement> StatementCache::prepare(const Session& session, std::string_view text,
                                                   std::span<const Value> values) {
  std::shared_ptr<Statement> statement = prepare_as_written(session, text, values);
  if (statement) {
    check_count(*statement, text, values);
    // Without parameters or values the two ranges are equal, and the statement is returned as
    // written.
    if (std::ranges::equal(statement->parameters(), values, &Slot::holds)) return statement;
  }
  statement = find_or_prepare(session, with_casts(text, values, statement.get()));
  // A text that could not be prepared as written has not had its count checked until now.
  check_count(*statement, text, values);
  return statement;
}

std::shared_ptr<Statement> StatementCache::prepare_as_written(const Session& session, std::string_view text,
                                                              std::span<const Value> values) {
  // This may return null: the text is known to need casts, and the engine is not asked again.
  if (const Entry* entry = find(text)) return entry->statement;
  try {
    return add(text, std::make_shared<Statement>(session, std::string(text)));
  } catch (const fb::FbException& failure) {
    // Without values there is nothing to cast, so the failure goes to the caller.
    if (values.empty() || !has_code(failure, {isc_dsql_datatype_err, isc_expression_eval_err})) throw;
    return add(text, nullptr);
  }
}

std::shared_ptr<Statement> StatementCache::find_or_prepare(const Session& session, const std::string& text) {
  const Entry* entry = find(text);
  // A null entry does not count as found: the text is prepared here, and a failure reaches the
  // caller.
  return entry && entry->statement ? entry->statement : add(text, std::make_shared<Statement>(session, text));
}

const StatementCache::Entry* StatementCache::find(std::string_view text) {
  const auto found = by_text_.find(text);
  if (found == by_text_.end()) return nullptr;
  // Splicing moves the node without copying it, so the iterator and the key that views its text
  // stay valid.
  entries_.splice(entries_.begin(), entries_, found->second);
  return &entries_.front();
}

std::shared_ptr<Statement> StatementCache::add(std::string_view text, std::shared_ptr<Statement> statement) {
  if (entries_.size() == cache_capacity) {
    // The key views the text of the entry, so it must go before the entry does.
    by_text_.erase(entries_.back().text);
    entries_.pop_back();
  }
  entries_.push_front({std::string(text), statement});
  // The key is taken from the stored text, as the argument may not outlive the call.
  by_text_.emplace(entries_.front().text, entries_.begin());
  return statement;
}

void StatementCache::clear() {
  by_text_.clear();
  entries_.clear();
}

}  // namespace zelvor::db::firebird
