/*
 * Writes rows of values to a delimited file in the temporary folder and offers to open it. Values
 * are first cleaned and formatted by kind, then quoted and joined into a line, which may be cut to
 * limits. The file is opened anew for each block of rows, and folder_ and header_due_ carry the
 * state between blocks: whether the file could be opened and whether the headings are still to be
 * written.
 */
#include "sales/frame/delimited_export.h"

#include <algorithm>
#include <utility>

#include "runtime/concat.h"
#include "runtime/errors.h"
#include "runtime/os.h"
#include "runtime/picture.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view separator = ";";
constexpr std::string_view quote = "\"";

// Numbers and dates go without quotes; a number column's unreadable value does too, which works
// because plain() has already taken out the separators.
std::string enclosed(const std::string& formatted, DelimitedExport::Kind kind) {
  return kind == DelimitedExport::text ? concat(quote, formatted, quote) : formatted;
}

std::string export_folder() { return clip(os::temporary_folder()) + "/Brunsol"; }

// Without the characters that would end the field or the line.
std::string plain(const Value& value) {
  // Each such character becomes a bar, so a;b is written as a|b and needs no escaping.
  std::string text = clip(value.text());
  std::ranges::replace_if(
      text, [](char c) { return c == ';' || c == '"' || c == '\r' || c == '\n'; }, '|');
  return text;
}

// A spreadsheet takes a field that begins with one of these for a formula, which may run a program; an apostrophe in
// front makes it text.
std::string as_text(std::string text) {
  constexpr std::string_view formula_starts = "=+-@\t\r";
  if (!text.empty() && formula_starts.find(text.front()) != std::string_view::npos) text.insert(0, "'");
  return text;
}

// A failed removal still counts as done when no file is there, as on the first run.
bool removed(const std::string& path) {
  try {
    os::remove_file(path);
    return true;
  } catch (const Error&) {
    return !os::file_exists(path);
  }
}

}  // namespace

// A number is parsed before the formula check, so -5 in a number column stays a number, while in a
// text column it becomes '-5. What does not parse as a number is kept as text instead of being
// dropped.
std::string formatted_value(const Value& value, DelimitedExport::Kind kind) {
  if (kind == DelimitedExport::date) return show(value, "d06");
  const std::string text = plain(value);
  if (kind == DelimitedExport::text) return as_text(text);
  const std::optional<Decimal> number = Decimal::parse(text);
  return number ? Picture("n-20`4").format(*number) : as_text(text);
}

std::string delimited_field(const Value& value, DelimitedExport::Kind kind) {
  return enclosed(formatted_value(value, kind), kind);
}

// Takes fields without quotes and adds them itself. With truncate_after 10, a line of 8 characters
// and a next field of 5 with its quotes, 8 + 1 + 5 exceeds 10, so the marker gets the field's
// first 2 characters and the loop ends. The first field is not cut this way.
std::string delimited_line(const std::vector<std::string>& formatted, const std::vector<DelimitedExport::Kind>& kinds,
                           const std::optional<DelimitedExport::LineLimits>& limits) {
  std::string line;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < formatted.size(); ++i) {
    const std::string field = enclosed(formatted[i], kinds[i]);
    if (i > 0 && limits && characters + separator.size() + length(field) > limits->truncate_after) {
      // The first field alone may already pass the limit; the sizes are unsigned, so a plain
      // subtraction would wrap to a huge number.
      const std::size_t room = limits->truncate_after > characters ? limits->truncate_after - characters : 0;
      line += concat(separator, quote, "DATO TRUNCADO: ||", left(formatted[i], room), "||", quote);
      break;
    }
    if (i > 0) line += separator;
    line += field;
    characters = length(line);
  }
  // The marker text can itself go past truncate_after, so the hard limit is applied last, to the
  // finished line.
  return limits ? left(line, limits->longest) : line;
}

DelimitedExport::DelimitedExport(suite::Context& context, std::string file_name, std::vector<Column> columns,
                                 std::optional<LineLimits> limits)
    : context_(context), file_name_(std::move(file_name)), columns_(std::move(columns)), limits_(limits) {}

// Failures are only traced here; write() opens the file again and reports them then.
void DelimitedExport::start() {
  try {
    remove_old_file(export_folder() + "/" + file_name_);
    open();
  } catch (const Error& failure) {
    context_.trace(failure.what());
  }
}

// Asks again after each failed retry. Any other answer leaves the old file where it is and lets
// start() go on.
void DelimitedExport::remove_old_file(const std::string& path) const {
  constexpr int retry = 1;
  while (!removed(path)) {
    const int answer = context_.screen.ask(
        "Ocurrió un error al intentar eliminar el archivo de exportación.|"
        "Si tiene abierto el archivo por favor ciérrelo o guárdelo con otro nombre.",
        "Error", ui::Icon::warning, {"&Reintentar", "&Cancelar"}, retry);
    if (answer != retry) return;
  }
}

suite::AsciiFile DelimitedExport::open() {
  const std::string folder = export_folder();
  os::create_directory(folder);
  suite::AsciiFile file(folder + "/" + file_name_);
  // Set only after the file has opened, since path() and offer_to_open() take a folder that is not
  // blank as proof of a file.
  folder_ = folder;
  return file;
}

void DelimitedExport::write(const std::vector<Values>& rows) {
  // Returns before opening anything, so an empty block writes no headings and raises no error.
  if (rows.empty()) return;
  std::vector<Kind> kinds;
  for (const Column& column : columns_) kinds.push_back(column.kind);
  try {
    suite::AsciiFile file = open();
    if (header_due_) {
      std::vector<std::string> headings;
      // Headings are quoted here because they are joined directly; the rows below use
      // formatted_value(), as delimited_line() adds the quotes.
      for (const Column& column : columns_) headings.push_back(delimited_field(column.heading, text));
      file.add(join(headings, separator));
    }
    for (const Values& row : rows) {
      std::vector<std::string> fields;
      for (std::size_t i = 0; i < columns_.size(); ++i) fields.push_back(formatted_value(row.at(i), kinds[i]));
      file.add(delimited_line(fields, kinds, limits_));
    }
    file.close();
  } catch (const Error& failure) {
    throw Error(concat("No se pudo generar el archivo ", file_name_, ".||", failure.what()), "Exportación");
  }
  // Reached only when the block was written and closed without an error, so later blocks go on
  // without headings.
  header_due_ = false;
}

std::string DelimitedExport::path() const { return folder_.empty() ? "" : folder_ + "/" + file_name_; }

void DelimitedExport::offer_to_open() const {
  if (folder_.empty()) return;
  // The answers are button positions counted from 1, so the names must keep the order of the
  // buttons.
  enum { open_file = 1, show_folder, cancel };
  const int answer = context_.screen.ask(
      concat("¿Abrir el archivo?|||Archivo Generado: ", file_name_, "|Carpeta Destino: ", folder_, "||"),
      "Apertura de Archivo", ui::Icon::question, {"&Abrir Archivo", "&Mostrar en Carpeta", "Ca&ncelar"}, cancel);
  if (answer == open_file) os::open_with_desktop(folder_ + "/" + file_name_);
  if (answer == show_folder) os::open_with_desktop(folder_);
}

}  // namespace zelvor::sales
