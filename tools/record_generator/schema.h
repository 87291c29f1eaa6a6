#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// The schema as the SQL files declare it. Every name is in lower case.
namespace zelvor::generator {

struct ColumnType {
  // The C++ type of its field; of the date half, for a timestamp.
  std::string field;
  bool timestamp = false;
  bool nullable = true;
  bool blob = false;
  // It has a collation.
  bool dictionary_order = false;
  bool smallint = false;
};

struct Column {
  std::string name;
  ColumnType type;
};

struct Key {
  // PREFIX_KEY.
  std::string index;
  // Positions in the table's columns.
  std::vector<int> columns;
  // False once a script has dropped its descending twin.
  bool has_twin = true;
};

struct Table {
  std::string name;
  std::vector<Column> columns;
  // The primary key comes first.
  std::vector<Key> keys;
  // Its records carry the version of the row that the engine keeps, which no insert or update writes. A comment
  // "-- @versioned" just before the table's "create table" asks for it.
  bool versioned = false;
};

class Schema {
 public:
  // Takes in a script's domains, tables and indexes and passes over its other statements. Throws std::runtime_error
  // at anything in those three that the records could not represent.
  void read(std::string_view script);

  const std::vector<Table>& tables() const { return tables_; }

 private:
  class Tokens;

  void read_domain(Tokens& tokens);
  void read_table(Tokens& tokens, bool versioned);
  void read_index(Tokens& tokens, bool unique);
  void drop_twin(const std::string& index);
  ColumnType read_type(Tokens& tokens, const std::string& declared_name) const;
  static Key read_key(Tokens& tokens, const std::string& index, const Table& table);

  std::map<std::string, ColumnType> domains_;
  std::vector<Table> tables_;
};

}  // namespace zelvor::generator
