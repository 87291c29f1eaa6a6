/*
 * Goes through an order's lines, has a formula picked for those whose product has formulas, and
 * writes the formula's text and components against the line. Each line is written in a transaction
 * of its own, so a failure undoes that line alone and the walk goes on to the next. The failures
 * are gathered and shown together once the last line is done.
 */
#include "sales/orders/order_composition.h"

#include <string>
#include <vector>

#include "runtime/concat.h"
#include "sales/frame/refusal.h"
#include "suite/lookups/products.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_items_comp.h"
#include "tables/prod_formulas.h"
#include "tables/productos.h"
#include "tables/productos_comp.h"

namespace zelvor::sales {
namespace {

using suite::Context;

bool has_component(db::Sql& sql, const CbtesItemsComp& comp) {
  return sql.find<CbtesItemsComp>(comp.id_trans, comp.item, comp.id_producto_padre, comp.id_producto, comp.id_formula)
      .has_value();
}

void compose_line(db::Sql& sql, const CbtesItems& line, const ProdFormulas& formula) {
  // Names the write under way, so that the handler below can say what failed and on which item.
  std::string step = "Error al grabar observacion Cbtes_Items";
  try {
    db::Transaction transaction(sql);
    sql.execute("update cbtes_items set observacion = ? where id_trans = ? and item = ?",
                Text<1000>(formula.observacion), line.id_trans, line.item);
    const auto parts = sql.select<ProductosComp>(col(&ProductosComp::id_producto_padre) == trim(line.id_producto) &&
                                                     col(&ProductosComp::id_formula) == trim(formula.id_formula),
                                                 ProductosComp::por_padre);
    for (const ProductosComp& part : parts) {
      const CbtesItemsComp comp{
          .id_trans = line.id_trans,
          .item = line.item,
          .id_producto_padre = part.id_producto_padre,
          .id_producto = part.id_producto,
          .id_formula = part.id_formula,
          .observacion = part.observacion,
          .dato_producto = Value(sql.find_or_blank<Productos>(part.id_producto).dato_numerico).integer()};
      // A component already on the line is left as it stands, with what was completed by hand, so
      // a second run adds only the missing ones.
      if (has_component(sql, comp)) continue;
      step = concat("Error al agregar el componente ", trim(part.id_producto), " a Cbtes_Items_Comp");
      sql.insert(comp);
    }
    transaction.commit();
  } catch (const db::DatabaseError& failure) {
    // By now the transaction has ended without its commit. The database failure becomes an Error,
    // the type that generate_composition catches per line.
    throw Error(concat(step, " (item ", line.item, ", ", trim(line.id_producto), ").|", failure.what()));
  }
}

}  // namespace

void generate_composition(Context& context, int id_trans) {
  const auto lines = context.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == id_trans);
  std::vector<std::string> failures;
  for (const CbtesItems& line : lines) {
    if (!context.sql.exists<ProdFormulas>(col(&ProdFormulas::id_producto) == line.id_producto)) continue;
    ProdFormulas formula;
    if (!suite::formulas_elegirconfiltro(context, formula, line.id_producto)) continue;
    try {
      compose_line(context.sql, line, formula);
    } catch (const Error& failure) {
      failures.push_back(failure.what());
    }
  }
  if (!failures.empty()) refuse(context, join(failures, "||"), "Error");
}

}  // namespace zelvor::sales
