/*
 * Turns the settings into a company that can be worked in: picks or makes the database, upgrades
 * it, reads who works where, and opens applications on it. The constructor does this in a fixed
 * order, as each step leaves in the members or the settings what a later one reads. Defaults for
 * the demonstration company go into the settings on the way, so later steps look them up like
 * written ones. What cannot be used ends in an Error with a text for the user.
 */
#include "host/company.h"

#include <unistd.h>

#include <cstdint>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "db/pool.h"
#include "desktop/conversions.h"
#include "runtime/concat.h"
#include "runtime/os.h"
#include "suite/setup/company.h"
#include "tables/empresas.h"
#include "tables/empresas_suc.h"
#include "tables/empresas_unid_negocios.h"
#include "tables/seg_usuarios.h"

namespace zelvor::host {
namespace {

using desktop::qt;

// Nothing connects yet. The address is copied into the function, which can be called after the
// caller's own is gone.
db::Connector connector_to(const db::firebird::Address& address) {
  return [address] { return db::firebird::connect(address); };
}

db::Sql sql_over(db::Connector connector) { return {std::move(connector), db::Dialect(db::Engine::firebird)}; }

// FNV-1a, which stays the same from one build to the next.
std::uint32_t stable_hash(std::string_view text) {
  std::uint32_t hash = 2166136261U;
  // Without the cast a signed char would extend its sign: byte 0xC3, as in UTF-8 accents, would
  // enter the XOR as 0xFFFFFFC3 and change the name of the file. The product wraps modulo 2^32, as
  // unsigned arithmetic does.
  for (const char each : text) hash = (hash ^ static_cast<unsigned char>(each)) * 16777619U;
  return hash;
}

}  // namespace

bool create_demonstration_company(const std::string& path, const db::firebird::CreateOptions& options) {
  if (os::file_exists(path)) return false;
  const Error failure("No se puede crear la empresa de demostración en " + path +
                      ". Verifique los permisos de la carpeta.");
  // Its name starts with the target path, so the folder lies beside the target and the rename
  // stays within one file system. It is deleted on every way out, exceptions included, with
  // whatever is still in it.
  const QTemporaryDir workshop(qt(path) + "-XXXXXX");
  if (!workshop.isValid()) throw failure;

  const db::firebird::Address address{.database = workshop.filePath("empresa.fdb").toStdString()};
  // Waiting for the disk at each of its statements would take many times as long, so it is waited for once.
  db::firebird::create_database(address, {.forced_writes = false});
  {
    // The block destroys `sql` before the file is synced and renamed.
    db::Sql sql = sql_over(connector_to(address));
    suite::create_company(sql, suite::Contents::demonstration);
  }
  // What was written without waiting may still be in the system's cache, so one fsync brings it to
  // the disk before the file gets its final name.
  if (options.forced_writes) {
    db::firebird::force_writes(address);
    QFile file(qt(address.database));
    if (!file.open(QIODevice::ReadOnly) || fsync(file.handle()) != 0) throw failure;
  }
  // This replaces nothing: if another process was quicker, its company stays.
  if (QFile::rename(qt(address.database), qt(path))) return true;
  // The rename also fails when the target exists. Then another process made the company, and that
  // counts as "not made here" and not as an error.
  if (!os::file_exists(path)) throw failure;
  return false;
}

// `language_` is read from `settings_`, not from the moved parameter, so `settings_` must stay
// declared before it.
Company::Company(Settings settings)
    : settings_(std::move(settings)), language_(settings_.number(setting::language).value_or(0)) {
  choose_database();
  db::Sql sql = sql_over(connector_);
  suite::upgrade_company(sql);
  suite::check_schema_version(sql);
  read_company(sql);
  // This needs the flag that read_company sets, and must precede read_workplace, which looks up
  // the user.
  if (is_demonstration_) {
    settings_.set_default(setting::user, "1");
    settings_.set_default(setting::tax_agency_client, os::program_folder() + "/zelvor-afip-simulator");
  }
  read_workplace(sql);
}

// A server without a database is an error, neither of them means the demonstration company, and a
// named database is used as it is.
void Company::choose_database() {
  const std::string server = settings_.text(setting::server);
  if (settings_.text(setting::database).empty()) {
    if (!server.empty()) {
      throw Error("Falta el nombre de la base de datos del servidor " + server + ". " +
                      settings_.mend("Complete", setting::database),
                  "Configuración");
    }
    const std::string path = os::data_folder() + "/demostracion.fdb";
    is_new_ = create_demonstration_company(path);
    // The connector below, windows_file and open read the path back from this setting.
    settings_.set_default(setting::database, path);
  }
  connector_ = db::pooled(connector_to({server, settings_.text(setting::database),
                                        settings_.text(setting::database_user), settings_.text(setting::password)}));
}

// Without a number in the settings the first company is taken, so this refuses an unknown number
// and also an empty table.
void Company::read_company(db::Sql& sql) {
  const std::optional<int> chosen = settings_.number(setting::company);
  const std::optional<Empresas> company = chosen ? sql.find<Empresas>(*chosen) : sql.first<Empresas>({});
  if (!company) refuse("la empresa", setting::company);
  id_ = company->id_empresa;
  name_ = company->razon_social;
  is_demonstration_ = company->flag_demo != 0;
}

// No user is allowed and leaves `user_` at -1, but a number that is not in the table is refused.
void Company::read_workplace(db::Sql& sql) {
  if (const std::optional<int> chosen = settings_.number(setting::user)) {
    const std::optional<SegUsuarios> user = sql.find<SegUsuarios>(*chosen);
    if (!user) refuse("el usuario", setting::user);
    user_ = *chosen;
    user_name_ = trim(user->firstname + " " + user->lastname.str());
  }

  for (const EmpresasSuc& branch : sql.select<EmpresasSuc>()) branch_names_[branch.id_sucursal] = branch.descripcion;
  // The map is ordered by number, so with branches 3 and 7 the default is 3. With no branches it
  // is 0.
  branch_ = settings_.number(setting::branch).value_or(branch_names_.empty() ? 0 : branch_names_.begin()->first);
  // Branch 0 is none: the windows ask for one.
  if (branch_ != 0 && !branch_names_.contains(branch_)) refuse("la sucursal", setting::branch);

  const std::string chosen = settings_.text(setting::business_unit);
  const auto unit = chosen.empty() ? sql.first<EmpresasUnidNegocios>({}) : sql.find<EmpresasUnidNegocios>(chosen);
  // Only a unit that was asked for can be missing. A table without units leaves `unit_` empty.
  if (!unit && !chosen.empty()) refuse("la unidad de negocio", setting::business_unit);
  if (unit) {
    unit_ = unit->id_unid_negocio;
    unit_name_ = unit->descripcion;
  }
}

// The trim is for a setting without a value: "la empresa " becomes "la empresa".
void Company::refuse(const std::string& what, SettingName name) const {
  throw Error("En la base de datos no existe " + trim(what + " " + settings_.text(name)) + ". " +
                  settings_.mend("Corrija", name),
              "Configuración");
}

std::unique_ptr<suite::Application> Company::open(suite::Catalogue catalogue, ui::Screen& screen,
                                                  std::string folder) const {
  // It holds its own copy of the settings, so it does not depend on this Company staying alive.
  const auto read = [settings = settings_](std::string_view section, std::string_view key) {
    return settings.text({section, key});
  };
  // Worked out first, because `folder` is moved away in the next statement.
  std::string windows = windows_file(folder);
  auto application = std::make_unique<suite::Application>(suite::Workstation{.connector = connector_,
                                                                             .user = user_,
                                                                             .folder = std::move(folder),
                                                                             .windows_file = windows,
                                                                             .setting = read},
                                                          std::move(catalogue), screen);
  suite::Globals& glo = application->glo;
  glo.id_empresa.set(id_);
  glo.id_sucursal.set(branch_);
  glo.id_unid_negocio.set(unit_);
  glo.id_idioma.set(language_);
  glo.encabezado_rpt.set(name_);
  // It goes into the files of the report program, so it carries no password.
  const std::string server = settings_.text(setting::server);
  // Server "equipo" and database "ventas" give "equipo:ventas"; without a server it is the
  // database alone.
  glo.ownername.set((server.empty() ? "" : server + ":") + settings_.text(setting::database));
  return application;
}

// A file for each company of each database, named for the database's file and told apart by a hash of where the
// database is. A company made anew remembers nothing of one that had its place; one that has no file yet starts from
// the file that every company shared before.
std::string Company::windows_file(const std::string& folder) const {
  const std::string server = settings_.text(setting::server);
  const std::string database = settings_.text(setting::database);
  // For company 1 in /datos/empresa.fdb without a server, the key is ":/datos/empresa.fdb#1" and
  // the file is "empresa-1-", the hash in hexadecimal and ".cfg".
  const std::string key = concat(server, ":", database, "#", id_);
  const std::string path = concat(folder, "/ventanas/", QFileInfo(qt(database)).completeBaseName().toStdString(), "-",
                                  id_, "-", QString::number(stable_hash(key), 16).toStdString(), ".cfg");
  const std::string shared = folder + "/Ventanas.cfg";
  os::create_directory(folder + "/ventanas");
  // A new database at the same path has the same key, and so would find the old file.
  if (is_new_) {
    if (os::file_exists(path)) os::remove_file(path);
  } else if (!os::file_exists(path) && os::file_exists(shared)) {
    os::write_file(path, os::read_file(shared));
  }
  return path;
}

// The branch comes from `glo`, the user and unit from what the constructor read. A branch that is
// not in the map, such as 0, shows as "ninguna".
std::string Company::describe_workplace(const suite::Globals& glo) const {
  const auto branch = branch_names_.find(glo.id_sucursal.get());
  return join({"Usuario: " + (user_ < 0 ? "ninguno" : user_name_),
               "Sucursal: " + (branch == branch_names_.end() ? "ninguna" : branch->second),
               "Unidad de negocio: " + (unit_.empty() ? "ninguna" : unit_name_)},
              "   ·   ");
}

}  // namespace zelvor::host
