/*
 * Layers command-line options, the environment and the program's own defaults over an ini file.
 * The constructor checks the file line by line, then adds the password from the environment.
 * text() looks for an override, newest first, and falls back to the file; number(), set_default()
 * and mend() build on the same lookup. The order of overrides_ is therefore precedence: what is
 * appended later wins.
 */
#include "host/settings.h"

#include <charconv>
#include <ranges>

#include "runtime/concat.h"
#include "runtime/errors.h"
#include "runtime/os.h"
#include "runtime/text.h"

namespace zelvor::host {
namespace {

constexpr const char* title = "Configuración";

// A line that meant to name the real company must not be passed over for the demonstration one.
void check_syntax(const std::string& path) {
  // Left in place, a byte order mark would keep the first line from starting with '[' and a good
  // file would be refused.
  const std::string contents = replace_all(replace_all(os::read_file(path), "\xEF\xBB\xBF", ""), "\r", "");
  bool in_section = false;
  for (int number = 1; const std::string& written : split(contents, '\n')) {
    const std::string line = trim(replace_all(written, "\t", " "));
    const bool is_section = line.starts_with('[') && line.find(']') != std::string::npos;
    // A key counts only after a section heading: "Server=x" on the first line is refused, below
    // "[DB]" it passes.
    const bool is_key = in_section && line.find('=') != std::string::npos;
    if (!line.empty() && !line.starts_with(';') && !line.starts_with('#') && !is_section && !is_key) {
      throw Error(concat("No se entiende la línea ", number, " del archivo de configuración ", path,
                         ". Cada línea debe ser una [Sección] o, dentro de una, Clave=Valor."),
                  title);
    }
    in_section |= is_section;
    ++number;
  }
}

}  // namespace

Settings::Settings(const std::string& path, std::vector<Entry> overrides)
    : file_(std::make_shared<IniFile>(path.empty() ? os::config_folder() + "/zelvor.ini" : path)),
      overrides_(std::move(overrides)) {
  if (os::file_exists(file_->path())) {
    check_syntax(file_->path());
  } else if (!path.empty()) {
    throw Error("No existe el archivo de configuración " + path + ". Verifique la opción --settings.", title);
  }
  // Appended after the overrides passed in, so the environment's password wins over them and over
  // the file. An empty variable counts as unset.
  if (std::string password = os::environment("ZELVOR_DB_PASSWORD"); !password.empty()) {
    overrides_.push_back({setting::password, std::move(password), "la variable de entorno ZELVOR_DB_PASSWORD"});
  }
}

// The pointer leads into overrides_, so it must not be kept across a push_back.
const Settings::Entry* Settings::override_of(SettingName name) const {
  for (const Entry& entry : overrides_ | std::views::reverse) {
    if (equal_ignoring_case(entry.name.section, name.section) && equal_ignoring_case(entry.name.key, name.key)) {
      return &entry;
    }
  }
  return nullptr;
}

std::string Settings::text(SettingName name) const {
  // An override with an empty value still hides the one in the file.
  if (const Entry* given = override_of(name)) return given->value;
  return file_->fetch(name.section, name.key);
}

std::optional<int> Settings::number(SettingName name) const {
  const std::string written = text(name);
  if (written.empty()) return std::nullopt;
  int number = 0;
  const char* end = written.data() + written.size();
  const auto [stop, error] = std::from_chars(written.data(), end, number);
  // from_chars stops at the first character it cannot use, so "12,5" ends early with no error
  // code; comparing `stop` with the end catches it. A number too big for int sets the error code.
  if (error != std::errc{} || stop != end) {
    throw Error("\"" + written + "\" no es un número entero. " + mend("Corrija", name), title);
  }
  return number;
}

void Settings::set_default(SettingName name, std::string value) {
  // Appending is enough to take effect even over an empty override, because the search runs from
  // the back.
  if (text(name).empty()) overrides_.push_back({name, std::move(value)});
}

std::string Settings::warning() const {
  const std::string& path = file_->path();
  // Asks the file itself and not text(): a password given elsewhere does not remove the one that
  // others can read here.
  if (file_->fetch(setting::password.section, setting::password.key).empty() || !os::others_can_read(path)) return {};
  return concat("Otros usuarios del equipo pueden leer el archivo de configuración ", path,
                ", que guarda la contraseña de la base de datos ([DB] Pass). Déjelo solo para usted, por ejemplo con "
                "«chmod 600 ",
                path, "».");
}

std::string Settings::mend(std::string_view verb, SettingName name) const {
  const Entry* given = override_of(name);
  // Defaults have no origin the user could correct, so they fall through to the advice about the
  // file.
  if (given != nullptr && !given->origin.empty()) return concat(verb, " ", given->origin, ".");
  const std::string key = concat("[", name.section, "] ", name.key);
  const std::string or_option = name.option.empty() ? "" : concat(", o use la opción ", name.option);
  const std::string& path = file_->path();
  if (os::file_exists(path)) return concat(verb, " ", key, " en ", path, or_option, ".");
  // The usual file need not exist; the user has to be told to make it, not to correct it.
  return concat("El archivo de configuración ", path, " no existe: créelo con la sección [", name.section,
                "] y en ella una línea ", name.key, "=…", or_option, ".");
}

}  // namespace zelvor::host
