#include "figures.h"
#include "runtime/concat.h"
#include "sales/price_lists/list_generation.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

// Answers the time from "Comenzar" until the window has closed.
double generate_list(Workstation& workstation, int list) {
  testing::ScriptedUser& user = workstation.user;
  workstation.start(sales::precios_generar);
  user.type("?LOC:PRECIO_ORIGEN", "1");
  user.type("?LOC:PRECIO_DESTINO", concat(list));
  user.type("?LOC:COEFICIENTE", "2");
  const double time = milliseconds([&] {
    user.press("?PAUSE");
    user.wait_until([&] {
      const auto window = user.screen.front_window();
      return !window || window->is_message;
    });
    user.screen.wait_until_idle();
  });
  workstation.expect_no_window();
  return time;
}

double insert_list(db::Sql& sql, int list) {
  return milliseconds([&] {
    sql.execute(
        "insert into prod_listas_precios_items (id_lista_precio, id_producto, precio, importe_adicional, bonificacion,"
        " id_moneda, codigo_adicional, fecha_desde, fecha_hasta)"
        " select ?, id_producto, precio * 2, importe_adicional, bonificacion, id_moneda, codigo_adicional,"
        " current_date, fecha_hasta from prod_listas_precios_items where id_lista_precio = 1",
        list);
  });
}

db::Rows totals_of(db::Sql& sql, int list) {
  return sql.rows("select count(*), sum(precio) from prod_listas_precios_items where id_lista_precio = ?", list);
}

}  // namespace

Ratio prices_vs_floor(const Companies& companies) {
  const Company company = companies.small();
  db::Sql sql = company.connect();
  sql.execute("execute procedure bench_add_products(1001, ?)", companies.scaled(100'000));

  Workstation workstation(company);
  int list = 1;
  const Ratio ratio = compare(3, {"to generate", [&] { return generate_list(workstation, ++list); }},
                              {"to insert the rows", [&] { return insert_list(sql, ++list); }});
  if (totals_of(sql, list - 1) != totals_of(sql, list)) throw Error("The generated list differs from the inserted one");
  return ratio;
}

}  // namespace zelvor::bench
