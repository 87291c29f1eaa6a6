/*
 * Collects converted lines in memory and appends them to the file once 64 KB have gathered;
 * close() appends the rest.
 */
#include "suite/data/ascii_file.h"

#include <algorithm>

#include "runtime/os.h"
#include "runtime/text.h"

namespace zelvor::suite {

AsciiFile::AsciiFile(std::string path) : path_(std::move(path)) { os::append_to_file(path_, ""); }

void AsciiFile::add(std::string_view line) {
  constexpr std::size_t bytes_to_a_write = 64 * 1024;
  // The pair goes first, so that CR LF becomes one blank and not two.
  std::string text = replace_all(line, "\r\n", " ");
  std::ranges::replace_if(
      text, [](char c) { return c == '\r' || c == '\n'; }, ' ');
  unwritten_ += to_windows_1252(clip(text)) + "\r\n";
  if (unwritten_.size() >= bytes_to_a_write) close();
}

void AsciiFile::close() {
  os::append_to_file(path_, unwritten_);
  unwritten_.clear();
}

}  // namespace zelvor::suite
