#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ini_file.h"

namespace zelvor::host {

struct SettingName {
  std::string_view section;
  std::string_view key;
};

namespace setting {

inline constexpr SettingName server{"DB", "Server"};
inline constexpr SettingName database{"DB", "Database"};
inline constexpr SettingName database_user{"DB", "User"};
inline constexpr SettingName password{"DB", "Pass"};
inline constexpr SettingName company{"Puesto", "Empresa"};
inline constexpr SettingName user{"Puesto", "Usuario"};
inline constexpr SettingName branch{"Puesto", "Sucursal"};
inline constexpr SettingName business_unit{"Puesto", "UnidadNegocio"};
inline constexpr SettingName language{"Puesto", "Idioma"};
inline constexpr SettingName tax_agency_client{"AFIP", "Cliente"};

}  // namespace setting

// The settings file, and over it what the options and the environment say. The file is never written.
class Settings {
 public:
  struct Entry {
    SettingName name;
    std::string value;
  };

  // With no path, the user's usual file, which need not exist. Throws Error when the file cannot be used.
  Settings(const std::string& path, std::vector<Entry> overrides);

  // Blank when it is not set.
  std::string text(SettingName name) const;
  // Throws Error when it is set to anything but a whole number.
  std::optional<int> number(SettingName name) const;
  void set_default(SettingName name, std::string value);

  // `[DB] Server`, with the file to find it in, for messages.
  std::string describe(SettingName name) const;
  // What the user should hear of at start-up: that others can read the password in the file. Blank for nothing.
  std::string warning() const;

 private:
  std::shared_ptr<const IniFile> file_;
  std::vector<Entry> overrides_;
};

}  // namespace zelvor::host
