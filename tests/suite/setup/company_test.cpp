#include "suite/setup/company.h"

#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "runtime/concat.h"
#include "runtime/text.h"
#include "suite/data/constants.h"
#include "suite/data/vocabulary.h"
#include "suite/data/voucher_words.h"
#include "suite/setup/script.h"
#include "support/audit/audit.h"
#include "support/database/test_database.h"
#include "tables/cbtes.h"
#include "tables/cbtes_reten.h"
#include "tables/clientes.h"

namespace zelvor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

TEST(Script, SplitsOnlyAtTerminatorsOutsideQuotesAndComments) {
  EXPECT_THAT(suite::split_statements("-- it's; a comment\n"
                                      "insert into t values ('a;''--b'); /* c; */ ;\n"
                                      "SET TERM ^ ;\n"
                                      "execute block as begin exit; /* ^ */ end^\n"
                                      "set term ; ^\n"
                                      "select \"x;y\" from t"),
              ElementsAre("insert into t values ('a;''--b')", "execute block as begin exit; /* ^ */ end",
                          "select \"x;y\" from t"));
}

TEST(Script, AFailureNamesItsFileAndLine) {
  TestDatabase db(Contents::empty);
  EXPECT_THAT(
      [&] {
        suite::run_script(db.sql, {"demo/x.sql", "delete from iva;\n\ndelete from nowhere;"});
      },
      ThrowsMessage<db::DatabaseError>(HasSubstr("demo/x.sql, línea 3")));
}

TEST(SchemaVersion, OnlyThisProgramsOwnIsAccepted) {
  TestDatabase db(Contents::empty);
  const auto check = [&] { suite::check_schema_version(db.sql); };
  EXPECT_NO_THROW(check());

  db.execute("update version_esquema set version = version + 1");
  EXPECT_THAT(check, ThrowsMessage<Error>(HasSubstr("Debe actualizar el programa.")));

  db.execute("delete from version_esquema");
  EXPECT_THAT(check, ThrowsMessage<Error>(HasSubstr("incompleta")));
}

// What schema 4 lacked: the kept sums of the accounts.
void go_back_to_schema_12(TestDatabase& db);

void go_back_to_schema_4(TestDatabase& db) {
  go_back_to_schema_12(db);
  for (const char* statement : {"drop trigger cbtes_aplica_sumas_despues",
                                "drop trigger cbtes_aplica_sumas_antes",
                                "drop trigger cbtes_sumas_despues",
                                "drop trigger cbtes_sumas_antes",
                                "drop trigger clientes_ctacte_sumas_despues",
                                "drop trigger clientes_ctacte_sumas_antes",
                                "drop trigger ctacte_sumas_number",
                                "drop trigger ctacte_sumas_aplica_number",
                                "drop trigger ctacte_saldos_number",
                                "drop trigger ctacte_sumas_mes_number",
                                "drop trigger ctacte_sumas_aplica_mes_number",
                                "drop function ctacte_sumas_cambio_fila",
                                "drop function ctacte_sumas_cambio_cbte",
                                "drop procedure ctacte_sumas_fila_aplicada",
                                "drop procedure ctacte_sumas_construir",
                                "drop procedure ctacte_saldos_construir",
                                "drop procedure ctacte_meses_construir",
                                "drop procedure ctacte_sumas_plegar",
                                "drop procedure ctacte_sumas_cbte",
                                "drop procedure ctacte_sumas_alrededor",
                                "drop procedure ctacte_sumas_enlace",
                                "drop procedure ctacte_sumas_fila",
                                "drop function ctacte_mes",
                                "drop view ctacte_sumas_de_enlaces",
                                "drop view ctacte_sumas_de_filas",
                                "drop index clicta_porcliestvence_d",
                                "drop index clicta_porcliestvence",
                                "drop table ctacte_sumas_aplica_mes",
                                "drop table ctacte_sumas_mes",
                                "drop table ctacte_saldos",
                                "drop table ctacte_sumas_aplica",
                                "drop table ctacte_sumas",
                                "drop sequence ctacte_sumas_ids",
                                "delete from version_esquema",
                                "insert into version_esquema (version) values (4)"}) {
    db.execute(statement);
  }
}

// A company of the schema before the kept sums of the accounts gets them, built from its trade, and this schema's
// version; one of this schema is left as it is.
TEST(SchemaVersion, AnEarlierCompanyIsUpgradedWithTheSumsOfItsAccounts) {
  TestDatabase db(Contents::demonstration);
  const auto kept = [&] {
    return db.rows(
        "select id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada, filas,"
        " importe, saldo, nacional, nacional_contra, saldo_nacional, credito_abierto from ctacte_sumas"
        " order by id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada");
  };
  // Its trade, written with the triggers on, left the sums right.
  EXPECT_THAT(audit_books(db.sql), ::testing::IsEmpty());
  db.execute("execute procedure ctacte_sumas_construir");
  const Rows built = kept();
  suite::upgrade_company(db.sql);
  EXPECT_EQ(kept(), built);

  go_back_to_schema_4(db);
  EXPECT_THROW(suite::check_schema_version(db.sql), Error);
  suite::upgrade_company(db.sql);
  EXPECT_NO_THROW(suite::check_schema_version(db.sql));
  EXPECT_EQ(kept(), built);
  EXPECT_GT(built.size(), 10);
  EXPECT_THAT(audit_books(db.sql), ::testing::IsEmpty());
}

// What schema 6 had of the arithmetic of large amounts: a national amount by parts of its own, and the prorating
// key's shares multiplied in the engine.
void go_back_to_schema_6(TestDatabase& db) {
  db.execute(
      "create or alter function ctacte_nacional (importe numeric(18, 2), cotizacion numeric(9, 4))"
      " returns numeric(18, 2) as begin return cast(importe * iif(cotizacion = 0, 1, cotizacion) as numeric(18, 2));"
      " end");
  const auto routine =
      std::ranges::find(suite::embedded_scripts(), "routines/qp_cc_prorrateo_cta.sql", &suite::Script::name);
  ASSERT_NE(routine, suite::embedded_scripts().end());
  std::string text(routine->text);
  for (const char* side : {"debe", "haber"}) {
    const std::string call = concat("importe_por_factor(total_", side, ", fraction)");
    ASSERT_NE(text.find(call), std::string::npos);
    text.replace(text.find(call), call.size(), concat("cast(total_", side, " * fraction as numeric(18, 2))"));
  }
  suite::run_script(db.sql, {routine->name, text});
  db.execute("drop function importe_por_factor");
}

Rows schema_objects(TestDatabase& db);

// A script as schema 18 had it. Its kept sums' upkeep knew nothing of the statement's sums by month: it lacked the
// routines of those, named on their first line, and the calls of them.
std::string as_of_schema_18(const suite::Script& script) {
  if (script.name != "tables/93_account_sums_upkeep.sql") return std::string(script.text);
  std::string kept = "set term ^ ;\n";
  for (const std::string_view statement : suite::split_statements(script.text)) {
    if (statement.substr(0, statement.find('\n')).find("ctacte_resumen_") != std::string_view::npos) continue;
    std::string text(statement);
    for (std::size_t call; (call = text.find("execute procedure ctacte_resumen_")) != std::string::npos;) {
      const std::size_t line = text.rfind('\n', call);
      text.erase(line, text.find(';', call) + 1 - line);
    }
    kept += concat(text, "^\n");
  }
  return kept + "set term ; ^\n";
}

// What schema 18 lacked: the statement's own kept sums by month.
void go_back_to_schema_18(TestDatabase& db) {
  const auto upkeep =
      std::ranges::find(suite::embedded_scripts(), "tables/93_account_sums_upkeep.sql", &suite::Script::name);
  ASSERT_NE(upkeep, suite::embedded_scripts().end());
  const std::string old_text = as_of_schema_18(*upkeep);
  ASSERT_EQ(old_text.find("ctacte_resumen"), std::string::npos);
  suite::run_script(db.sql, {upkeep->name, old_text});
  for (const char* statement : {"drop trigger ctacte_resumen_mes_number", "drop procedure ctacte_resumen_construir",
                                "drop procedure ctacte_resumen_plegar", "drop procedure ctacte_resumen_fila",
                                "drop table ctacte_resumen_mes"}) {
    db.execute(statement);
  }
}

// What schema 17 lacked: the indexes by which a type's vouchers in a few states are found apart from the type's others.
void go_back_to_schema_17(TestDatabase& db) {
  go_back_to_schema_18(db);
  for (const char* index : {"cbt_porestado_tipo", "cbt_porestado_tipo_d"}) db.execute(concat("drop index ", index));
}

// What schema 16 lacked: the indexes by which the cancelled list reads the kept sums of the one state it lists.
void go_back_to_schema_16(TestDatabase& db) {
  go_back_to_schema_17(db);
  for (const char* index :
       {"ctsmes_porcliestmes", "ctsum_porcliestfecha", "ctsum_porcliestvence", "ctsum_porcliestvence_d"}) {
    db.execute(concat("drop index ", index));
  }
}

// A routine's or a view's text as schema 15 had it, with the program's words written in: a view joined no row of the
// vocabulary, and compared with the number itself.
std::string with_words_written_in(std::string_view routine) {
  std::string text(routine);
  const std::regex joined(R"(\s+join vocabulario (\w+) on \1\.palabra = '(\w+)')");
  std::smatch join;
  while (std::regex_search(text, join, joined)) {
    const auto word = std::ranges::find(suite::vocabulary(), join[2].str(), &suite::Word::palabra);
    if (word == suite::vocabulary().end()) throw Error(concat("No word ", join[2].str()));
    const std::string alias = join[1].str();
    text.erase(join.position(0), join.length(0));
    text = replace_all(text, concat(alias, ".numero"), concat(word->numero));
  }
  for (const suite::Word& word : suite::vocabulary()) {
    text = replace_all(text, concat("word_number('", word.palabra, "')"), concat(word.numero));
    text = replace_all(text, concat("word_text('", word.palabra, "')"), concat("'", word.texto, "'"));
  }
  return text;
}

// What schema 15 had instead of the vocabulary: routines and views of the kept sums that wrote the program's words
// into their own text.
void go_back_to_schema_15(TestDatabase& db) {
  go_back_to_schema_16(db);
  for (const suite::Script& script : suite::embedded_scripts()) {
    const std::string old_text = with_words_written_in(as_of_schema_18(script));
    if ((script.name.starts_with("routines/") || script.name.ends_with("_sums_upkeep.sql")) &&
        old_text != as_of_schema_18(script)) {
      suite::run_script(db.sql, {script.name, old_text});
    }
  }
  for (const char* statement : {"drop function word_text", "drop function word_number",
                                "drop exception vocabulario_sin_palabra", "drop table vocabulario"}) {
    db.execute(statement);
  }
}

// What schema 14 lacked: the part of the points' sums that the lines have open, and its upkeep as a line's open
// quantity changes; the value's customer on each of its movements, the triggers that keep it, and the indexes by
// which a customer's values are found by their state and its movements by their credit date.
void go_back_to_schema_14(TestDatabase& db) {
  go_back_to_schema_15(db);
  for (const char* statement : {
           "create or alter trigger cbtes_items_ptos_sumas_antes for cbtes_items before update or delete as begin"
           " if (deleting or ptos_sumas_cambio_linea(old.id_trans, new.id_trans, old.item, new.item, old.id_producto,"
           " new.id_producto, old.imp_final, new.imp_final, old.millas, new.millas)) then"
           " execute procedure ptos_sumas_lineas(old.id_trans, old.item, -1); end",
           "create or alter trigger cbtes_items_ptos_sumas_despues for cbtes_items after insert or update as begin"
           " if (inserting or ptos_sumas_cambio_linea(old.id_trans, new.id_trans, old.item, new.item, old.id_producto,"
           " new.id_producto, old.imp_final, new.imp_final, old.millas, new.millas)) then"
           " execute procedure ptos_sumas_lineas(new.id_trans, new.item, 1); end",
           "create or alter procedure ptos_sumas_lineas (id_trans integer, item smallint, signo smallint) as begin"
           " if (item is null) then begin"
           " insert into ptos_sumas (id_cliente, id_tipo_cbte, id_producto, millas, nacional)"
           " select id_cliente, id_tipo_cbte, '', :signo * sum(millas), 0 from ptos_de_lineas where id_trans = "
           ":id_trans"
           " group by id_cliente, id_tipo_cbte;"
           " insert into ptos_sumas (id_cliente, id_tipo_cbte, id_producto, millas, nacional)"
           " select id_cliente, id_tipo_cbte, id_producto, :signo * sum(millas), :signo * sum(nacional)"
           " from ptos_de_lineas where id_trans = :id_trans and id_producto <> ''"
           " group by id_cliente, id_tipo_cbte, id_producto; end else begin"
           " insert into ptos_sumas (id_cliente, id_tipo_cbte, id_producto, millas, nacional)"
           " select id_cliente, id_tipo_cbte, '', :signo * millas, 0 from ptos_de_lineas"
           " where id_trans = :id_trans and item = :item;"
           " insert into ptos_sumas (id_cliente, id_tipo_cbte, id_producto, millas, nacional)"
           " select id_cliente, id_tipo_cbte, id_producto, :signo * millas, :signo * nacional from ptos_de_lineas"
           " where id_trans = :id_trans and item = :item and id_producto <> ''; end end",
           // Neither is called here.
           "create or alter procedure ptos_sumas_plegar (id_cliente integer) as begin end",
           "create or alter procedure ptos_sumas_construir as begin end",
           "create or alter view ptos_de_lineas (id_trans, item, id_cliente, id_tipo_cbte, id_producto, millas, "
           "nacional)"
           " as select i.id_trans, i.item, c.id_cliente, c.id_tipo_cbte, i.id_producto, i.millas,"
           " i.imp_final * c.cotizacion from cbtes_items i join cbtes c on c.id_trans = i.id_trans"
           " where c.id_estado_cbte not in (0, 3)",
           // The one delta a transaction keeps for each key came later, with the open part.
           "drop procedure ptos_sumas_sumar",
           "alter table ptos_sumas drop abierto",
           "drop trigger valores_cliente",
           "drop trigger valores_mov_cliente",
           "drop index vmov_porclifecha",
           "drop index val_porcliestado",
           "alter table valores_mov drop id_cliente",
       }) {
    db.execute(statement);
  }
}

// What schema 13 lacked: the index by which the lists of vouchers walk each of their types by amount. And what it had
// instead: the points of a line written were summed under a condition that took all of the voucher's lines when no line
// was named, which the engine walks by the voucher alone, and each index of the points' sums had a descending twin.
void go_back_to_schema_13(TestDatabase& db) {
  go_back_to_schema_14(db);
  db.execute("drop index cbt_portipo_imp_total_d");
  db.execute("drop index cbt_portipo_imp_total");
  db.execute("create descending index ptsum_porclienteid_d on ptos_sumas (id_cliente, id)");
  db.execute("create descending index ptsum_porcliprod_d on ptos_sumas (id_cliente, id_producto, id_tipo_cbte, id)");
  db.execute("create descending index ptsum_porcliplegado_d on ptos_sumas (id_cliente, plegado, id)");
  db.execute(
      "create or alter procedure ptos_sumas_lineas (id_trans integer, item smallint, signo smallint) as begin"
      " insert into ptos_sumas (id_cliente, id_tipo_cbte, id_producto, millas, nacional)"
      " select id_cliente, id_tipo_cbte, '', :signo * sum(millas), 0 from ptos_de_lineas"
      " where id_trans = :id_trans and (:item is null or item = :item) group by id_cliente, id_tipo_cbte;"
      " insert into ptos_sumas (id_cliente, id_tipo_cbte, id_producto, millas, nacional)"
      " select id_cliente, id_tipo_cbte, id_producto, :signo * sum(millas), :signo * sum(nacional) from ptos_de_lineas"
      " where id_trans = :id_trans and (:item is null or item = :item) and id_producto <> ''"
      " group by id_cliente, id_tipo_cbte, id_producto; end");
}

// What schema 12 lacked besides: the kept sums of the customers' points.
void go_back_to_schema_12(TestDatabase& db) {
  go_back_to_schema_13(db);
  for (const char* statement :
       {"drop trigger cbtes_ptos_sumas_despues", "drop trigger cbtes_ptos_sumas_antes",
        "drop trigger cbtes_items_ptos_sumas_despues", "drop trigger cbtes_items_ptos_sumas_antes",
        "drop trigger ptos_sumas_number", "drop function ptos_sumas_cambio_linea",
        "drop function ptos_sumas_cambio_cbte", "drop procedure ptos_sumas_construir",
        "drop procedure ptos_sumas_plegar", "drop procedure ptos_sumas_lineas", "drop view ptos_de_lineas",
        "drop table ptos_sumas", "drop sequence ptos_sumas_ids",
        // The update job of schema 12 answered that it ran, whatever it found.
        "create or alter procedure qp_listas_precio_nuevo_act (id_lista smallint, hacer_backup smallint)"
        " returns (resultado integer) as begin resultado = 0; end"}) {
    db.execute(statement);
  }
}

// What schema 11 lacked besides: the indexes by which the lists of vouchers walk each of their types by reference
// customer, by cost centre, by either note and by external number, and the vouchers of each state by date.
void go_back_to_schema_11(TestDatabase& db) {
  go_back_to_schema_12(db);
  for (const char* statement :
       {"drop index cbt_portipo_clienteref_d", "drop index cbt_portipo_clienteref", "drop index cbt_portipo_centro_d",
        "drop index cbt_portipo_centro", "drop index cbt_porestado_fecha_comp_d", "drop index cbt_porestado_fecha_comp",
        "drop index cbt_portipo_dp1fec_d", "drop index cbt_portipo_dp1fec", "drop index cbt_portipo_dp2fec_d",
        "drop index cbt_portipo_dp2fec", "drop index cbt_portipo_cbteext_d", "drop index cbt_portipo_cbteext"}) {
    db.execute(statement);
  }
}

// What schema 10 lacked besides: the indexes by which the lists of vouchers walk each of their types by customer, by
// branch and by seller.
void go_back_to_schema_10(TestDatabase& db) {
  go_back_to_schema_11(db);
  for (const char* statement : {"drop index cbt_portipo_clifecnro_d", "drop index cbt_portipo_clifecnro",
                                "drop index cbt_portipo_cliente_suc_d", "drop index cbt_portipo_cliente_suc",
                                "drop index cbt_portipo_vendedor_d", "drop index cbt_portipo_vendedor"}) {
    db.execute(statement);
  }
}

// What schema 9 lacked besides: the indexes by which the lists of vouchers walk each of their types by number and by
// date.
void go_back_to_schema_9(TestDatabase& db) {
  go_back_to_schema_10(db);
  for (const char* statement : {"drop index cbt_portipo_nro_d", "drop index cbt_portipo_nro",
                                "drop index cbt_portipo_fecha_nro_d", "drop index cbt_portipo_fecha_nro"}) {
    db.execute(statement);
  }
}

// What schema 8 lacked besides, the kept sums by month, and the indexes by which a fold finds the deltas. Its routines
// wrote no sums by month.
void go_back_to_schema_8(TestDatabase& db) {
  go_back_to_schema_9(db);
  for (const char* statement :
       {"create or alter procedure ctacte_sumas_fila (id_trans integer, nro_cuota smallint, signo smallint)"
        " as begin end",
        "create or alter procedure ctacte_sumas_fila_aplicada (id_trans integer, nro_cuota smallint) as begin end",
        "create or alter procedure ctacte_sumas_enlace (id_trans integer, item smallint, id_trans_d integer,"
        " item_d smallint, signo smallint) as begin end",
        "create or alter procedure ctacte_sumas_plegar (id_cliente integer) as begin end",
        "create or alter procedure ctacte_sumas_construir as begin end", "drop procedure ctacte_meses_construir",
        "drop function ctacte_mes", "drop trigger ctacte_sumas_mes_number",
        "drop trigger ctacte_sumas_aplica_mes_number", "drop table ctacte_sumas_aplica_mes",
        "drop table ctacte_sumas_mes", "drop index ctsum_porcliplegado", "drop index ctsapl_porcliplegado"}) {
    db.execute(statement);
  }
}

// What schema 7 lacked: the kept sums without the day, and the indexes by which the account lists read only the days
// of their range, the deltas due for a fold and the open instalments, and by which the lists of vouchers find those
// of their types in a state or of a customer. Its routines wrote no sums without the day.
void go_back_to_schema_7(TestDatabase& db) {
  go_back_to_schema_8(db);
  for (const char* statement :
       {"create or alter procedure ctacte_sumas_fila (id_trans integer, nro_cuota smallint, signo smallint)"
        " as begin end",
        "create or alter procedure ctacte_sumas_plegar (id_cliente integer) as begin end",
        "create or alter procedure ctacte_sumas_construir as begin end", "drop procedure ctacte_saldos_construir",
        "drop trigger ctacte_saldos_number", "drop table ctacte_saldos", "drop index ctsum_porclifecha",
        "drop index ctsapl_porclifecha", "drop index ctsapl_porcliestado", "drop index clicta_porcliestvence_d",
        "drop index clicta_porcliestvence", "drop index cbt_portipo_estado_d", "drop index cbt_portipo_estado",
        "drop index cbt_portipo_cliente_d", "drop index cbt_portipo_cliente"}) {
    db.execute(statement);
  }
}

void set_schema_version(TestDatabase& db, int version) {
  db.execute("delete from version_esquema");
  db.execute("insert into version_esquema (version) values (?)", version);
}

// Takes a company of this schema back to `version` and opens it: what each of `kept` reads of its sums comes out as
// it was (each with at least so many rows), and so does the schema, and the books are right.
void expect_sums_rebuilt(int version, void (*go_back)(TestDatabase&),
                         const std::vector<std::pair<std::string, std::size_t>>& kept) {
  TestDatabase db(Contents::demonstration);
  const auto read = [&] {
    std::vector<Rows> all;
    for (const auto& [query, at_least] : kept) all.push_back(db.rows(query));
    return all;
  };
  const std::vector<Rows> before = read();
  const Rows objects = schema_objects(db);
  for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_GE(before[i].size(), kept[i].second) << kept[i].first;
  go_back(db);
  set_schema_version(db, version);
  EXPECT_THROW(suite::check_schema_version(db.sql), Error);
  suite::upgrade_company(db.sql);
  EXPECT_NO_THROW(suite::check_schema_version(db.sql));
  EXPECT_EQ(read(), before);
  EXPECT_EQ(schema_objects(db), objects);
  EXPECT_THAT(audit_books(db.sql), ::testing::IsEmpty());
}

// A company of schema 7 gets the sums without the day, from its sums by day, and the indexes of this schema.
TEST(SchemaVersion, ACompanyOfSchema7GetsTheSumsWithoutTheDayFromItsSums) {
  expect_sums_rebuilt(
      7, go_back_to_schema_7,
      {{"select id_cliente, id_tipo_cbte, id_estado_cbte, id_moneda, debito, sum(filas), sum(importe), sum(saldo),"
        " sum(nacional), sum(nacional_contra), sum(saldo_nacional), sum(credito_abierto) from ctacte_saldos"
        " group by id_cliente, id_tipo_cbte, id_estado_cbte, id_moneda, debito"
        " having sum(filas) <> 0 or sum(importe) <> 0 or sum(saldo) <> 0",
        6}});
}

// A company of schema 8 gets the sums by month, from its sums by day.
TEST(SchemaVersion, ACompanyOfSchema8GetsTheSumsByMonthFromItsSums) {
  expect_sums_rebuilt(
      8, go_back_to_schema_8,
      {{"select id_cliente, mes, mes_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada,"
        " sum(filas), sum(importe), sum(nacional), sum(nacional_contra) from ctacte_sumas_mes"
        " group by id_cliente, mes, mes_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada"
        " having sum(filas) <> 0 or sum(importe) <> 0",
        6},
       {"select id_cliente, mes, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d,"
        " sum(enlaces), sum(importe), sum(nacional_debe), sum(nacional_haber) from ctacte_sumas_aplica_mes"
        " group by id_cliente, mes, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d"
        " having sum(enlaces) <> 0 or sum(importe) <> 0",
        3}});
}

// A company of schema 12 gets the kept points of its customers, built from its lines, as a new company has them.
TEST(SchemaVersion, ACompanyOfSchema12GetsTheKeptPointsOfItsLines) {
  expect_sums_rebuilt(12, go_back_to_schema_12,
                      {{"select id_cliente, id_tipo_cbte, id_producto, sum(millas), sum(nacional) from ptos_sumas"
                        " group by id_cliente, id_tipo_cbte, id_producto having sum(millas) <> 0 or sum(nacional) <> 0"
                        " order by 1, 2, 3",
                        6}});
}

// A company of schema 13 keeps its points and takes the upkeep that reads a line written by its key, as a new company
// has it.
TEST(SchemaVersion, ACompanyOfSchema13TakesTheUpkeepOfThePointsThatReadsALineByItsKey) {
  TestDatabase db(Contents::demonstration);
  const auto upkeep = [&] {
    return db.rows("select rdb$procedure_source from rdb$procedures where rdb$procedure_name = 'PTOS_SUMAS_LINEAS'");
  };
  const std::string points =
      "select id_cliente, id_tipo_cbte, id_producto, sum(millas), sum(nacional), sum(abierto) from ptos_sumas"
      " group by id_cliente, id_tipo_cbte, id_producto order by 1, 2, 3";
  const Rows new_upkeep = upkeep();
  const Rows kept = db.rows(points);
  const Rows objects = schema_objects(db);
  EXPECT_FALSE(kept.empty());
  go_back_to_schema_13(db);
  set_schema_version(db, 13);
  EXPECT_NE(upkeep(), new_upkeep);
  EXPECT_NE(schema_objects(db), objects);
  suite::upgrade_company(db.sql);
  EXPECT_NO_THROW(suite::check_schema_version(db.sql));
  EXPECT_EQ(upkeep(), new_upkeep);
  EXPECT_EQ(db.rows(points), kept);
  // And it has what a new company has: the index by amount, and no twin of the sums' indexes.
  EXPECT_EQ(schema_objects(db), objects);
  EXPECT_THAT(audit_books(db.sql), ::testing::IsEmpty());
}

// A company of schema 14 gets what the lines of its orders, delivery notes and billing orders have open in the kept
// points of its customers, as a new company has it, and the rest of them as they were.
TEST(SchemaVersion, ACompanyOfSchema14GetsWhatItsLinesHaveOpenInItsKeptPoints) {
  expect_sums_rebuilt(14, go_back_to_schema_14,
                      {{"select id_cliente, id_tipo_cbte, id_producto, sum(millas), sum(nacional), sum(abierto)"
                        " from ptos_sumas group by id_cliente, id_tipo_cbte, id_producto"
                        " having sum(millas) <> 0 or sum(nacional) <> 0 or sum(abierto) <> 0 order by 1, 2, 3",
                        6},
                       {"select id_cliente, id_tipo_cbte, id_producto, sum(abierto) from ptos_sumas"
                        " group by id_cliente, id_tipo_cbte, id_producto having sum(abierto) <> 0 order by 1, 2, 3",
                        3}});
}

// The routines and views that read the vocabulary, with their text.
Rows routines_reading_words(TestDatabase& db) {
  return db.rows(
      "select trim(rdb$procedure_name), rdb$procedure_source from rdb$procedures"
      " where rdb$procedure_source containing 'word_' union all select trim(rdb$function_name), rdb$function_source"
      " from rdb$functions where rdb$function_source containing 'word_' union all select trim(rdb$relation_name),"
      " rdb$view_source from rdb$relations where rdb$view_source containing 'vocabulario' order by 1");
}

// A company of schema 15 gets the vocabulary and the routines and views that read it, as a new company has them, and
// what its routines answer stays the same: the books of its trade are right, its kept sums are those of its rows, and
// its instalments keep their states.
TEST(SchemaVersion, ACompanyOfSchema15TakesTheRoutinesThatReadTheProgramsWords) {
  TestDatabase db(Contents::demonstration);
  const Rows routines = routines_reading_words(db);
  for (const char* view : {"CTACTE_SUMAS_DE_FILAS", "CTACTE_SUMAS_DE_ENLACES", "PTOS_DE_LINEAS"}) {
    EXPECT_TRUE(std::ranges::any_of(routines, [&](const auto& row) { return row[0] == view; })) << view;
  }
  const Rows words = db.rows("select palabra, numero, texto from vocabulario order by 1");
  const Rows objects = schema_objects(db);
  go_back_to_schema_15(db);
  set_schema_version(db, 15);
  // Only the quote's approval, which an installation may have replaced, keeps its text of before.
  EXPECT_THAT(routines_reading_words(db), ::testing::IsEmpty());
  suite::upgrade_company(db.sql);
  EXPECT_NO_THROW(suite::check_schema_version(db.sql));
  EXPECT_EQ(db.rows("select palabra, numero, texto from vocabulario order by 1"), words);
  Rows without_quotes = routines;
  std::erase_if(without_quotes, [](const auto& row) { return row[0] == "QFU_PRESUP_VALIDAR_APROBACION"; });
  EXPECT_EQ(routines_reading_words(db), without_quotes);
  EXPECT_EQ(schema_objects(db), objects);
  EXPECT_THAT(audit_books(db.sql), ::testing::IsEmpty());
}

// The table that the routines read holds each word as the program has it.
TEST(Vocabulary, HoldsTheProgramsOwnWords) {
  TestDatabase db(Contents::empty);
  const Rows expected{
      {"Cond_Pago_Contado", concat(suite::Cond_Pago_Contado), ""},
      {"Est_Cbte_Anulado", concat(suite::Est_Cbte_Anulado), ""},
      {"Est_Cbte_Cumplido", concat(suite::Est_Cbte_Cumplido), ""},
      {"Est_Cbte_Nuevo", concat(suite::Est_Cbte_Nuevo), ""},
      {"Est_Cbte_Parcial", concat(suite::Est_Cbte_Parcial), ""},
      {"Est_Cbte_Pend_Autoriz", concat(suite::Est_Cbte_Pend_Autoriz), ""},
      {"Est_Cbte_Pendiente", concat(suite::Est_Cbte_Pendiente), ""},
      {"numbering_by_hand", "0", std::string(suite::Numbering::by_hand_kind)},
      {"numbering_shared", "0", std::string(suite::Numbering::shared_kind)},
      {"print_flag_unset", concat(suite::print_flag_unset), ""},
      {"value_in_portfolio", concat(suite::value_in_portfolio), ""},
      {"value_withdrawn", concat(suite::value_withdrawn), ""},
  };
  EXPECT_EQ(db.rows("select palabra, numero, texto from vocabulario order by 1"), expected);
  // Written again, it holds the same and no more.
  db.execute("insert into vocabulario (palabra, numero) values ('stale', 9)");
  suite::write_vocabulary(db.sql);
  EXPECT_EQ(db.rows("select palabra, numero, texto from vocabulario order by 1"), expected);
}

// Every word that a routine or a view names is in the vocabulary, as a number or as a text as it is read, so that no
// branch that the tests do not reach fails for a word misspelt; and one that the table lacks fails rather than answer
// NULL.
TEST(Vocabulary, HasEveryWordThatARoutineReads) {
  const std::regex read(R"(word_(number|text)\('([^']*)'\))");
  const std::regex joined(R"(join vocabulario (\w+) on \1\.palabra = '([^']*)')");
  std::set<std::pair<std::string, std::string>> named;
  for (const suite::Script& script : suite::embedded_scripts()) {
    const std::string text(script.text);
    for (std::sregex_iterator it(text.begin(), text.end(), read), end; it != end; ++it) {
      named.emplace((*it)[1], (*it)[2]);
    }
    for (std::sregex_iterator it(text.begin(), text.end(), joined), end; it != end; ++it) {
      named.emplace("number", (*it)[2]);
    }
  }
  std::set<std::pair<std::string, std::string>> held;
  for (const suite::Word& word : suite::vocabulary()) {
    held.emplace(word.texto.empty() ? "number" : "text", word.palabra);
  }
  EXPECT_GT(named.size(), 8U);
  for (const auto& word : named) EXPECT_TRUE(held.contains(word)) << word.first << " " << word.second;

  TestDatabase db(Contents::empty);
  EXPECT_THROW(db.sql.value<int>("select word_number('Est_Cbte_Anulada') from rdb$database"), Error);
  EXPECT_EQ(db.sql.value<int>("select word_number('Est_Cbte_Anulado') from rdb$database"), suite::Est_Cbte_Anulado);
}

// A company of schema 16 gets the indexes of the cancelled list's sums, as a new company has them, and keeps its sums.
TEST(SchemaVersion, ACompanyOfSchema16GetsTheIndexesOfTheCancelledListsSums) {
  TestDatabase db(Contents::demonstration);
  const Rows objects = schema_objects(db);
  const Rows sums = db.rows("select * from ctacte_sumas_mes order by 1, 2");
  go_back_to_schema_16(db);
  set_schema_version(db, 16);
  EXPECT_THROW(suite::check_schema_version(db.sql), Error);
  EXPECT_NE(schema_objects(db), objects);
  suite::upgrade_company(db.sql);
  EXPECT_NO_THROW(suite::check_schema_version(db.sql));
  EXPECT_EQ(schema_objects(db), objects);
  EXPECT_EQ(db.rows("select * from ctacte_sumas_mes order by 1, 2"), sums);
}

// A company of schema 18 gets the statement's sums by month, built from its sums by day as a new company keeps them,
// and their upkeep, each routine's text as a new company's.
TEST(SchemaVersion, ACompanyOfSchema18GetsTheStatementsSumsByMonth) {
  expect_sums_rebuilt(18, go_back_to_schema_18,
                      {{"select id_cliente, mes, id_tipo_cbte, id_moneda, debito, sum(filas), sum(importe),"
                        " sum(nacional), sum(nacional_contra) from ctacte_resumen_mes"
                        " group by id_cliente, mes, id_tipo_cbte, id_moneda, debito"
                        " having sum(filas) <> 0 or sum(importe) <> 0",
                        6}});
  TestDatabase db(Contents::base);
  const auto routines = [&] {
    return db.rows(
        "select trim(rdb$procedure_name), rdb$procedure_source from rdb$procedures where rdb$system_flag = 0"
        " union all select trim(rdb$trigger_name), rdb$trigger_source from rdb$triggers where rdb$system_flag = 0"
        " order by 1");
  };
  const Rows created = routines();
  go_back_to_schema_18(db);
  set_schema_version(db, 18);
  EXPECT_NE(routines(), created);
  suite::upgrade_company(db.sql);
  EXPECT_EQ(routines(), created);
}

// A company of schema 12 takes the update job of a price list that tells a list without one.
TEST(SchemaVersion, ACompanyOfSchema12TakesTheUpdateJobThatRunsOnce) {
  TestDatabase db(Contents::demonstration);
  go_back_to_schema_12(db);
  set_schema_version(db, 12);
  EXPECT_EQ(db.sql.call("QP_LISTAS_PRECIO_NUEVO_ACT", {99, 0}).at(0).at(0).integer(), 0);
  suite::upgrade_company(db.sql);
  EXPECT_EQ(db.sql.call("QP_LISTAS_PRECIO_NUEVO_ACT", {99, 0}).at(0).at(0).integer(), 1);
}

// A company of the schemas before keeps its sums, and their upkeep is replaced by this schema's: a link taken away
// from an instalment that had no other moves what the instalment brings, which only the trigger of now does here.
// Large amounts are shared out under a prorating key to the cent, which only this schema's routine does.
TEST(SchemaVersion, TheCompaniesOfTheSchemasBeforeTakeTheUpkeepOfItsSumsAsItIsNow) {
  for (const int version : {5, 6}) {
    SCOPED_TRACE(version);
    TestDatabase db(Contents::demonstration);
    if (version == 5) {
      db.execute("create descending index ctsum_porclienteid_d on ctacte_sumas (id_cliente, id)");
      db.execute("create descending index ctsapl_porclienteid_d on ctacte_sumas_aplica (id_cliente, id)");
    }
    go_back_to_schema_7(db);
    go_back_to_schema_6(db);
    db.execute(
        "create or alter trigger cbtes_aplica_sumas_despues for cbtes_aplica after insert or update or delete"
        " as begin end");
    db.execute("delete from version_esquema");
    db.execute("insert into version_esquema (version) values (?)", version);
    EXPECT_THROW(db.rows("select debe from qp_cc_prorrateo_cta(1, 123456789012.35, 0, current_date)"), Error);
    suite::upgrade_company(db.sql);
    EXPECT_NO_THROW(suite::check_schema_version(db.sql));
    EXPECT_EQ(db.sql.value<int>("select count(*) from rdb$indices where rdb$index_name starting with 'CTS'"
                                " and rdb$index_name like '%\\_D' escape '\\'"),
              0);
    EXPECT_EQ(db.rows("select debe from qp_cc_prorrateo_cta(1, 123456789012.35, 0, current_date)"),
              (Rows{{"86419752308.65"}, {"37037036703.70"}}));

    const int deleted = db.execute(
        "delete from cbtes_aplica l where l.importe <> 0 and exists (select 1 from ctacte_sumas_de_filas f"
        " where f.id_trans = l.id_trans and f.nro_cuota = l.item) and not exists (select 1"
        " from cbtes_aplica x where x.id_trans = l.id_trans and x.item = l.item and x.importe <> 0"
        " and not (x.id_trans_d = l.id_trans_d and x.item_d = l.item_d)) rows 1");
    EXPECT_EQ(deleted, 1);
    std::vector<std::string> findings = audit_books(db.sql);
    std::erase_if(findings, [](const std::string& finding) { return finding.find("kept sums") == std::string::npos; });
    EXPECT_THAT(findings, ::testing::IsEmpty());
  }
}

// The indexes of the vouchers, with their columns in order.
Rows voucher_indexes(TestDatabase& db) {
  return db.rows(
      "select trim(i.rdb$index_name), i.rdb$index_type, trim(s.rdb$field_name) from rdb$indices i"
      " join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name where i.rdb$relation_name = 'CBTES'"
      " order by 1, s.rdb$field_position");
}

// A company of schema 7, 9, 10, 11 or 13 gets the indexes of the vouchers that it lacks, both ways, as a new company
// has them; one of schema 9 or later keeps its sums as they were.
TEST(SchemaVersion, ACompanyOfTheSchemasBeforeGetsTheIndexesOfTheVouchersThatItLacks) {
  for (const int version : {7, 9, 10, 11, 13}) {
    SCOPED_TRACE(version);
    TestDatabase db(Contents::demonstration);
    const Rows created = voucher_indexes(db);
    const Rows sums = db.rows("select * from ctacte_sumas_mes order by 1");
    if (version == 7) {
      go_back_to_schema_7(db);
    } else if (version == 9) {
      go_back_to_schema_9(db);
    } else if (version == 13) {
      go_back_to_schema_13(db);
    } else {
      version == 10 ? go_back_to_schema_10(db) : go_back_to_schema_11(db);
    }
    set_schema_version(db, version);
    EXPECT_THROW(suite::check_schema_version(db.sql), Error);
    EXPECT_NE(voucher_indexes(db), created);
    suite::upgrade_company(db.sql);
    EXPECT_NO_THROW(suite::check_schema_version(db.sql));
    EXPECT_EQ(voucher_indexes(db), created);
    if (version >= 9) {
      EXPECT_EQ(db.rows("select * from ctacte_sumas_mes order by 1"), sums);
    }
  }
}

// The tables, views, triggers, routines, sequences and indexes of the company, by name.
Rows schema_objects(TestDatabase& db) {
  return db.rows(
      "select trim(rdb$relation_name) from rdb$relations where rdb$system_flag = 0"
      " union all select trim(rdb$trigger_name) from rdb$triggers where rdb$system_flag = 0"
      " union all select trim(rdb$procedure_name) from rdb$procedures where rdb$system_flag = 0"
      " union all select trim(rdb$function_name) from rdb$functions where rdb$system_flag = 0"
      " union all select trim(rdb$generator_name) from rdb$generators where rdb$system_flag = 0"
      " union all select trim(rdb$index_name) from rdb$indices where rdb$system_flag = 0 order by 1");
}

// An upgrade that fails at any of its statements, or is cut short there as by a lost connection, leaves a company of
// schema 4, or 12 and later, as it was, and one of schema 7 to 11 without the new indexes of its vouchers; the next
// opening brings the company up to this schema with its books right. Each version takes a while, so each is a test of
// its own.
void expect_failed_upgrades_finished(const std::vector<int>& versions) {
  for (const int version : versions) {
    SCOPED_TRACE(version);
    TestDatabase db(Contents::demonstration);
    if (version == 4) {
      go_back_to_schema_4(db);
    } else if (version == 7) {
      go_back_to_schema_7(db);
      set_schema_version(db, 7);
    } else if (version == 8) {
      go_back_to_schema_8(db);
      set_schema_version(db, 8);
    } else if (version == 9) {
      go_back_to_schema_9(db);
      set_schema_version(db, 9);
    } else if (version == 10) {
      go_back_to_schema_10(db);
      set_schema_version(db, 10);
    } else if (version == 11) {
      go_back_to_schema_11(db);
      set_schema_version(db, 11);
    } else if (version == 12) {
      go_back_to_schema_12(db);
      set_schema_version(db, 12);
    } else if (version == 13) {
      go_back_to_schema_13(db);
      set_schema_version(db, 13);
    } else if (version == 14) {
      go_back_to_schema_14(db);
      set_schema_version(db, 14);
    } else if (version == 15) {
      go_back_to_schema_15(db);
      set_schema_version(db, 15);
    } else if (version == 16) {
      go_back_to_schema_16(db);
      set_schema_version(db, 16);
    } else if (version == 17) {
      go_back_to_schema_17(db);
      set_schema_version(db, 17);
    } else if (version == 18) {
      go_back_to_schema_18(db);
      set_schema_version(db, 18);
    } else {
      db.execute("create descending index ctsum_porclienteid_d on ctacte_sumas (id_cliente, id)");
      db.execute("create descending index ctsapl_porclienteid_d on ctacte_sumas_aplica (id_cliente, id)");
      go_back_to_schema_7(db);
      go_back_to_schema_6(db);
      db.execute("delete from version_esquema");
      db.execute("insert into version_esquema (version) values (5)");
    }
    const Rows before = schema_objects(db);
    const Rows indexes_before = voucher_indexes(db);
    const std::string image = db.image();
    const auto open = [&] {
      db::Sql sql(db.connector(), db.sql.dialect());
      suite::upgrade_company(sql);
    };
    bool failed = true;
    for (int statement = 1; failed; ++statement) {
      for (const bool cut_short : {false, true}) {
        // Schema 5 has nothing to take back, so a failure and a cut are the same to it.
        if (cut_short && version == 5) continue;
        SCOPED_TRACE(concat("statement ", statement, cut_short ? ", and all after it" : ""));
        db.restore(image);
        if (cut_short) {
          db.fail_when([count = 0, statement](std::string_view) mutable { return ++count >= statement; },
                       db::DatabaseError::Kind::connection_lost);
        } else {
          db.fail_statement(statement);
        }
        try {
          open();
        } catch (const Error&) {
        }
        failed = db.stop_failing();
        if (failed) {
          EXPECT_THROW(suite::check_schema_version(db.sql), Error);
          // A company of schema 4, or 12 and later, is as it was; one of schema 7 to 11 has at least none of the
          // vouchers' new indexes that it lacked, and the next opening finishes its sums. One of schema 13 or 14
          // keeps the upkeep of its points that the upgrade brought, with the routine that it calls, and the words
          // that it reads.
          if ((version == 4 || version >= 12) && !cut_short) {
            Rows objects = schema_objects(db);
            if (version == 13 || version == 14) {
              std::erase_if(objects, [](const auto& row) {
                return row[0] == "VOCABULARIO" || row[0].starts_with("VOC_PORPALABRA") || row[0].starts_with("WORD_") ||
                       row[0] == "PTOS_SUMAS_SUMAR";
              });
            }
            EXPECT_EQ(objects, before);
          }
          if (version >= 7 && version != 8 && !cut_short) {
            EXPECT_EQ(voucher_indexes(db), indexes_before);
          }
          open();
        }
        ASSERT_NO_THROW(suite::check_schema_version(db.sql));
        EXPECT_THAT(audit_books(db.sql), ::testing::IsEmpty());
        if (!failed) break;
      }
    }
  }
}

TEST(SchemaVersion, AnUpgradeThatFailsAtAnyStepIsFinishedByTheNextOpening) { expect_failed_upgrades_finished({4}); }

// Each index that a schema adds is a step, so the later schemas are tests of their own that run side by side.
class LaterUpgrade : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(LaterUpgrade, ThatFailsAtAnyStepIsFinishedByTheNextOpening) { expect_failed_upgrades_finished(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Schemas, LaterUpgrade,
                         ::testing::Values(std::vector<int>{5}, std::vector<int>{7}, std::vector<int>{8},
                                           std::vector<int>{9}, std::vector<int>{10}, std::vector<int>{11},
                                           std::vector<int>{12}, std::vector<int>{13}, std::vector<int>{14},
                                           std::vector<int>{15}, std::vector<int>{16}, std::vector<int>{17},
                                           std::vector<int>{18}));

TEST(SchemaVersion, ADatabaseOfSomethingElseIsRefusedInPlainWords) {
  TestDatabase db(Contents::empty);
  const db::firebird::Address other{.database = db.path() + ".other"};
  db::firebird::create_database(other, {.forced_writes = false});
  db::Sql sql([&] { return db::firebird::connect(other); }, db.sql.dialect());
  EXPECT_THAT([&] { suite::check_schema_version(sql); }, ThrowsMessage<Error>(HasSubstr("no contiene una empresa")));
}

// The account's national amounts, which the engine would work out in 64 bits with six decimals, are right to the
// cent for any amount the columns hold, and an account row of trillions is kept like any other.
TEST(Schema, AnAmountTimesARateIsRightToTheCentAtAnySize) {
  TestDatabase db(Contents::demonstration);
  const char* const amounts[] = {"0.01",
                                 "-0.01",
                                 "89999999.99",
                                 "90000000.00",
                                 "-90000000.01",
                                 "9999999999999.00",
                                 "-9999999999999.99",
                                 "123456789012.35",
                                 "-98765432109.87"};
  const char* const rates[] = {"0", "1", "0.0001", "0.3333", "0.5", "1234.5678", "99999.9999"};
  for (const char* amount : amounts) {
    for (const char* rate : rates) {
      const Decimal a = *Decimal::parse(amount);
      const Decimal r = *Decimal::parse(rate);
      const Decimal expected = (a * (r.is_zero() ? Decimal(1) : r)).rounded(2);
      // Beyond what the columns of amounts hold.
      if (expected.abs() > *Decimal::parse("90000000000000000")) continue;
      EXPECT_EQ(db.sql.value<Decimal>("select ctacte_nacional(cast(? as numeric(18, 2)), cast(? as numeric(9, 4)))"
                                      " from rdb$database",
                                      a, r),
                expected)
          << amount << " × " << rate;
    }
  }

  // The shares of a prorating key, whose fractions have six places; the demonstration's key 1 is 70 and 30.
  for (const char* amount : amounts) {
    for (const char* fraction : {"0.000001", "0.333333", "0.666667", "0.7", "1"}) {
      const Decimal a = *Decimal::parse(amount);
      EXPECT_EQ(db.sql.value<Decimal>("select importe_por_factor(cast(? as numeric(18, 2)), cast(? as numeric(9, 6)))"
                                      " from rdb$database",
                                      a, *Decimal::parse(fraction)),
                (a * *Decimal::parse(fraction)).rounded(2))
          << amount << " × " << fraction;
    }
    const Decimal a = *Decimal::parse(amount);
    const Decimal first = (a * *Decimal::parse("0.7")).rounded(2);
    EXPECT_EQ(db.rows(concat("select debe, haber from qp_cc_prorrateo_cta(1, ", amount, ", 0, current_date)")),
              (Rows{{first.to_string(2), "0.00"}, {(a - first).to_string(2), "0.00"}}))
        << amount;
  }

  EXPECT_EQ(db.execute("update clientes_ctacte set importe = -9999999999999.99, saldo = -9999999999999.99"
                       " where importe < 0 rows 1"),
            1);
  std::vector<std::string> findings = audit_books(db.sql);
  std::erase_if(findings, [](const std::string& finding) { return finding.find("kept sums") == std::string::npos; });
  EXPECT_THAT(findings, ::testing::IsEmpty());
}

TEST(Schema, ARecordComesBackAsItWasWritten) {
  TestDatabase db(Contents::empty);
  const Cbtes voucher{.id_trans = 7,
                      .fecha_d = Date(2026, 2, 28),
                      .fecha_t = Time(13, 5),
                      .destinatario = std::string(99, 'x') + "ñ",
                      .imp_total = 9999999999999999.99_d,
                      .observacion = std::string(4999, 'y') + "€",
                      .cai_vence = Date(2026, 3, 10)};
  db.sql.insert(voucher);
  EXPECT_TRUE(db.sql.find<Cbtes>(7) == voucher);
  EXPECT_EQ(db.rows("select saldo, cotizacion, fecha_venc from cbtes"), (Rows{{"0.00", "0.0000", "NULL"}}));
}

TEST(Schema, AVoucherMayHoldTwoTaxesOfOneType) {
  TestDatabase db(Contents::empty);
  for (const int amount : {20, 10}) db.sql.insert(CbtesReten{.id_trans = 1, .id_tipo_reten = "INT", .importe = amount});
  EXPECT_EQ(db.rows("select importe from cbtes_reten order by renglon"), (Rows{{"20.00"}, {"10.00"}}));
}

TEST(Schema, NamesSortAsInADictionaryInBothDirections) {
  TestDatabase db(Contents::empty);
  int id = 0;
  for (const char* name : {"Zárate", "ábalos", "Acosta", "benítez"}) {
    db.sql.insert(Clientes{.id_cliente = ++id, .razon_social = name});
  }
  EXPECT_EQ(db.rows("select razon_social from clientes where razon_social >= 'ac'"
                    " plan (clientes order cli_pordescrip) order by razon_social, id_cliente"),
            (Rows{{"Acosta"}, {"benítez"}, {"Zárate"}}));
  EXPECT_EQ(db.rows("select razon_social from clientes where razon_social <= 'BENÍTEZ'"
                    " plan (clientes order cli_pordescrip_d) order by razon_social desc, id_cliente desc"),
            (Rows{{"benítez"}, {"Acosta"}, {"ábalos"}}));
}

TEST(TestDatabase, InjectsFailuresIntoTheCodeUnderTestOnly) {
  TestDatabase db;
  db::Sql sql(db.connector(), db.sql.dialect());
  const auto rename = [&] {
    db::Transaction transaction(sql);
    sql.execute("update iva set descripcion = 'x'");
    transaction.commit();
  };
  for (const int step : {1, 2}) {
    db.fail_statement(step);
    EXPECT_EQ(db.rows("select count(*) from iva where descripcion = 'x'"), (Rows{{"0"}}));
    EXPECT_THROW(rename(), db::DatabaseError);
    EXPECT_TRUE(db.stop_failing());
  }
  EXPECT_EQ(db.statement_count(), 3);

  db.expect_failure();
  EXPECT_THROW(sql.execute("insert into iva (id_iva) values ('CF')"), db::DatabaseError);

  db.set_parameter("tasa_iva_2", 2.5_d);
  EXPECT_EQ(db.rows("select valor_decimal from xparametros where idparametro = 'Tasa_Iva_2'"), (Rows{{"2.5000"}}));
}

}  // namespace
}  // namespace zelvor::testing
