/*
 * Times the program's own generation of a price list against plain SQL that inserts the same rows,
 * and tallies what the engine wrote for each against the rows that a new list needs. Both sides
 * read list 1, double its prices and fill a list of a new number, which one shared counter gives
 * them. The engine's counts are taken around the timed step, so that taking them stays out of the
 * time. At the end the last two lists must agree in their totals before the ratio is told.
 */
#include "figures.h"
#include "floor.h"
#include "runtime/concat.h"
#include "sales/price_lists/list_generation.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

// Answers the time from "Comenzar" until the window has closed, and keeps what the engine wrote in it.
double generate_list(Workstation& workstation, int list, EngineWatch& watch, Written& written) {
  testing::ScriptedUser& user = workstation.user;
  workstation.start(sales::precios_generar);
  // Origin 1 and coefficient 2 have to match the `id_lista_precio = 1` and the `precio * 2` of
  // insert_list, or the totals compared at the end differ.
  user.type("?LOC:PRECIO_ORIGEN", "1");
  user.type("?LOC:PRECIO_DESTINO", concat(list));
  user.type("?LOC:COEFICIENTE", "2");
  double time = 0;
  written = written_by(watch, [&] {
    time = milliseconds([&] {
      user.press("?PAUSE");
      // A message ends the wait as the closed window does, so that expect_no_window can throw with
      // its text.
      user.wait_until([&] {
        const auto window = user.screen.front_window();
        return !window || window->is_message;
      });
      user.screen.wait_until_idle();
    });
  });
  workstation.expect_no_window();
  return time;
}

// With the window's audit closed, as the generation closes it; keeps what the engine wrote.
double insert_list(db::Sql& sql, int list, EngineWatch& watch, Written& written) {
  // Read before the clock starts; with no audit row at all, the loop below updates nothing.
  const db::Rows audit = sql.rows("select first 1 clave from seg_auditoria order by clave desc");
  double time = 0;
  written = written_by(watch, [&] {
    time = milliseconds([&] {
      db::Transaction transaction(sql);
      sql.execute(
          "insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, importe_adicional, "
          "bonificacion,"
          " id_moneda, codigo_adicional, fecha_desde, fecha_hasta)"
          " select ?, id_producto, precio * 2, importe_adicional, bonificacion, id_moneda, codigo_adicional,"
          " current_date, fecha_hasta from prod_listas_precios_items where id_lista_precio = 1",
          list);
      for (const db::Row& row : audit) {
        // Sets the column to its own value: no data changes, but the engine still has one row to
        // update.
        sql.run("update seg_auditoria set respuesta = respuesta where clave = ?", row);
      }
      // Inside the measure, since the commit is part of the cost of saving.
      transaction.commit();
    });
  });
  return time;
}

// One row of two columns, so that two lists compare with a single test.
db::Rows totals_of(db::Sql& sql, int list) {
  return sql.rows("select count(*), sum(precio) from prod_listas_precios_items where id_lista_precio = ?", list);
}

}  // namespace

Ratio prices_vs_floor(const Companies& companies) {
  const Company company = companies.small();
  db::Sql sql = company.connect();
  sql.execute("execute procedure bench_add_products(1001, ?)", companies.scaled(100'000));

  Workstation workstation(company);
  EngineWatch watch(company.file());
  // Counted once the products are added, so that the new list is held to the source's final size.
  const RowList rows{{"PROD_LISTAS_PRECIOS_ITEMS",
                      sql.value<std::int64_t>("select count(*) from"
                                              " prod_listas_precios_items"
                                              " where id_lista_precio = 1"),
                      0, "the new list's items"},
                     {"SEG_AUDITORIA", 0, 1, "the window's audit closed"}};
  // The source is list 1, so the first list written is 2.
  int list = 1;
  WritesTally tally(rows);
  // Splits a run's results: the time goes back to compare, the counts to the tally's side named by
  // `tell`, which must come after `write` has filled them.
  const auto counted = [&](auto write, void (WritesTally::*tell)(const Written&)) {
    Written written;
    const double time = write(written);
    (tally.*tell)(written);
    return time;
  };
  const Ratio ratio =
      compare(3,
              {"to generate",
               [&] {
                 return counted([&](Written& written) { return generate_list(workstation, ++list, watch, written); },
                                &WritesTally::saved);
               }},
              {"to insert the rows", [&] {
                 return counted([&](Written& written) { return insert_list(sql, ++list, watch, written); },
                                &WritesTally::floored);
               }});
  // The last two numbers have to belong to one list of each side, so the runs must end with one of
  // each.
  if (totals_of(sql, list - 1) != totals_of(sql, list)) throw Error("The generated list differs from the inserted one");
  return tally.told(ratio);
}

}  // namespace zelvor::bench
