#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace zelvor {

// An INI file on disk, safe to share between threads and processes. Sections and keys match without regard to case. A
// missing file reads as empty; one that cannot be read or written throws Error.
class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  std::string fetch(std::string_view section, std::string_view key, std::string_view otherwise = {}) const;
  // Written at once, and whole or not at all.
  void update(std::string_view section, std::string_view key, std::string_view value);

 private:
  std::string path_;
};

}  // namespace zelvor
