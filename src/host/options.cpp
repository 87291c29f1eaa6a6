/*
 * Reads the command line from left to right into Options and holds the help text. Options that
 * stand for a setting are only collected, for Settings to apply later; the first argument that is
 * not understood ends the reading with an Error.
 */
#include "host/options.h"

#include <algorithm>

#include "runtime/errors.h"

namespace zelvor::host {
namespace {

[[noreturn]] void refuse(const std::string& text) { throw Error(text + " Consulte zelvor --help.", "Opciones"); }

}  // namespace

Options Options::parse(const std::vector<std::string>& arguments) {
  Options options;
  for (auto next = arguments.begin(); next != arguments.end();) {
    const std::string& argument = *next++;
    // Only the first '=' separates: "--database=a=b" has the name "--database" and the value
    // "a=b". Without one, `name` is the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    // Takes "--user=1" as well as "--user 1". In the second form it moves `next` past the value,
    // so it must be called once, and only for an option that has one.
    const auto value = [&] {
      if (equals != std::string::npos) return argument.substr(equals + 1);
      if (next == arguments.end()) refuse("Falta el valor de la opción " + name + ".");
      return *next++;
    };

    // A setting added to this table is accepted without a change here, but the help text is
    // written by hand.
    const auto* known = std::ranges::find(setting::with_options, name, &SettingName::option);
    if (known != std::end(setting::with_options)) {
      // The third part says where the value came from, such as "la opción --user".
      options.overrides.push_back({*known, value(), "la opción " + name});
    } else if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--list") {
      options.list = true;
    } else if (name == "--open") {
      // May be repeated; the procedures keep the order in which they were given.
      options.procedures_to_open.push_back(value());
    } else if (name == "--settings") {
      options.settings_file = value();
    } else {
      refuse("No se reconoce la opción " + name + ".");
    }
  }
  return options;
}

std::string_view Options::help_text() {
  return R"(Uso: zelvor [OPCIÓN]...

Zelvor, el módulo de ventas. Sin configuración crea una empresa de demostración
en la carpeta de datos del usuario y la abre.

  --open NOMBRE       abre enseguida ese procedimiento del módulo
  --list              lista los procedimientos del módulo, uno por línea
  --settings ARCHIVO  usa ese archivo en lugar de ~/.config/zelvor/zelvor.ini
  --help              muestra esta ayuda

Cada una de estas opciones reemplaza una clave del archivo de configuración:

  --server EQUIPO     [DB] Server: servidor Firebird, "equipo" o "equipo/puerto";
                      sin servidor, el programa abre el archivo por sí mismo
  --database BASE     [DB] Database: archivo o alias de la base de datos
  --db-user NOMBRE    [DB] User: usuario del servidor
  --company NÚMERO    [Puesto] Empresa: por omisión, la primera
  --user NÚMERO       [Puesto] Usuario: por omisión, ninguno (el 1 en la demostración)
  --branch NÚMERO     [Puesto] Sucursal: por omisión, la primera
  --unit CÓDIGO       [Puesto] UnidadNegocio: por omisión, la primera
  --language NÚMERO   [Puesto] Idioma: por omisión, 0 (textos sin traducir)

La contraseña del servidor nunca va en la línea de comandos de zelvor: se toma de la
variable de entorno ZELVOR_DB_PASSWORD o de la clave [DB] Pass. No pasa al entorno de
ningún programa que zelvor inicie (ni ZELVOR_DB_PASSWORD ni ISC_PASSWORD).

La clave [AFIP] Cliente nombra el programa que autoriza los comprobantes
electrónicos. Ese programa recibe la contraseña solo con la opción -p de su línea
de comandos, porque así la pide; mientras corre, los demás usuarios del equipo
pueden verla.
)";
}

}  // namespace zelvor::host
