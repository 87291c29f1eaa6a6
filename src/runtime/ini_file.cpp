#include "runtime/ini_file.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <algorithm>

#include "runtime/errors.h"
#include "runtime/os.h"

namespace zelvor {
namespace {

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
  const std::scoped_lock lock(mutex_);
  CSimpleIniA ini;
  load(ini, path_);
  const char* value = ini.GetValue(one_line(section).c_str(), one_line(key).c_str());
  return std::string(value != nullptr ? value : otherwise);
}

void IniFile::update(std::string_view section, std::string_view key, std::string_view value) {
  const std::scoped_lock lock(mutex_);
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
