#pragma once

#include <string>
#include <string_view>

namespace zelvor::suite {

// ARCHIVOASCII: a text file for other programs, in the Windows code page and with CR LF. It is created when missing
// and appended to. Failures throw Error.
class AsciiFile {
 public:
  explicit AsciiFile(std::string path);

  // One line: trailing blanks are dropped, and a line break within it becomes a blank.
  void add(std::string_view line);
  // The last lines are in the file only after this.
  void close();

 private:
  std::string path_;
  std::string unwritten_;
};

}  // namespace zelvor::suite
