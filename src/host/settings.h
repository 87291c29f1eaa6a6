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
  // The command-line option that overrides it; blank for none.
  std::string_view option = {};
};

namespace setting {

inline constexpr SettingName server{"DB", "Server", "--server"};
inline constexpr SettingName database{"DB", "Database", "--database"};
inline constexpr SettingName database_user{"DB", "User", "--db-user"};
inline constexpr SettingName password{"DB", "Pass"};
inline constexpr SettingName company{"Puesto", "Empresa", "--company"};
inline constexpr SettingName user{"Puesto", "Usuario", "--user"};
inline constexpr SettingName branch{"Puesto", "Sucursal", "--branch"};
inline constexpr SettingName business_unit{"Puesto", "UnidadNegocio", "--unit"};
inline constexpr SettingName language{"Puesto", "Idioma", "--language"};
inline constexpr SettingName tax_agency_client{"AFIP", "Cliente"};

// Those that an option overrides.
inline constexpr SettingName with_options[] = {server, database, database_user, company,
                                               user,   branch,   business_unit, language};

}  // namespace setting

// The settings file, and over it what the options and the environment say. The file is never written.
class Settings {
 public:
  struct Entry {
    SettingName name;
    std::string value;
    // Where it was given, for messages: "la opción --user"; blank for a default of the program's own.
    std::string origin = {};
  };

  // With no path, the user's usual file, which need not exist. Throws Error when the file cannot be used.
  Settings(const std::string& path, std::vector<Entry> overrides);

  // Blank when it is not set.
  std::string text(SettingName name) const;
  // Throws Error when it is set to anything but a whole number.
  std::optional<int> number(SettingName name) const;
  void set_default(SettingName name, std::string value);

  // A sentence that tells how to mend the setting, whether it was given by an option, the file, or neither, and
  // whether the file exists: "Corrija la opción --user.", with `verb` "Corrija".
  std::string mend(std::string_view verb, SettingName name) const;
  // What the user should hear of at start-up: that others can read the password in the file. Blank for nothing.
  std::string warning() const;

 private:
  // The last override of the setting, if any.
  const Entry* override_of(SettingName name) const;

  std::shared_ptr<const IniFile> file_;
  std::vector<Entry> overrides_;
};

}  // namespace zelvor::host
