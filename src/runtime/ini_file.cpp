#include "runtime/ini_file.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "runtime/errors.h"
#include "runtime/os.h"

namespace zelvor {
namespace {

// Makes the writers of a file take turns, across threads and processes. The lock is on the folder because each update
// replaces the file. Where there is no folder to lock, writing fails anyway and says why.
class WriterLock {
 public:
  explicit WriterLock(const std::filesystem::path& file)
      : folder_(open(file.has_parent_path() ? file.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC)) {
    if (folder_ >= 0) flock(folder_, LOCK_EX);
  }
  WriterLock(const WriterLock&) = delete;
  WriterLock& operator=(const WriterLock&) = delete;
  ~WriterLock() {
    if (folder_ >= 0) close(folder_);
  }

 private:
  int folder_;
};

void load(CSimpleIniA& ini, const std::string& path) {
  ini.SetSpaces(false);
  if (!os::file_exists(path)) return;
  if (ini.LoadData(os::read_file(path)) < 0) throw Error("No se puede interpretar el archivo " + path + ".");
}

// A line break would start another key or section.
std::string one_line(std::string_view text) {
  std::string line(text);
  std::ranges::replace_if(
      line, [](char c) { return c == '\n' || c == '\r'; }, ' ');
  return line;
}

}  // namespace

std::string IniFile::fetch(std::string_view section, std::string_view key, std::string_view otherwise) const {
  CSimpleIniA ini;
  load(ini, path_);
  const char* value = ini.GetValue(one_line(section).c_str(), one_line(key).c_str());
  return std::string(value != nullptr ? value : otherwise);
}

void IniFile::update(std::string_view section, std::string_view key, std::string_view value) {
  const WriterLock lock(path_);
  CSimpleIniA ini;
  load(ini, path_);
  std::string text;
  if (ini.SetValue(one_line(section).c_str(), one_line(key).c_str(), one_line(value).c_str()) < 0 ||
      ini.Save(text) < 0) {
    throw Error("No se puede actualizar el archivo " + path_ + ".");
  }
  os::replace_file(path_, text);
}

}  // namespace zelvor
