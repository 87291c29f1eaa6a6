/*
 * Builds the pick lists of products, formulas, families, colours, price lists and event groups.
 * Products and formulas have descriptions of their own; the others use the usual code and
 * description. Price and stock are not fields of the product row: they are worked out from
 * whichever product the record holds when the column is drawn.
 */
#include "suite/lookups/products.h"

#include "suite/data/context.h"
#include "suite/lookups/pick_list.h"

namespace zelvor::suite {
namespace {

// `context` and `pro` are captured by reference in the columns, so both must outlive the window,
// and `pro` must be the record the view is over.
PickList product_list(Context& context, Productos& pro, std::string procedure, std::string title, Condition filter,
                      const std::optional<VoucherPrices>& voucher) {
  PickList list{.procedure = std::move(procedure),
                .title = std::move(title),
                .order = &Productos::por_descrip,
                .columns = {{"Código", pro.id_producto, "s14"},
                            {"Descripción", pro.descripcion_detallada, "s150", 50},
                            {"Unidad", pro.id_unidad_medida, "s4", 6}},
                .searched = {col(&Productos::id_producto), col(&Productos::descripcion_detallada)},
                .filter = std::move(filter)};
  if (voucher) {
    // The price lists and currency are copied into the column, which therefore does not depend on
    // the caller's `voucher`. Without a voucher there is no price column.
    list.columns.push_back({"Precio sin IVA",
                            [&context, &pro, voucher = *voucher] {
                              return produc_precio(context, pro.id_producto, voucher.lists, voucher.currency).precio;
                            },
                            "n-14.2", 12});
  }
  // Goods that keep no stock, such as services, show none.
  list.columns.push_back(Browse::Column{"Stock",
                                        [&context, &pro] {
                                          if (pro.flag_stock == 0) return std::string();
                                          // Formatted here, as of today, because the column must
                                          // also be able to show a blank. Being text, it has an
                                          // empty picture and is aligned to the right by hand.
                                          return show(produc_stock(context, pro.id_producto, today()), "n-14.2");
                                        },
                                        {},
                                        10}
                             .align(ui::Align::right));
  return list;
}

// The product's condition is always applied and `filter` can only narrow it further. The two dates
// are shown, not compared with today.
PickList formula_list(ProdFormulas& pfor, std::string procedure, std::string title, std::string_view id_producto,
                      const Condition& filter) {
  return {.procedure = std::move(procedure),
          .title = std::move(title),
          .columns = {{"Fórmula", pfor.id_formula, "s15"},
                      {"Descripción", pfor.descripcion, "s100", 36},
                      {"Desde", pfor.fecha, "d6B"},
                      {"Hasta", pfor.fecha_hasta, "d6B"}},
          .searched = {col(&ProdFormulas::id_formula), col(&ProdFormulas::descripcion)},
          .filter = col(&ProdFormulas::id_producto) == id_producto && filter};
}

}  // namespace

bool productos_elegir(Context& context, Productos& pro, const std::optional<VoucherPrices>& voucher) {
  return pick(context, pro, product_list(context, pro, "Productos:Elegir", "Elegir Producto", {}, voucher));
}

// Never shows prices, as it passes no voucher.
bool productos_elegirconfiltro(Context& context, Productos& pro, const Condition& filter) {
  return pick(context, pro, product_list(context, pro, "Productos:Elegir", "Elegir Producto", filter, std::nullopt));
}

std::vector<std::string> productos_vend_elegircontag(Context& context, const std::optional<VoucherPrices>& voucher) {
  Productos pro;
  PickList list = product_list(context, pro, "Productos:Vend:ElegirConTag", "Elegir Productos",
                               col(&Productos::activo) != 0 && col(&Productos::vendible) != 0, voucher);
  std::set<std::string> marked;
  // The answer can be ignored: `marked` starts empty and changes only on acceptance, so cancelling
  // gives an empty vector. The last argument makes accepting without marks take the selected
  // product. The order is that of text, so "10" comes before "9".
  run_marking_list(context, db::View{pro}, std::move(list), marked, true);
  return {marked.begin(), marked.end()};
}

bool prod_formulas_pack_elegir(Context& context, ProdFormulas& pfor, std::string_view id_producto,
                               const Condition& filter) {
  return pick(context, pfor, formula_list(pfor, "Prod_Formulas_Pack:Elegir", "Elegir Fórmula", id_producto, filter));
}

bool formulas_elegirconfiltro(Context& context, ProdFormulas& pfor, std::string_view id_producto) {
  // The code is trimmed for the title only; the filter gets it as the caller passed it.
  return pick(context, pfor,
              formula_list(pfor, "Formulas:ElegirConFiltro", "Elegir Fórmula de " + trim(std::string(id_producto)),
                           id_producto, {}));
}

// This list and those below rely on `described`, so each record type needs `descripcion` and
// `por_descrip`.
bool prod_familias_elegir(Context& context, ProdFamilias& profam) {
  return pick(context, profam, &ProdFamilias::id_familia, "Prod_Familias:Elegir", "Elegir Familia");
}

bool prod_colores_elegir(Context& context, TabColores& tcol) {
  return pick(context, tcol, &TabColores::id_color, "Prod_Colores:Elegir", "Elegir Color");
}

bool prod_listas_precios_elegir(Context& context, ProdListasPrecios& prolp) {
  return pick(context, prolp, &ProdListasPrecios::id_lista_precio, "Prod_Listas_Precios:Elegir",
              "Elegir Lista de Precios");
}

bool eventos_grupos_elegir(Context& context, EventosGrupos& eveg) {
  return pick(context, eveg, &EventosGrupos::id_evento_grupo, "Eventos_Grupos:Elegir", "Elegir Grupo de Eventos");
}

}  // namespace zelvor::suite
