#pragma once

#include <optional>
#include <string>
#include <vector>

#include "suite/data/ascii_file.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// A file for a spreadsheet, in the folder "Brunsol" of the temporary one: a line of headings and then a line for each
// row, with ';' between the fields. It belongs to one run of a window, and grows with every write().
class DelimitedExport {
 public:
  enum Kind { text, number, date };
  struct Column {
    std::string heading;
    Kind kind;
  };
  // In characters. A field that would take the line past `truncate_after` is cut to what is left and marked as cut,
  // and the row's further fields are left out; no line is longer than `longest`.
  struct LineLimits {
    std::size_t truncate_after;
    std::size_t longest;
  };

  DelimitedExport(suite::Context& context, std::string file_name, std::vector<Column> columns,
                  std::optional<LineLimits> limits = {});

  // Replaces the last run's file with an empty one. A folder that cannot be written is not reported until there is
  // something to write.
  void start();
  // Each row has a value for each column. Throws Error when the file cannot be written.
  void write(const std::vector<Values>& rows);
  // Asks whether to open the file or its folder, if there is a file.
  void offer_to_open() const;
  // Where the file is; blank until it could be written.
  std::string path() const;

 private:
  suite::AsciiFile open();
  void remove_old_file(const std::string& path) const;

  suite::Context& context_;
  std::string file_name_;
  std::vector<Column> columns_;
  std::optional<LineLimits> limits_;
  // Blank until the file could be written.
  std::string folder_;
  bool header_due_ = true;
};

// A value as the file holds it: text quoted, and written so that a spreadsheet does not take it for a formula; a number
// in 20 places with 4 decimals; a date as dd/mm/yyyy.
std::string delimited_field(const Value& value, DelimitedExport::Kind kind);
// The same without its quotes.
std::string formatted_value(const Value& value, DelimitedExport::Kind kind);
// The fields, each formatted and of its kind, as one line of the file.
std::string delimited_line(const std::vector<std::string>& formatted, const std::vector<DelimitedExport::Kind>& kinds,
                           const std::optional<DelimitedExport::LineLimits>& limits);

}  // namespace zelvor::sales
