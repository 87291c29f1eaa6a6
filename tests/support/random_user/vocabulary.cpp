/*
 * Makes up the texts that are typed or written to files, drawn with the shared dice. plausible()
 * reads the field's name: a word in it may call for a date, an hour or a small number, otherwise
 * it leads to a database column whose stored values are drawn from. stored_in() asks the database
 * once per column and keeps the answer, so values saved later in the run are not offered. When no
 * column helps, a number or a plain word has to do.
 */
#include "support/random_user/vocabulary.h"

#include <algorithm>
#include <set>

#include "runtime/concat.h"
#include "runtime/date.h"
#include "runtime/text.h"

namespace zelvor::testing {
namespace {

// Counts for each table by itself: a column found in three tables can bring up to 150 values.
constexpr int values_per_table = 50;

// Fields whose names are no column's, by a word in the name.
constexpr std::pair<std::string_view, const char*> columns_by_word[] = {
    {"CLIENTE", "ID_CLIENTE"}, {"PRODUCTO", "ID_PRODUCTO"}, {"CODIGO", "ID_PRODUCTO"},   {"CÓDIGO", "ID_PRODUCTO"},
    {"LISTA", "ID_LISTA"},     {"MONEDA", "ID_MONEDA"},     {"DESCRIP", "DESCRIPCION"},  {"RAZ", "RAZON_SOCIAL"},
    {"LOTE", "LOTE"},          {"CUENTA", "ALIAS"},         {"VENDEDOR", "ID_VENDEDOR"}, {"NRO", "COMPROBANTE_NRO"}};

// clang-format off
constexpr std::string_view hostile_texts[] = {
    "", "", "", " ", "0", "0", "-1", "-1", "-0", "-", ".", ",", "1,5", "0.00001", "-0.01", "100", "-100", "101", "1e30",
    "255", "256", "999", "9999", "32767", "32768", "99999", "999999", "99999999", "-99999999", "999999999.99",
    "2147483647", "2147483648", "-2147483648", "9999999999999", "9999999999999999.99", "9223372036854775808",
    "9999999999999999999999999999999999999999", "NaN",
    "'", "\"", "O'Higgins", "'; delete from cbtes; --", "' or '1'='1", "%", "%%_", "\\", "?", "{}", "%s%n", "a|b&c", "[x]=;",
    "\xFF\xFE", "ca\xC3", "\xED\xA0\x80", "ñandú €😀", "ß İ ŉ", "a\tb", "uno\ndos", {"a\0b", 3},
    "01/01/0001", "01/01/1801", "31/12/1899", "31/12/2099", "31/12/9999", "29/02/2025", "00/00/0000", "25:61", "23:59"};
// clang-format on

std::string as_typed(Date date) {
  return concat(pad_left(concat(date.day()), 2, '0'), "/", pad_left(concat(date.month()), 2, '0'), "/", date.year());
}

// "?CBT:ID_CLIENTE:2" is ID_CLIENTE.
std::string column_named(std::string_view field) {
  // A name without a colon stands for itself, so the heading "Lote" gives LOTE.
  const std::vector<std::string> parts = split(upper(replace_all(field, "?", "")), ':');
  return parts.empty() ? "" : parts[std::min<std::size_t>(1, parts.size() - 1)];
}

}  // namespace

std::string Vocabulary::plausible(std::string_view field) {
  const std::string name = valid_utf8(upper(field));
  const auto mentions = [&](std::string_view word) { return name.find(word) != std::string::npos; };
  if (mentions("FECHA") || mentions("VENC") || mentions("PERIODO_ASOC")) return date();
  if (mentions("HORA")) return concat(dice_.between(10, 23), ":30");
  if (mentions("CANT") || mentions("PORC") || mentions("BONIF") || mentions("%")) return concat(dice_.between(1, 12));

  // The pointer into stored_ survives the adding of further columns, because a std::map leaves its
  // elements in place. The words are tried in the order of columns_by_word and only until one
  // yields values; later columns are not even queried.
  const std::vector<std::string>* known = &stored_in(column_named(field));
  for (const auto& [word, column] : columns_by_word) {
    if (known->empty() && mentions(word)) known = &stored_in(column);
  }
  if (!known->empty()) return dice_.one_of(*known);
  return dice_.percent(80) ? number() : dice_.one_of({"a", "fer", "Sur", "TOR", "Entregar por la tarde"});
}

std::string Vocabulary::hostile() {
  if (dice_.percent(92)) return std::string(dice_.one_of(hostile_texts));
  const std::string piece = dice_.one_of({"x", "Ñ", "😀", "%", "9", "ab "});
  std::string text;
  for (int count = dice_.one_of({21, 41, 101, 256, 9000}); count > 0; --count) text += piece;
  return text;
}

std::string Vocabulary::file_contents() {
  // One separator serves the whole file, while each line draws its own ending. With no lines drawn
  // the file is empty.
  const std::string separator = dice_.one_of({";", ",", "\t"});
  std::string contents;
  for (int lines = dice_.below(8); lines > 0; --lines) {
    contents += dice_.percent(85) ? plausible("ID_PRODUCTO") : hostile();
    for (int values = dice_.below(5); values > 0; --values) {
      contents += separator + (dice_.percent(85) ? number() : hostile());
    }
    contents += dice_.one_of({"\n", "\r\n"});
  }
  return contents;
}

const std::vector<std::string>& Vocabulary::stored_in(const std::string& column) {
  if (const auto known = stored_.find(column); known != stored_.end()) return known->second;
  std::set<std::string> values;
  // The catalogue tells which tables have the column; a name it does not know gives none, and that
  // empty result is kept as well. Its names come padded with blanks, hence the trim, and blobs are
  // left out by their segment length.
  const db::Rows tables = company_.rows(
      "select trim(r.rdb$relation_name) from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = "
      "r.rdb$field_source where r.rdb$field_name = ? and r.rdb$system_flag = 0 and f.rdb$segment_length is null",
      left(column, 31));
  for (const db::Row& table : tables) {
    // Sorted here and again by the set, so that the same dice pick the same value whatever order
    // the server finds the rows in.
    const std::string query = concat("select distinct ", column, " from ", table.front().text(), " order by 1");
    for (const db::Row& row : company_.rows(company_.dialect().first(values_per_table, query))) {
      const Value& value = row.front();
      if (!value.empty()) values.insert(value.kind() == ValueKind::date ? as_typed(value.date()) : value.text());
    }
  }
  return stored_[column] = {values.begin(), values.end()};
}

std::string Vocabulary::date() { return as_typed(dice_.percent(30) ? today() : today() + dice_.between(-130, 40)); }

std::string Vocabulary::number() {
  if (dice_.percent(60)) return concat(dice_.between(1, 5));
  const int whole = dice_.between(1, 2000);
  // The decimals start at 10 to fill two digits: a 5 would read as .5, not .05.
  return concat(whole, ".", dice_.between(10, 99));
}

}  // namespace zelvor::testing
