#include "record_generator/cpp_writer.h"

#include <cctype>
#include <sstream>

namespace zelvor::generator {
namespace {

constexpr std::string_view notice = "// Generated from database/tables. Do not edit.\n";

char capital(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// cbtes_items is "CBTES_ITEMS".
std::string sql_name(std::string name) {
  for (char& c : name) c = capital(c);
  return '"' + name + '"';
}

// cbtes_items is CbtesItems.
std::string record_name(const Table& table) {
  std::string name;
  char previous = '_';
  for (const char c : table.name) {
    if (c != '_') name += previous == '_' ? capital(c) : c;
    previous = c;
  }
  return name;
}

// cbt_portipo_suc_nro is por_tipo_suc_nro.
std::string key_name(const Key& key) {
  const std::string name = key.index.substr(key.index.find('_') + 1);
  return name.starts_with("por") ? "por_" + name.substr(3) : name;
}

std::string field_name(const Column& column) { return column.type.timestamp ? column.name + "_d" : column.name; }

void write_columns(std::ostream& out, const Table& table) {
  const std::string record = record_name(table);
  out << "constexpr db::Column " << table.name << "_columns[] = {\n";
  for (const Column& column : table.columns) {
    const std::string type = column.type.smallint ? "db::smallint_type" : "variable_type<" + column.type.field + ">";
    out << "    {.name = " << sql_name(column.name) << ", .type = &" << type << ", .offset = offsetof(" << record
        << ", " << field_name(column) << ")";
    if (column.type.timestamp) out << ", .time_offset = offsetof(" << record << ", " << column.name << "_t)";
    if (column.type.nullable) out << ", .nullable = true";
    if (column.type.blob) out << ", .blob = true";
    if (column.type.dictionary_order) out << ", .dictionary_order = true";
    out << "},\n";
  }
  out << "};\n";
}

void write_key(std::ostream& out, const Table& table, const Key& key) {
  const std::string record = record_name(table);
  out << "constexpr int " << key.index << "_positions[] = {";
  for (const int column : key.columns) out << column << ", ";
  out << "};\n"
      << "constinit const db::Key<" << record << "> " << record << "::" << key_name(key) << "{{.table = &table"
      << ", .columns = " << key.index << "_positions, .ascending_name = " << sql_name(key.index)
      << ", .descending_name = " << sql_name(key.has_twin ? key.index + "_d" : "") << "}};\n";
}

}  // namespace

std::string record_header(const Table& table) {
  const std::string record = record_name(table);
  std::ostringstream out;
  out << notice << "#pragma once\n\n#include \"db/table.h\"\n\nnamespace zelvor {\n\nstruct " << record << " {\n";
  for (const Column& column : table.columns) {
    out << "  " << column.type.field << ' ' << field_name(column) << "{};\n";
    if (column.type.timestamp) out << "  Time " << column.name << "_t{};\n";
  }
  if (table.versioned) out << "  db::RowVersion record_version{};\n";
  out << "\n  static const db::Table table;\n";
  for (const Key& key : table.keys) {
    out << "  static const db::Key<" << record << "> " << key_name(key) << ";  //";
    for (const int column : key.columns) out << ' ' << table.columns[column].name;
    out << '\n';
  }
  out << "\n  bool operator==(const " << record << "&) const = default;\n};\n\n}  // namespace zelvor\n";
  return out.str();
}

std::string descriptors_source(const std::vector<Table>& tables) {
  std::ostringstream out;
  out << notice << "#include <cstddef>\n\n#include \"db/record.h\"\n";
  for (const Table& table : tables) out << "#include \"tables/" << table.name << ".h\"\n";
  out << "\nnamespace zelvor {\n";
  for (const Table& table : tables) {
    out << '\n';
    write_columns(out, table);
    for (const Key& key : table.keys) write_key(out, table, key);
    out << "constexpr const db::Index* " << table.name << "_keys[] = {";
    for (const Key& key : table.keys) out << '&' << record_name(table) << "::" << key_name(key) << ", ";
    out << "};\n"
        << "constinit const db::Table " << record_name(table) << "::table{.name = " << sql_name(table.name)
        << ", .columns = " << table.name << "_columns, .primary_key = &" << key_name(table.keys.front())
        << ", .keys = " << table.name << "_keys";
    if (table.versioned) out << ", .version_offset = offsetof(" << record_name(table) << ", record_version)";
    out << "};\n";
  }
  out << "\n}  // namespace zelvor\n";
  return out.str();
}

}  // namespace zelvor::generator
