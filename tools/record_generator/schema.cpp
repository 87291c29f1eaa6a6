/*
 * Reads SQL scripts into the tables, columns and keys from which the record sources are written.
 * Schema::read splits a script into tokens and hands each domain, table or index statement to its
 * own reader, while other statements go by token by token. Domains and tables stay in the Schema
 * between calls, so a script may use what an earlier one declared, but nothing may be used before
 * its declaration. Whatever cannot be represented ends the reading with a std::runtime_error.
 */
#include "record_generator/schema.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace zelvor::generator {
namespace {

// Firebird's 31 characters, less the "_D" of the descending twin.
constexpr std::size_t longest_index_name = 29;

// The cast matters for bytes above 127: std::isalnum is undefined for a negative char.
bool in_word(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// A text blob's field is as long as the number that ends its domain's name, as in memo_5000.
std::string long_text_field(const std::string& domain) {
  // For memo_5000 the last non-digit is the underscore at 4, so the text from 5 on, "5000", gives
  // Text<5000>. A name without digits at its end leaves nothing and gives std::string.
  const std::string length = domain.substr(domain.find_last_not_of("0123456789") + 1);
  return length.empty() ? "std::string" : "Text<" + length + ">";
}

}  // namespace

// Words in lower case, quoted texts and single signs, without blanks and comments.
class Schema::Tokens {
 public:
  // Loads the first token at once, so that done, at and marked_versioned are valid from the start.
  explicit Tokens(std::string_view script) : rest_(script) { advance(); }

  // advance takes at least one character while any are left, so an empty token means the end of
  // the script.
  bool done() const { return current_.empty(); }
  // Whether the comments just before the current token include the mark "-- @versioned".
  bool marked_versioned() const { return marked_versioned_; }
  bool at(std::string_view token) const { return current_ == token; }

  std::string take() {
    if (done()) throw std::runtime_error("the script ends inside a statement");
    // Copied first, because advance overwrites current_.
    std::string taken = current_;
    advance();
    return taken;
  }
  bool skip(std::string_view token) {
    if (!at(token)) return false;
    advance();
    return true;
  }
  void expect(std::string_view token) {
    if (!skip(token)) throw std::runtime_error("expected '" + std::string(token) + "' before '" + current_ + "'");
  }

 private:
  void advance() {
    constexpr std::string_view versioned_mark = "-- @versioned";
    // Cleared for each token, so a mark counts only for the token that directly follows its
    // comments.
    marked_versioned_ = false;
    while (!rest_.empty() && (std::isspace(static_cast<unsigned char>(rest_.front())) || rest_.starts_with("--"))) {
      if (rest_.starts_with(versioned_mark)) marked_versioned_ = true;
      // A comment is removed up to its line break, which the next round drops as a blank. On a
      // last line without a break, find returns npos and min limits the removal to what is left.
      rest_.remove_prefix(rest_.starts_with("--") ? std::min(rest_.find('\n'), rest_.size()) : 1);
    }
    std::size_t size = std::ranges::find_if_not(rest_, in_word) - rest_.begin();
    // A quoted text runs through its closing quote. If there is none, npos + 1 wraps to 0 and the
    // max below makes the single quote a token of its own.
    if (rest_.starts_with('\'')) size = rest_.find('\'', 1) + 1;
    current_ = rest_.substr(0, std::max<std::size_t>(size, 1));
    rest_.remove_prefix(current_.size());
    for (char& c : current_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }

  std::string_view rest_;
  std::string current_;
  bool marked_versioned_ = false;
};

void Schema::read(std::string_view script) {
  Tokens tokens(script);
  while (!tokens.done()) {
    // Read before take, which moves on to the next token and clears the mark.
    const bool versioned = tokens.marked_versioned();
    const std::string verb = tokens.take();
    if (verb == "drop" && tokens.skip("index")) drop_twin(tokens.take());
    // Drops only one token of a statement that is of no interest; the loop then goes through the
    // rest of it in the same way until the next "create" or "drop".
    if (verb != "create") continue;
    if (tokens.skip("domain")) {
      read_domain(tokens);
    } else if (tokens.skip("table")) {
      read_table(tokens, versioned);
    } else if (const bool unique = tokens.skip("unique"); tokens.skip("index")) {
      read_index(tokens, unique);
    }
  }
}

void Schema::read_domain(Tokens& tokens) {
  const std::string name = tokens.take();
  tokens.expect("as");
  // The name goes along because a text blob takes its length from it.
  domains_[name] = read_type(tokens, name);
  tokens.expect(";");
}

void Schema::read_table(Tokens& tokens, bool versioned) {
  Table table{.name = tokens.take(), .versioned = versioned};
  tokens.expect("(");
  do {
    if (tokens.skip("constraint")) {
      const std::string index = tokens.take();
      // The first constraint has to be the primary key and later ones unique, which keeps the
      // primary key at keys.front(), where read_index looks for it.
      if (table.keys.empty()) {
        tokens.expect("primary");
        tokens.expect("key");
      } else {
        tokens.expect("unique");
      }
      // read_key looks the names up among the columns read so far, so a constraint has to come
      // after its columns.
      table.keys.push_back(read_key(tokens, index, table));
    } else {
      // Braced initializers are evaluated from left to right, so the name is taken before the
      // type.
      table.columns.push_back({.name = tokens.take(), .type = read_type(tokens, "")});
    }
  } while (tokens.skip(","));
  tokens.expect(")");
  if (table.keys.empty()) throw std::runtime_error(table.name + " has no primary key");
  tables_.push_back(std::move(table));
}

void Schema::read_index(Tokens& tokens, bool unique) {
  const std::string index = tokens.take();
  tokens.expect("on");
  const auto table = std::ranges::find(tables_, tokens.take(), &Table::name);
  if (table == tables_.end()) throw std::runtime_error(index + " is on an unknown table");

  const Key key = read_key(tokens, index, *table);
  // Every column of the primary key has to occur in the index. With a primary key of (a, b), an
  // index on (c, a) is refused for lack of b.
  for (const int column : table->keys.front().columns) {
    if (std::ranges::count(key.columns, column) == 0) {
      throw std::runtime_error(index + " must end with the rest of the primary key");
    }
  }
  if (!unique && std::ranges::any_of(key.columns, [&](int i) { return table->columns[i].type.dictionary_order; })) {
    throw std::runtime_error(index + " has a column with a collation, so it must be a unique index");
  }
  table->keys.push_back(key);
}

void Schema::drop_twin(const std::string& index) {
  for (Table& table : tables_) {
    for (Key& key : table.keys) {
      // Each key starts out with a twin named after it plus "_d", so dropping pedidos_key_d clears
      // has_twin on pedidos_key.
      if (key.index + "_d" != index) continue;
      key.has_twin = false;
      return;
    }
  }
  throw std::runtime_error(index + " is dropped, but is no descending twin");
}

ColumnType Schema::read_type(Tokens& tokens, const std::string& declared_name) const {
  const std::string name = tokens.take();
  std::string size;
  if (tokens.skip("(")) {
    size = tokens.take();
    // Joined as C++ template arguments: numeric(9,2) gives "9, 2" and so Fixed<9, 2>.
    if (tokens.skip(",")) size += ", " + tokens.take();
    tokens.expect(")");
  }

  ColumnType type;
  if (const auto domain = domains_.find(name); domain != domains_.end()) {
    // A copy, so the clauses read below refine this column without changing the domain. What the
    // domain set, such as not null, carries over.
    type = domain->second;
  } else if (name == "smallint" || name == "integer") {
    type = {.field = "int", .smallint = name == "smallint"};
  } else if (name == "numeric") {
    type.field = "Fixed<" + size + ">";
  } else if (name == "varchar") {
    type.field = "Text<" + size + ">";
  } else if (name == "date" || name == "timestamp") {
    type = {.field = "Date", .timestamp = name == "timestamp"};
  } else if (name == "time") {
    type.field = "Time";
  } else if (name == "blob") {
    tokens.expect("sub_type");
    type = {.field = tokens.take() == "text" ? long_text_field(declared_name) : "std::string", .blob = true};
  } else {
    throw std::runtime_error("unknown type " + name);
  }

  // The clauses are accepted in this order only, and a default is a single token whose value is
  // not kept.
  if (tokens.skip("default")) tokens.take();
  if (tokens.skip("not")) {
    tokens.expect("null");
    type.nullable = false;
  }
  if (tokens.skip("collate")) {
    tokens.take();
    type.dictionary_order = true;
  }
  return type;
}

Key Schema::read_key(Tokens& tokens, const std::string& index, const Table& table) {
  // The underscore is needed because the key's C++ name is made from what follows it. The 29
  // characters leave room for "_d" within 31.
  if (index.find('_') == std::string::npos || index.size() > longest_index_name) {
    throw std::runtime_error(index + " must be named PREFIX_KEY, in at most 29 characters");
  }
  Key key{.index = index};
  tokens.expect("(");
  do {
    const auto column = std::ranges::find(table.columns, tokens.take(), &Column::name);
    if (column == table.columns.end()) throw std::runtime_error(index + " names an unknown column");
    // Stores the position, not the name, so the order of a table's columns must not change once
    // its keys are read.
    key.columns.push_back(static_cast<int>(column - table.columns.begin()));
  } while (tokens.skip(","));
  tokens.expect(")");
  return key;
}

}  // namespace zelvor::generator
