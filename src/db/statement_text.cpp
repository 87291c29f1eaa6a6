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
  made.insert = fmt::format("insert into {} ({}) values ({})", table.name, made.columns, placeholders(all.size()));
  made.remove = fmt::format("delete from {} where {}", table.name, made.key_condition);

  // A table that is all key sets its key, so that the update still tells whether the row is there.
  made.updated_columns = all;
  if (key.size() < all.size()) {
    std::erase_if(made.updated_columns, [&](int position) { return std::ranges::count(key, position) > 0; });
  }
  made.update = fmt::format("update {} set {} where {}", table.name,
                            list_columns(table, made.updated_columns, " = ?", ", "), made.key_condition);
  return made;
}

}  // namespace

std::string placeholders(std::size_t count) { return join(std::vector<std::string>(count, "?"), ", "); }

std::string where_clause(const Condition& condition) { return condition.empty() ? "" : " where " + condition.sql; }

bool is_name_character(char character) {
  return std::isalnum(static_cast<unsigned char>(character)) || character == '_' || character == '$';
}

const RecordStatements& statements_of(const Table& table) {
  static std::mutex mutex;
  static std::unordered_map<const Table*, RecordStatements> written;

  const std::lock_guard lock(mutex);
  const auto found = written.find(&table);
  return found != written.end() ? found->second : written.emplace(&table, write_statements(table)).first->second;
}

}  // namespace zelvor::db
