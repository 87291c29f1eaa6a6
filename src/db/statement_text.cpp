/*
 * Writes the SQL text for whole records, and takes apart or rewrites SQL that is already written.
 * statements_of builds a table's statements on first request and keeps them for later calls from
 * any thread. conjuncts_of splits a condition with leading_group, which steps through it by
 * token_length so that quotes and comments hide what they contain.
 */
#include "db/statement_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <numeric>
#include <unordered_map>

namespace zelvor::db {
namespace {

std::string list_columns(const Table& table, std::span<const int> positions, std::string_view suffix,
                         std::string_view separator) {
  std::vector<std::string> pieces;
  for (const int position : positions) pieces.push_back(fmt::format("{}{}", table.columns[position].name, suffix));
  return join(pieces, separator);
}

RecordStatements write_statements(const Table& table) {
  const std::span<const int> key = table.primary_key->columns;
  std::vector<int> all(table.columns.size());
  std::iota(all.begin(), all.end(), 0);

  RecordStatements made;
  made.columns = list_columns(table, all, "", ", ");
  made.qualified_columns =
      fmt::format("{}.{}", table.name, list_columns(table, all, "", fmt::format(", {}.", table.name)));
  made.key_condition = list_columns(table, key, " = ?", " and ");
  made.select = fmt::format("select {} from {}", made.columns, table.name);
  made.select_by_key = fmt::format("{} where {}", made.select, made.key_condition);
  made.versioned_columns = made.columns;
  if (table.version_offset != Table::unversioned) {
    // The version goes last because fill_record looks for it right after the table's columns.
    made.versioned_columns += fmt::format(", {}", record_version_column);
  }
  made.versioned_select = fmt::format("select {} from {}", made.versioned_columns, table.name);
  made.versioned_select_by_key = fmt::format("{} where {}", made.versioned_select, made.key_condition);
  made.insert = fmt::format("insert into {} ({}) values ({})", table.name, made.columns, placeholders(all.size()));
  made.remove = fmt::format("delete from {} where {}", table.name, made.key_condition);

  // A table that is all key sets its key, so that the update still tells whether the row is there.
  made.updated_columns = all;
  if (key.size() < all.size()) {
    std::erase_if(made.updated_columns, [&](int position) { return std::ranges::count(key, position) > 0; });
  }
  // The key's placeholders come after those of the set list, the order in which update_record in
  // sql.cpp adds its values.
  made.update = fmt::format("update {} set {} where {}", table.name,
                            list_columns(table, made.updated_columns, " = ?", ", "), made.key_condition);
  return made;
}

struct Group {
  // With its parentheses; 0 when the text starts with none.
  std::size_t length = 0;
  std::ptrdiff_t parameters = 0;
};

// Measures up to the parenthesis that closes the first one. "(a = ? or b = ')') and c" gives
// length 18 and one parameter, as the quoted parenthesis is part of a longer token. A group that
// never closes counts as none.
Group leading_group(std::string_view sql) {
  Group group;
  for (int depth = 0; sql.starts_with('(') && group.length < sql.size();) {
    const char next = sql[group.length];
    group.length += token_length(sql.substr(group.length));
    if (next == '?') ++group.parameters;
    if (next == '(') ++depth;
    if (next == ')' && --depth == 0) return group;
  }
  return {};
}

}  // namespace

std::string placeholders(std::size_t count) { return join(std::vector<std::string>(count, "?"), ", "); }

std::string where_clause(const Condition& condition) { return condition.empty() ? "" : " where " + condition.sql; }

bool is_name_character(char character) {
  return std::isalnum(static_cast<unsigned char>(character)) || character == '_' || character == '$';
}

std::size_t token_length(std::string_view text) {
  using Marks = std::pair<std::string_view, std::string_view>;
  for (const auto& [opening, closing] : {Marks{"'", "'"}, Marks{"\"", "\""}, Marks{"--", "\n"}, Marks{"/*", "*/"}}) {
    if (!text.starts_with(opening)) continue;
    const std::size_t end = text.find(closing, opening.size());
    // An unclosed quote or comment runs to the end of the text. A doubled quote needs no case of
    // its own: 'it''s' reads as two tokens side by side.
    return end == std::string_view::npos ? text.size() : end + closing.size();
  }
  return 1;
}

// Checks only the character before the name: in "CLI_ID = ID" a search for "ID" passes over 4 and
// answers 9. What follows the name is left to the caller.
std::size_t find_name(std::string_view sql, std::string_view name, std::size_t from) {
  std::size_t at = sql.find(name, from);
  while (at != std::string_view::npos && at > 0 && is_name_character(sql[at - 1])) at = sql.find(name, at + 1);
  return at;
}

void replace_name(std::string& sql, const std::string& name, const std::string& replacement) {
  for (std::size_t at = find_name(sql, name); at != std::string::npos; at = find_name(sql, name, at)) {
    // At the very end this reads the string's terminating null, which is no name character.
    const bool whole = !is_name_character(sql[at + name.size()]);
    if (whole) sql.replace(at, name.size(), replacement);
    // Going on after the replacement keeps a name inside it, as when "ID" becomes "T.ID", from
    // being replaced again without end.
    at += whole ? replacement.size() : name.size();
  }
}

// With values 1, 2 and 3, "(a = ?) and (b = ? and c = ?)" gives "a = ?" with 1 and "b = ? and c =
// ?" with 2 and 3. Each half is split again in turn.
std::vector<Condition> conjuncts_of(const Condition& condition) {
  constexpr std::string_view separator = " and ";
  const std::string_view sql = condition.sql;
  const Group left = leading_group(sql);
  if (left.length == 0 || !sql.substr(left.length).starts_with(separator)) return {condition};
  const std::string_view rest = sql.substr(left.length + separator.size());
  // The rest must be a single group: "(a) and (b) or (c)" stays whole, since taking it apart would
  // change its meaning.
  if (leading_group(rest).length != rest.size() || left.parameters > std::ssize(condition.values)) return {condition};

  const auto middle = condition.values.begin() + left.parameters;
  std::vector<Condition> all =
      conjuncts_of({std::string(sql.substr(1, left.length - 2)), {condition.values.begin(), middle}});
  for (Condition& more :
       conjuncts_of({std::string(rest.substr(1, rest.size() - 2)), {middle, condition.values.end()}})) {
    all.push_back(std::move(more));
  }
  return all;
}

const RecordStatements& statements_of(const Table& table) {
  static std::mutex mutex;
  static std::unordered_map<const Table*, RecordStatements> written;

  const std::lock_guard lock(mutex);
  const auto found = written.find(&table);
  // The reference outlives the lock: entries are not erased, and unordered_map does not move them
  // as it grows. The key is the table's address, so a table changed after its first use would keep
  // its old statements.
  return found != written.end() ? found->second : written.emplace(&table, write_statements(table)).first->second;
}

std::string off_its_indexes(std::string_view column, bool is_text) {
  return fmt::format("{}{}", column, is_text ? " || ''" : " + 0");
}

std::string sorted_by(std::initializer_list<std::string_view> columns) {
  std::string order;
  for (const std::string_view column : columns) {
    // Only the first column is made an expression: an index on the plain columns cannot supply an
    // order that begins with one.
    order += order.empty() ? fmt::format(" order by {}", off_its_indexes(column)) : fmt::format(", {}", column);
  }
  return order;
}

}  // namespace zelvor::db
