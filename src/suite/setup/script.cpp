/*
 * Cuts a script into statements, which are views into its text, and runs them one by one.
 * split_statements skips the comments before a statement, measures it up to the terminator in
 * force and changes that terminator at each SET TERM. run_script needs the views to point into the
 * script's own text, because it finds the line of a failure from the statement's address.
 */
#include "suite/setup/script.h"

#include <algorithm>
#include <string>

#include "runtime/concat.h"

namespace zelvor::suite {
namespace {

constexpr std::string_view blanks = " \t\r\n";
constexpr std::string_view set_term = "set term ";

// Through `closer`, or to the end of a text that lacks it.
std::size_t length_through(std::string_view text, std::size_t opener_length, std::string_view closer) {
  const std::size_t found = text.find(closer, opener_length);
  return found == std::string_view::npos ? text.size() : found + closer.size();
}

// 0 when the text does not start with a comment.
std::size_t comment_length(std::string_view text) {
  if (text.starts_with("--")) return length_through(text, 2, "\n");
  if (text.starts_with("/*")) return length_through(text, 2, "*/");
  return 0;
}

std::string_view without_leading_comments(std::string_view text) {
  for (;;) {
    // On text that is all blanks the search gives npos, which min turns into the whole length.
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    const std::size_t comment = comment_length(text);
    if (comment == 0) return text;
    text.remove_prefix(comment);
  }
}

// Up to the first terminator that is outside comments and quotes.
std::size_t statement_length(std::string_view text, std::string_view terminator) {
  std::string_view rest = text;
  while (!rest.empty() && !rest.starts_with(terminator)) {
    const bool quoted = rest.front() == '\'' || rest.front() == '"';
    // A quoted run is skipped whole, so a terminator inside it does not end the statement. A
    // doubled quote, as in 'it''s', reads as two runs side by side. Any other character counts as
    // at least 1, or the loop would not advance.
    rest.remove_prefix(quoted ? length_through(rest, 1, rest.substr(0, 1))
                              : std::max<std::size_t>(comment_length(rest), 1));
  }
  return text.size() - rest.size();
}

}  // namespace

std::vector<std::string_view> split_statements(std::string_view text) {
  std::vector<std::string_view> statements;
  std::string terminator = ";";
  while (!(text = without_leading_comments(text)).empty()) {
    const std::string_view statement = text.substr(0, statement_length(text, terminator));
    text.remove_prefix(std::min(statement.size() + terminator.size(), text.size()));
    if (equal_ignoring_case(statement.substr(0, set_term.size()), set_term)) {
      // "set term ^ ;" ends at the ";" and leaves "^" in force; a later "set term ; ^" ends at the
      // "^" and restores ";".
      terminator = trim(statement.substr(set_term.size()));
      if (terminator.empty()) throw Error("Falta el terminador en SET TERM.");
    } else if (!statement.empty()) {
      statements.push_back(statement);
    }
  }
  return statements;
}

void run_script(db::Sql& sql, const Script& script) {
  for (const std::string_view statement : split_statements(script.text)) {
    if (equal_ignoring_case(statement, "commit")) continue;
    try {
      sql.execute(statement);
    } catch (const db::DatabaseError& error) {
      const auto line = 1 + std::count(script.text.data(), statement.data(), '\n');
      throw db::DatabaseError(error.kind(), concat(script.name, ", línea ", line, ": ", error.what()));
    }
  }
}

}  // namespace zelvor::suite
