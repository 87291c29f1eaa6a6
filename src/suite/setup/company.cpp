#include "suite/setup/company.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "runtime/concat.h"
#include "suite/data/vocabulary.h"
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

// An object of the schema, as its DROP statement names its kind.
struct SchemaObject {
  std::string_view kind;
  std::string_view name;
};

// The kept sums of the accounts, which schema 4 had none of, each before what it depends on.
constexpr std::array<SchemaObject, 38> account_sums{{
    {"trigger", "cbtes_aplica_sumas_despues"},
    {"trigger", "cbtes_aplica_sumas_antes"},
    {"trigger", "cbtes_sumas_despues"},
    {"trigger", "cbtes_sumas_antes"},
    {"trigger", "clientes_ctacte_sumas_despues"},
    {"trigger", "clientes_ctacte_sumas_antes"},
    {"trigger", "ctacte_sumas_number"},
    {"trigger", "ctacte_sumas_aplica_number"},
    {"trigger", "ctacte_saldos_number"},
    {"trigger", "ctacte_sumas_mes_number"},
    {"trigger", "ctacte_sumas_aplica_mes_number"},
    {"trigger", "ctacte_resumen_mes_number"},
    {"function", "ctacte_sumas_cambio_fila"},
    {"function", "ctacte_sumas_cambio_cbte"},
    {"procedure", "ctacte_sumas_fila_aplicada"},
    {"procedure", "ctacte_sumas_construir"},
    {"procedure", "ctacte_saldos_construir"},
    {"procedure", "ctacte_meses_construir"},
    {"procedure", "ctacte_sumas_plegar"},
    {"procedure", "ctacte_sumas_cbte"},
    {"procedure", "ctacte_sumas_alrededor"},
    {"procedure", "ctacte_sumas_enlace"},
    {"procedure", "ctacte_sumas_fila"},
    {"procedure", "ctacte_resumen_construir"},
    {"procedure", "ctacte_resumen_plegar"},
    {"procedure", "ctacte_resumen_fila"},
    {"function", "ctacte_mes"},
    {"view", "ctacte_sumas_de_enlaces"},
    {"view", "ctacte_sumas_de_filas"},
    {"index", "clicta_porcliestvence_d"},
    {"index", "clicta_porcliestvence"},
    {"table", "ctacte_resumen_mes"},
    {"table", "ctacte_sumas_aplica_mes"},
    {"table", "ctacte_sumas_mes"},
    {"table", "ctacte_saldos"},
    {"table", "ctacte_sumas_aplica"},
    {"table", "ctacte_sumas"},
    {"sequence", "ctacte_sumas_ids"},
}};

// The statement's own kept sums by month, which schema 18 and those before had none of, each before what it depends
// on; the table takes its indexes with it.
constexpr std::array<SchemaObject, 5> statement_sums{{
    {"trigger", "ctacte_resumen_mes_number"},
    {"procedure", "ctacte_resumen_construir"},
    {"procedure", "ctacte_resumen_plegar"},
    {"procedure", "ctacte_resumen_fila"},
    {"table", "ctacte_resumen_mes"},
}};

// The kept sums of the customers' points, which schema 12 and those before had none of, each before what it depends
// on. The table takes its indexes with it.
constexpr std::array<SchemaObject, 14> points_sums{{
    {"trigger", "cbtes_ptos_sumas_despues"},
    {"trigger", "cbtes_ptos_sumas_antes"},
    {"trigger", "cbtes_items_ptos_sumas_despues"},
    {"trigger", "cbtes_items_ptos_sumas_antes"},
    {"trigger", "ptos_sumas_number"},
    {"function", "ptos_sumas_cambio_linea"},
    {"function", "ptos_sumas_cambio_cbte"},
    {"procedure", "ptos_sumas_construir"},
    {"procedure", "ptos_sumas_plegar"},
    {"procedure", "ptos_sumas_lineas"},
    {"procedure", "ptos_sumas_sumar"},
    {"view", "ptos_de_lineas"},
    {"table", "ptos_sumas"},
    {"sequence", "ptos_sumas_ids"},
}};

// The descending twins of the points sums' indexes, which schema 13 had: the sums are only summed and folded, and each
// twin cost every line of a save a page more (tables/99_descending.sql).
constexpr std::array<std::pair<SchemaObject, std::string_view>, 3> points_sums_twins{{
    {{"index", "ptsum_porclienteid_d"}, "ptos_sumas (id_cliente, id)"},
    {{"index", "ptsum_porcliprod_d"}, "ptos_sumas (id_cliente, id_producto, id_tipo_cbte, id)"},
    {{"index", "ptsum_porcliplegado_d"}, "ptos_sumas (id_cliente, plegado, id)"},
}};

// Those of `objects` that the database has, kept in their order.
std::vector<SchemaObject> present(db::Sql& sql, std::span<const SchemaObject> objects) {
  std::set<std::pair<std::string, std::string>> names;
  for (const db::Row& row :
       sql.rows("select 'trigger', rdb$trigger_name from rdb$triggers"
                " union all select 'function', rdb$function_name from rdb$functions"
                " union all select 'procedure', rdb$procedure_name from rdb$procedures"
                " union all select 'sequence', rdb$generator_name from rdb$generators"
                " union all select 'index', rdb$index_name from rdb$indices"
                " union all select 'exception', rdb$exception_name from rdb$exceptions"
                " union all select iif(rdb$view_blr is null, 'table', 'view'), rdb$relation_name from rdb$relations")) {
    names.emplace(trim(row[0].text()), lower(trim(row[1].text())));
  }
  std::vector<SchemaObject> found;
  std::ranges::copy_if(objects, std::back_inserter(found), [&](const SchemaObject& object) {
    return names.contains({std::string(object.kind), std::string(object.name)});
  });
  return found;
}

void drop_present(db::Sql& sql, std::span<const SchemaObject> objects) {
  for (const SchemaObject& object : present(sql, objects)) sql.execute(concat("drop ", object.kind, " ", object.name));
}

// The indexes of the vouchers that schemas 7, 9, 10, 11, 13 and 17 had none of, each with its descending twin
// (tables/99_descending.sql), those of the kept sums of the accounts that schema 16 and those before had none of, and
// the schema that added them.
struct NewIndex {
  SchemaObject object;
  std::string_view create;
  int schema;
};
constexpr std::array<NewIndex, 36> new_indexes{{
    {{"index", "cbt_portipo_estado"},
     "create index cbt_portipo_estado on cbtes (id_tipo_cbte, id_estado_cbte, id_trans)",
     8},
    {{"index", "cbt_portipo_estado_d"},
     "create descending index cbt_portipo_estado_d on cbtes (id_tipo_cbte, id_estado_cbte, id_trans)",
     8},
    {{"index", "cbt_portipo_cliente"},
     "create index cbt_portipo_cliente on cbtes (id_tipo_cbte, id_cliente, id_trans)",
     8},
    {{"index", "cbt_portipo_cliente_d"},
     "create descending index cbt_portipo_cliente_d on cbtes (id_tipo_cbte, id_cliente, id_trans)",
     8},
    {{"index", "cbt_portipo_nro"},
     "create index cbt_portipo_nro on cbtes (id_tipo_cbte, comprobante_nro, id_trans)",
     10},
    {{"index", "cbt_portipo_nro_d"},
     "create descending index cbt_portipo_nro_d on cbtes (id_tipo_cbte, comprobante_nro, id_trans)",
     10},
    {{"index", "cbt_portipo_fecha_nro"},
     "create index cbt_portipo_fecha_nro on cbtes (id_tipo_cbte, fecha, comprobante_nro, id_trans)",
     10},
    {{"index", "cbt_portipo_fecha_nro_d"},
     "create descending index cbt_portipo_fecha_nro_d on cbtes (id_tipo_cbte, fecha, comprobante_nro, id_trans)",
     10},
    {{"index", "cbt_portipo_clifecnro"},
     "create index cbt_portipo_clifecnro on cbtes (id_tipo_cbte, id_cliente, fecha, comprobante_nro, id_trans)",
     11},
    {{"index", "cbt_portipo_clifecnro_d"},
     "create descending index cbt_portipo_clifecnro_d on cbtes"
     " (id_tipo_cbte, id_cliente, fecha, comprobante_nro, id_trans)",
     11},
    {{"index", "cbt_portipo_cliente_suc"},
     "create index cbt_portipo_cliente_suc on cbtes (id_tipo_cbte, id_cliente, suc_destina, id_trans)",
     11},
    {{"index", "cbt_portipo_cliente_suc_d"},
     "create descending index cbt_portipo_cliente_suc_d on cbtes (id_tipo_cbte, id_cliente, suc_destina, id_trans)",
     11},
    {{"index", "cbt_portipo_vendedor"},
     "create index cbt_portipo_vendedor on cbtes (id_tipo_cbte, id_vendedor, id_trans)",
     11},
    {{"index", "cbt_portipo_vendedor_d"},
     "create descending index cbt_portipo_vendedor_d on cbtes (id_tipo_cbte, id_vendedor, id_trans)",
     11},
    {{"index", "cbt_portipo_clienteref"},
     "create index cbt_portipo_clienteref on cbtes (id_tipo_cbte, id_cliente_ref, id_cliente, id_trans)",
     12},
    {{"index", "cbt_portipo_clienteref_d"},
     "create descending index cbt_portipo_clienteref_d on cbtes (id_tipo_cbte, id_cliente_ref, id_cliente, id_trans)",
     12},
    {{"index", "cbt_portipo_centro"},
     "create index cbt_portipo_centro on cbtes (id_tipo_cbte, id_centro_costo, id_trans)",
     12},
    {{"index", "cbt_portipo_centro_d"},
     "create descending index cbt_portipo_centro_d on cbtes (id_tipo_cbte, id_centro_costo, id_trans)",
     12},
    {{"index", "cbt_porestado_fecha_comp"},
     "create index cbt_porestado_fecha_comp on cbtes (id_estado_cbte, fecha, comprobante_nro, id_trans)",
     12},
    {{"index", "cbt_porestado_fecha_comp_d"},
     "create descending index cbt_porestado_fecha_comp_d on cbtes (id_estado_cbte, fecha, comprobante_nro, id_trans)",
     12},
    {{"index", "cbt_portipo_dp1fec"},
     "create index cbt_portipo_dp1fec on cbtes (id_tipo_cbte, nota_part1, fecha, id_trans)",
     12},
    {{"index", "cbt_portipo_dp1fec_d"},
     "create descending index cbt_portipo_dp1fec_d on cbtes (id_tipo_cbte, nota_part1, fecha, id_trans)",
     12},
    {{"index", "cbt_portipo_dp2fec"},
     "create index cbt_portipo_dp2fec on cbtes (id_tipo_cbte, nota_part2, fecha, id_trans)",
     12},
    {{"index", "cbt_portipo_dp2fec_d"},
     "create descending index cbt_portipo_dp2fec_d on cbtes (id_tipo_cbte, nota_part2, fecha, id_trans)",
     12},
    {{"index", "cbt_portipo_cbteext"},
     "create index cbt_portipo_cbteext on cbtes (id_tipo_cbte, cbte_nro_externo, id_trans)",
     12},
    {{"index", "cbt_portipo_cbteext_d"},
     "create descending index cbt_portipo_cbteext_d on cbtes (id_tipo_cbte, cbte_nro_externo, id_trans)",
     12},
    {{"index", "cbt_portipo_imp_total"},
     "create index cbt_portipo_imp_total on cbtes (id_tipo_cbte, imp_total, id_trans)",
     14},
    {{"index", "cbt_portipo_imp_total_d"},
     "create descending index cbt_portipo_imp_total_d on cbtes (id_tipo_cbte, imp_total, id_trans)",
     14},
    {{"index", "val_porcliestado"},
     "create index val_porcliestado on valores (id_cliente, id_estado_valor, id_tipo_val, id_valor)",
     15},
    {{"index", "vmov_porclifecha"},
     "create index vmov_porclifecha on valores_mov (id_cliente, fecha_acreditacion, id_valor, renglon_nro)",
     15},
    {{"index", "ctsmes_porcliestmes"},
     "create index ctsmes_porcliestmes on ctacte_sumas_mes (id_estado_cbte, debito, aplicada, id_cliente, mes, id)",
     17},
    {{"index", "ctsum_porcliestfecha"},
     "create index ctsum_porcliestfecha on ctacte_sumas (id_estado_cbte, debito, aplicada, id_cliente, fecha, id)",
     17},
    {{"index", "ctsum_porcliestvence"},
     "create index ctsum_porcliestvence on ctacte_sumas (id_estado_cbte, debito, aplicada, id_cliente, fecha_vence,"
     " id)",
     17},
    {{"index", "ctsum_porcliestvence_d"},
     "create descending index ctsum_porcliestvence_d on ctacte_sumas"
     " (id_estado_cbte, debito, aplicada, id_cliente, fecha_vence, id)",
     17},
    {{"index", "cbt_porestado_tipo"},
     "create index cbt_porestado_tipo on cbtes (id_estado_cbte, id_tipo_cbte, id_trans)",
     18},
    {{"index", "cbt_porestado_tipo_d"},
     "create descending index cbt_porestado_tipo_d on cbtes (id_estado_cbte, id_tipo_cbte, id_trans)",
     18},
}};

std::vector<SchemaObject> new_index_objects() {
  std::vector<SchemaObject> objects;
  for (const NewIndex& index : new_indexes) objects.push_back(index.object);
  return objects;
}

// Those of the schemas after `version` that the company has not got yet.
void create_new_indexes(db::Sql& sql, int version) {
  const std::vector<SchemaObject> found = present(sql, new_index_objects());
  for (const NewIndex& index : new_indexes) {
    if (index.schema > version && std::ranges::count(found, index.object.name, &SchemaObject::name) == 0) {
      sql.execute(index.create);
    }
  }
}

// What a statement of a script creates, as "create [unique] [descending] table|index|sequence NAME" names it; nothing
// for any other statement.
std::optional<SchemaObject> created_by(std::string_view statement) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; words.size() < 5 && at < statement.size();) {
    const std::size_t start = statement.find_first_not_of(" \t\r\n", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(statement.find_first_of(" \t\r\n(", start), statement.size());
    words.push_back(statement.substr(start, end - start));
    at = end;
  }
  if (words.empty() || !equal_ignoring_case(words[0], "create")) return std::nullopt;
  std::size_t kind = 1;
  while (kind < words.size() &&
         (equal_ignoring_case(words[kind], "unique") || equal_ignoring_case(words[kind], "descending"))) {
    ++kind;
  }
  if (kind + 1 >= words.size()) return std::nullopt;
  for (const std::string_view known : {"table", "index", "sequence"}) {
    if (equal_ignoring_case(words[kind], known)) return SchemaObject{known, words[kind + 1]};
  }
  return std::nullopt;
}

// Runs the statements of a script whose tables and indexes the database does not have yet, each committed, so that
// one that was cut short is finished by running it again.
void run_missing(db::Sql& sql, std::string_view name) {
  const auto script = std::ranges::find(embedded_scripts(), name, &Script::name);
  if (script == embedded_scripts().end()) throw Error(concat("No script ", name));
  for (const std::string_view statement : split_statements(script->text)) {
    const std::optional<SchemaObject> object = created_by(statement);
    if (object && !present(sql, std::array{*object}).empty()) continue;
    sql.execute(statement);
  }
}

// What schema 9 brought to the companies of the schemas before it, besides the indexes.
void upgrade_sums_from(db::Sql& sql, int version) {
  // Schema 6 and those before multiplied amounts in the engine, which overflowed for large ones.
  run_folder(sql, "tables/01_amounts.sql");
  if (version == 4) {
    // The sums of the customer accounts that the database keeps, built from the rows written so far.
    run_folder(sql, "tables/92_account_sums.sql");
  } else if (version == 5) {
    // Schema 5 kept a descending twin of their indexes, which nothing reads (tables/99_descending.sql).
    constexpr SchemaObject twins[] = {{"index", "ctsum_porclienteid_d"}, {"index", "ctsapl_porclienteid_d"}};
    drop_present(sql, twins);
  }
  // Schema 7 and those before kept the sums by day alone, and read all of a customer's to show any of them; schema 8
  // kept none by month, and read every day of a range.
  run_missing(sql, "tables/92_account_totals.sql");
  constexpr SchemaObject twin{"index", "clicta_porcliestvence_d"};
  if (present(sql, std::array{twin}).empty()) {
    sql.execute(
        "create descending index clicta_porcliestvence_d on clientes_ctacte"
        " (id_cliente, id_estado_cbte, fecha_vence, id_trans, nro_cuota)");
  }
  run_folder(sql, "tables/93_account_sums_upkeep.sql");
  run_folder(sql, "routines/qp_cc_prorrateo_cta.sql");
  if (version == 4) {
    sql.execute("execute procedure ctacte_sumas_construir");
  } else {
    if (version < 8) sql.execute("execute procedure ctacte_saldos_construir");
    sql.execute("execute procedure ctacte_meses_construir");
  }
}

// Drops the twins that the company has, or makes again those it lacks.
void drop_points_sums_twins(db::Sql& sql) {
  for (const auto& twin : points_sums_twins) drop_present(sql, std::array{twin.first});
}
void remake_points_sums_twins(db::Sql& sql) {
  for (const auto& [twin, columns] : points_sums_twins) {
    if (present(sql, std::array{twin}).empty()) {
      sql.execute(concat("create descending index ", twin.name, " on ", columns));
    }
  }
}

// The part of the points' sums that the lines still have open, which schema 14 and those before kept none of
// (tables/94_points_sums.sql).
void add_open_part_of_points(db::Sql& sql) {
  if (!sql.row("select 1 from rdb$relation_fields where rdb$relation_name = 'PTOS_SUMAS'"
               " and rdb$field_name = 'ABIERTO'")) {
    sql.execute("alter table ptos_sumas add abierto numeric(18, 6) default 0 not null");
  }
}

// Brings the open parts that the points' sums keep to what the lines have open, adding for each key what differs, and
// leaves the rest of the sums as it is. Taken again, it adds nothing.
void keep_open_part_of_points(db::Sql& sql) {
  sql.execute(
      "insert into ptos_sumas (id_cliente, id_tipo_cbte, id_producto, millas, nacional, abierto)"
      " select id_cliente, id_tipo_cbte, id_producto, 0, 0, sum(abierto) from (select id_cliente, id_tipo_cbte,"
      " id_producto, abierto from ptos_de_lineas where id_producto <> '' union all select id_cliente, id_tipo_cbte,"
      " id_producto, -abierto from ptos_sumas where id_producto <> '') both_ways"
      " group by id_cliente, id_tipo_cbte, id_producto having sum(abierto) <> 0");
}

// The kept sums of the customers' points, built from the lines written so far.
void upgrade_points_sums(db::Sql& sql) {
  run_missing(sql, "tables/94_points_sums.sql");
  add_open_part_of_points(sql);
  run_folder(sql, "tables/95_points_sums_upkeep.sql");
  sql.execute("execute procedure ptos_sumas_construir");
}

// The value's customer on each of its movements, and the triggers that keep it, which schema 14 had none of.
constexpr std::array<SchemaObject, 2> values_upkeep{{
    {"trigger", "valores_cliente"},
    {"trigger", "valores_mov_cliente"},
}};

bool movements_carry_the_customer(db::Sql& sql) {
  return sql
      .row(
          "select 1 from rdb$relation_fields where rdb$relation_name = 'VALORES_MOV' and rdb$field_name = 'ID_CLIENTE'")
      .has_value();
}

void upgrade_values_customer(db::Sql& sql) {
  if (!movements_carry_the_customer(sql)) sql.execute("alter table valores_mov add id_cliente int32");
  run_folder(sql, "tables/96_values_upkeep.sql");
  sql.execute(
      "update valores_mov m set id_cliente = coalesce((select v.id_cliente from valores v where v.id_valor = "
      "m.id_valor), 0)");
}

void remove_values_customer(db::Sql& sql) {
  drop_present(sql, values_upkeep);
  if (movements_carry_the_customer(sql)) sql.execute("alter table valores_mov drop id_cliente");
}

// The program's words that the routines read (tables/12_vocabulary.sql), which schema 15 and those before wrote into
// the routines' text, each before what it depends on.
constexpr std::array<SchemaObject, 5> vocabulary_objects{{
    {"function", "word_text"},
    {"function", "word_number"},
    {"exception", "vocabulario_sin_palabra"},
    {"index", "voc_porpalabra_d"},
    {"table", "vocabulario"},
}};

// The routines that read those words. The quote's approval reads one too, but an installation may have replaced it
// with rules of its own, so an upgrade leaves it as it is: its old text answers the same.
constexpr std::array<std::string_view, 9> routines_reading_words{
    "routines/0_voucher_steps.sql",
    "routines/qfu_pedidos_validar_aprobacion.sql",
    "routines/qp_cbte_anular_reversion.sql",
    "routines/qp_cbtes_copiar.sql",
    "routines/qp_cbtes_voucher_generar.sql",
    "routines/qpj_cbtes_fac_fin.sql",
    "routines/qpj_cli_catcte_control.sql",
    "routines/qpj_moratoria.sql",
    "routines/sp_generar_orden_entrega_qk.sql",
};

// The table and its readers, empty; taken again, it makes only what is missing.
void add_vocabulary(db::Sql& sql) {
  run_missing(sql, "tables/12_vocabulary.sql");
  constexpr SchemaObject twin{"index", "voc_porpalabra_d"};
  if (present(sql, std::array{twin}).empty()) {
    sql.execute("create unique descending index voc_porpalabra_d on vocabulario (palabra)");
  }
}

// In the open transaction, so that the routines and views of before stay until the words that the new ones read are
// there. The views of the kept sums read them too.
void replace_routines_reading_words(db::Sql& sql) {
  write_vocabulary(sql);
  run_folder(sql, "tables/93_account_sums_upkeep.sql");
  run_folder(sql, "tables/95_points_sums_upkeep.sql");
  for (const std::string_view routine : routines_reading_words) run_folder(sql, routine);
}

// Whether an upgrade of the version replaces, before its last step, views of the kept sums that stay should it fail:
// those build or mend the sums through the views, which a transaction sees as they are only once they are committed,
// so the words that they read come before them.
bool keeps_sums_reading_words(int version) { return (version >= 5 && version < 9) || version == 13 || version == 14; }

// Firebird cannot use a table in the transaction that created it, so the upgrade commits as it goes. Each of these
// steps can therefore be taken again, and the version is written last: an opening after an upgrade that was cut short
// takes them all again.
void upgrade_from(db::Sql& sql, int version) {
  static_assert(schema_version == 19, "say here how a company of the schema before is brought up to this one");
  // Schema 7 and those before found the vouchers of a list's types in a state, or of a customer, among all of the
  // types'; schema 9 and those before walked a list's types by number or by date only among all of the vouchers,
  // schema 10 and those before by customer, by branch or by seller, and schema 11 and those before by the voucher's
  // reference customer, cost centre, notes or external number, and the pending ones by date among all of the states';
  // schema 13 and those before walked a list's types by amount only among all of the vouchers; schema 14 and those
  // before read every value of a customer to find those in portfolio or to be credited; schema 16 and those before read
  // every key of a month, or of a day, of the accounts' kept sums for the cancelled list, which asks one state of them;
  // schema 17 and those before found the vouchers of a type in a few states, as the pending orders, along with all of
  // the type's. The sums by month that the cancelled list's indexes are on came with schema 9.
  if (version < 15) upgrade_values_customer(sql);
  // The steps below that build or mend the kept sums do so through views that read the program's words.
  if (version < 15) {
    add_vocabulary(sql);
    db::Transaction words(sql);
    write_vocabulary(sql);
    words.commit();
  }
  if (version < 9) upgrade_sums_from(sql, version);
  create_new_indexes(sql, version);
  // Schema 12 and those before summed a customer's points over every line of their history, and ran a price list's
  // update job again after it had run, putting prices of 0 in force.
  if (version < 13) {
    upgrade_points_sums(sql);
    run_folder(sql, "routines/qp_listas_precio_nuevo_act.sql");
  } else if (version < 15) {
    // Schema 14 and those before kept nothing of what the points lines of orders, delivery notes and billing orders
    // have open, so that two orders could promise the same points; schema 13 also read every line of a voucher to keep
    // the points of each of its lines written, and kept a descending twin of each of the sums' indexes.
    add_open_part_of_points(sql);
    run_folder(sql, "tables/95_points_sums_upkeep.sql");
    if (version == 13) drop_points_sums_twins(sql);
    keep_open_part_of_points(sql);
  }
  // Schema 18 and those before read the statement's whole months from the sums by month of every key. Its own sums
  // by month come as a table, committed, before the routines that keep them; those fill it in their transaction.
  if (version >= 9) run_missing(sql, "tables/92_account_totals.sql");
  // Schema 15 and those before wrote the program's states, numbering kinds, print flag and cash condition into the
  // text of their routines and of the kept sums' views. Those that read them instead come with the words and the
  // version, in one transaction; so do the words, the routines and the views as they are now for a company that has
  // them already.
  add_vocabulary(sql);
  db::Transaction transaction(sql);
  replace_routines_reading_words(sql);
  if (version >= 9) sql.execute("execute procedure ctacte_resumen_construir");
  sql.execute("insert into version_esquema (version) values (?)", schema_version);
  transaction.commit();
}

// What an upgrade of schema 4 that was cut short left of the sums, last object first.
void remove_account_sums(db::Sql& sql) { drop_present(sql, account_sums); }

}  // namespace

void create_company(db::Sql& sql, Contents contents) {
  run_folder(sql, "tables/");
  write_vocabulary(sql);
  run_folder(sql, "routines/");
  if (contents >= Contents::base) run_folder(sql, "demo/base/");
  if (contents >= Contents::demonstration) run_folder(sql, "demo/company/");
  sql.execute("insert into version_esquema (version) values (?)", schema_version);
}

void upgrade_company(db::Sql& sql) {
  const int version = stored_version(sql);
  if (version < 4 || version >= schema_version) return;
  if (version == 4) remove_account_sums(sql);
  const std::vector<SchemaObject> indexes_before = present(sql, new_index_objects());
  try {
    upgrade_from(sql, version);
  } catch (const Error&) {
    // The indexes it made are taken away, so that the company is as it was; should that fail, the next opening
    // finishes them.
    try {
      std::vector<SchemaObject> made = present(sql, new_index_objects());
      std::erase_if(made, [&](const SchemaObject& index) {
        return std::ranges::count(indexes_before, index.name, &SchemaObject::name) > 0;
      });
      drop_present(sql, made);
    } catch (const Error&) {
    }
    // A company is left as it was, so that the program it belongs to goes on using it: the triggers would otherwise
    // keep sums that it knows nothing of. Should that fail too, the next opening makes or finishes them again. Those
    // of schemas 13 and 14 keep the points, and the upkeep that an upgrade of them replaces, with the open part of the
    // sums, serves their program as well.
    if (version < 13) {
      try {
        drop_present(sql, points_sums);
      } catch (const Error&) {
      }
    } else if (version == 13) {
      try {
        remake_points_sums_twins(sql);
      } catch (const Error&) {
      }
    }
    // The statement's sums, which only the routines that the failed transaction brought would have kept. Those of
    // schemas 5 to 8 took the routines before it, and keep them.
    if (version >= 9) {
      try {
        drop_present(sql, statement_sums);
      } catch (const Error&) {
      }
    }
    if (version < 15) {
      try {
        remove_values_customer(sql);
      } catch (const Error&) {
      }
    }
    if (version == 4) {
      try {
        remove_account_sums(sql);
      } catch (const Error&) {
      }
    }
    // The routines are still those of before, which read no word; the views of the sums that stay may read them.
    if (version < 16 && !keeps_sums_reading_words(version)) {
      try {
        drop_present(sql, vocabulary_objects);
      } catch (const Error&) {
      }
    }
    throw;
  }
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
