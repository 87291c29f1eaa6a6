#include "suite/setup/company.h"

#include "runtime/concat.h"
#include "suite/setup/script.h"

namespace zelvor::suite {
namespace {

void run_folder(db::Sql& sql, std::string_view folder) {
  for (const Script& script : embedded_scripts()) {
    if (script.name.starts_with(folder)) run_script(sql, script);
  }
}

// 0 when the database has none.
int stored_version(db::Sql& sql) {
  const bool has_table =
      sql.row(sql.dialect().engine() == db::Engine::firebird
                  ? "select 1 from rdb$relations where rdb$relation_name = 'VERSION_ESQUEMA'"
                  : "select 1 from information_schema.tables where upper(table_name) = 'VERSION_ESQUEMA'")
          .has_value();
  return has_table ? sql.value<int>("select max(version) from version_esquema") : 0;
}

}  // namespace

void create_company(db::Sql& sql, Contents contents) {
  run_folder(sql, "tables/");
  run_folder(sql, "routines/");
  if (contents >= Contents::base) run_folder(sql, "demo/base/");
  if (contents >= Contents::demonstration) run_folder(sql, "demo/company/");
  sql.execute("insert into version_esquema (version) values (?)", schema_version);
}

void check_schema_version(db::Sql& sql) {
  const int version = stored_version(sql);
  if (version == schema_version) return;
  if (version == 0) {
    throw Error("La base de datos no contiene una empresa de Zelvor, o su creación quedó incompleta.", "Base de datos");
  }
  throw Error(concat("La base de datos es de la versión ", version, " y este programa usa la versión ", schema_version,
                     ". Debe actualizar ", version < schema_version ? "la base de datos." : "el programa."),
              "Base de datos");
}

}  // namespace zelvor::suite
