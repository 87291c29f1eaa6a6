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

void upgrade_company(db::Sql& sql) {
  static_assert(schema_version == 7, "say here how a company of the schema before is brought up to this one");
  const int version = stored_version(sql);
  if (version < 4 || version >= schema_version) return;
  // Schema 6 and those before multiplied amounts in the engine, which overflowed for large ones.
  run_folder(sql, "tables/01_amounts.sql");
  if (version == 4) {
    // The sums of the customer accounts that the database keeps, built from the rows written so far.
    run_folder(sql, "tables/92_account_sums.sql");
  } else if (version == 5) {
    // Schema 5 kept a descending twin of their indexes, which nothing reads (tables/99_descending.sql).
    sql.execute("drop index ctsum_porclienteid_d");
    sql.execute("drop index ctsapl_porclienteid_d");
  }
  run_folder(sql, "tables/93_account_sums_upkeep.sql");
  run_folder(sql, "routines/qp_cc_prorrateo_cta.sql");
  if (version == 4) sql.execute("execute procedure ctacte_sumas_construir");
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
