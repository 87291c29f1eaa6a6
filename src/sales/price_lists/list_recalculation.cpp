/*
 * Reworks stored prices in three batch windows. The first rebuilds lists defined by a coefficient
 * over the costs or over a parent list, with one pass for each list; the second brings a parent
 * product's items over to the products below it; the third rounds prices with or without VAT. Cost
 * lists are emptied and inserted afresh, while the other item changes go through put_item, which
 * locks and updates in place. Passes that need a VAT rate are wrapped in with_vat, because their
 * row handlers read `piva`.
 */
#include "sales/price_lists/list_recalculation.h"

#include <algorithm>

#include "runtime/percentages.h"
#include "sales/price_lists/price_process.h"
#include "sales/price_lists/price_rules.h"
#include "suite/stock/price_list.h"

namespace zelvor::sales {
namespace {

// Items filed under list 0 are left out, so neither the parent prices nor the rounding reach them.
Condition items_of(const std::string& product) {
  return col(&Item::id_producto) == product && col(&Item::id_lista_precio) != 0;
}

// Each list becomes a pass of its own, and a later pass reads whatever the earlier ones have
// written.
class DependentLists : public PriceProcess {
 public:
  explicit DependentLists(Context& ctx)
      : PriceProcess(ctx, {"Precios:Recalcular_Listas", "Recalcular Listas de Precios",
                           "Este proceso se utiliza para recalcular los precios: teniendo en cuenta\n"
                           "los coeficiente de variación que relacionan una lista sobre la otra..",
                           true}) {
    remember("Loc:RedondearPrecios", redondear_precios_);
  }

 private:
  using List = ProdListasPrecios;

  ui::Layout options() override {
    return Check{"?LOC:REDONDEARPRECIOS", "Redondear Precios Finales con IVA incluido", redondear_precios_};
  }

  // Lists are taken by their parent's id, not along their chains: one may be built before its parent is.
  std::vector<Pass> passes() override {
    // A list takes part only when all of these hold. A list worked out from cost also needs a
    // parent id other than 0 to be picked, although by_cost() does not read it.
    std::vector<List> lists =
        sql.select<List>(col(&List::origen_calculo) != "" && col(&List::activo) == 1 && col(&List::coeficiente) != 0 &&
                         col(&List::id_lista_precio_padre) != 0 && col(&List::id_lista_precio) != 0);
    // If list 3 has parent 1 and list 7 has parent 3, list 3 goes first and list 7 reads its new
    // prices. If list 3 had parent 8, list 7 would go first and read the prices from before. Lists
    // with the same parent keep the order of the query.
    std::ranges::stable_sort(lists, {}, &List::id_lista_precio_padre);
    std::vector<Pass> all;
    for (const List& list : lists) all.push_back(list.origen_calculo == from_cost ? by_cost(list) : by_parent(list));
    return all;
  }

  Pass by_cost(const List& list) {
    // The list is captured by value because the pass outlives the vector built in passes().
    const auto price_product = [this, list] {
      // A cost of 40 and a coefficient of 1.5 give 60, in the currency of the cost. No VAT,
      // rounding or offer comes into it.
      const Item priced{.id_lista_precio = list.id_lista_precio,
                        .id_producto = pro.id_producto,
                        .precio = pro.costo * list.coeficiente,
                        .id_moneda = pro.id_moneda_costo};
      skip_row_on_failure("error al ingresar " + pro.id_producto, [&] { sql.insert(priced); });
    };
    return over_products(products_for_sale, price_product,
                         [this, list] { return empty_list(sql, list.id_lista_precio); });
  }

  // A list of an unknown origin, or with a negative coefficient, only loses the products that its parent lacks.
  Pass by_parent(const List& list) {
    const bool is_priced = list.origen_calculo == from_parent_list && list.coeficiente > 0;
    const auto price_item = [this, list, is_priced] {
      if (is_priced) follow_parent_item(list);
    };
    // Removes the items whose product is not in the parent list and leaves the rest to be updated
    // in place, so the fields that follow_parent_item() does not set survive. It is a single
    // statement, hence the immediate true, where empty_list() needs several calls.
    const auto drop_orphans = [this, list] {
      sql.remove_where<Item>(col(&Item::id_lista_precio) == list.id_lista_precio &&
                             Condition{"not exists (select 1 from prod_listas_precios_items padre"
                                       " where padre.id_lista_precio = ?"
                                       " and padre.id_producto = prod_listas_precios_items.id_producto)",
                                       {list.id_lista_precio_padre}});
      return true;
    };
    return with_vat(over_items([list] { return list.id_lista_precio_padre; }, price_item, drop_orphans));
  }

  // `item` is the parent's row here and `dependent` the one being written. The period of validity
  // is taken from the parent along with the price and the currency.
  void follow_parent_item(const List& list) {
    const Decimal price = dependent_price(list);
    const auto follow = [&](Item& dependent) {
      dependent.precio = price;
      dependent.id_moneda = item.id_moneda;
      dependent.codigo_adicional = item.codigo_adicional;
      dependent.fecha_desde_d = item.fecha_desde_d;
      dependent.fecha_desde_t = item.fecha_desde_t;
      dependent.fecha_hasta_d = item.fecha_hasta_d;
      dependent.fecha_hasta_t = item.fecha_hasta_t;
    };
    put_item(sql, list.id_lista_precio, item.id_producto, follow, {"error al agregar ", "error al actualizar "});
  }

  // With VAT when the box is ticked, and net when it is not.
  Decimal dependent_price(const List& list) {
    // No rate makes the rounding work on the net price. With a rate, the price including VAT is
    // what ends up in whole units.
    const std::optional<Decimal> vat_rate =
        redondear_precios_ ? std::optional<Decimal>(piva.porc1.value()) : std::nullopt;
    // A list marked sin_ofertas gets no offer at all. For the others the offer is passed on with
    // today's date, which decides whether it counts.
    return sales::dependent_price(item.precio, list.coeficiente, vat_rate,
                                  list.sin_ofertas ? std::nullopt : latest_offer(sql, item.id_producto), today());
  }

  // The offer to run the database update appears only where the Act_Pcios_Refere parameter is 1,
  // and the user can still decline it.
  void kill() override {
    if (context.param_int("Act_Pcios_Refere") == 1) {
      update_referenced_prices(context, "Desea actualizar los Precios referenciados?");
    }
  }

  int redondear_precios_ = 0;
};

// Walks the products that have a parent and brings their existing items into line with it.
class PricesFromParentProduct : public PriceProcess {
 public:
  explicit PricesFromParentProduct(Context& ctx)
      : PriceProcess(ctx, {"Precios:Actual_Refe", "Actualización Listas de Precios",
                           "Este proceso actualiza las Listas de Precios a partir de los precios ingresados\n"
                           "en el Producto Padre.",
                           true}) {}

 private:
  std::vector<Pass> passes() override {
    return {over_products([] { return col(&Productos::id_producto_padre) > ""; },
                          [this] {
                            // Goes by the product's own items, so a list that only the parent is
                            // in gains no item for the product. Where the parent has no item in a
                            // list, the product's item there stays as it is.
                            for (const Item& own : sql.select<Item>(items_of(pro.id_producto), Item::por_prod)) {
                              const auto parents = sql.find<Item>(own.id_lista_precio, pro.id_producto_padre);
                              if (parents) follow(*parents);
                            }
                          })};
  }

  void follow(const Item& parents) {
    put_item(sql, parents.id_lista_precio, pro.id_producto, [&](Item& own) {
      own.precio = parents.precio;
      own.bonificacion = parents.bonificacion;
      own.id_moneda = parents.id_moneda;
      // The price counts from the start of today, whatever start the parent's item has; the end is
      // the parent's.
      own.fecha_desde_d = today();
      own.fecha_desde_t = Time::midnight();
      own.fecha_hasta_d = parents.fecha_hasta_d;
      own.fecha_hasta_t = parents.fecha_hasta_t;
    });
    // Only the item of the reference list also sets the default price kept in the product itself.
    if (parents.id_lista_precio != reference_list) return;
    change_product(sql, pro.id_producto, [&](Productos& product) { take_default_price(product, parents); });
  }
};

class PriceRounding : public PriceProcess {
 public:
  explicit PriceRounding(Context& ctx)
      : PriceProcess(ctx, {"Precios:Redondear", "Redondear  Listas de Precios",
                           "Este proceso redondea el precio final de cada producto a la cantidad\n"
                           "de decimales seleccionados. \n"
                           "El redondeo se efectua sobre todas las listas de precios definidas."}) {
    remember("Loc:Coeficiente", decimals_);
    remember("Loc:NO_Incluir_iva", no_incluir_iva_);
  }

 private:
  bool init() override {
    decimals_ = 0;
    return true;
  }

  ui::Layout options() override {
    return Column{
        Form{Entry{"?LOC:COEFICIENTE", "Ingrese la cantidad de Decimales a la que desea redonear:", decimals_, "n-2"}},
        Check{"?LOC:NO_INCLUIR_IVA", "NO incluir IVA en los precios.", no_incluir_iva_},
    };
  }

  std::vector<Pass> passes() override {
    return {with_vat(over_products([] { return Condition{}; }, [this] { round_items(); }))};
  }

  void round_items() {
    // A negative entry means the full four decimals, and a larger one is cut to four: -1 gives 4,
    // 2 gives 2 and 7 gives 4.
    const int places = decimals_ < 0 ? price_places : std::min(decimals_, price_places);
    // A VAT rate of 21 gives a factor of 1.21. A factor of 1 rounds the net price itself.
    const Decimal factor = no_incluir_iva_ ? 1 : plus_percent(1, piva.porc1);
    std::vector<Item> items;
    skip_row_on_failure("Error en el filtro",
                        [&] { items = sql.select<Item>(items_of(pro.id_producto), Item::por_prod); });
    for (const Item& listed : items) {
      // Spares the lock and the write when nothing would change. At 21 percent VAT and 0 decimals,
      // 10 becomes 9.9174; a second run gets 9.9174 again and passes over the item.
      if (rounded_through(listed.precio, factor, places) == listed.precio) continue;
      put_item(sql, listed.id_lista_precio, pro.id_producto,
               [&](Item& current) { current.precio = rounded_through(current.precio, factor, places); },
               {.update = "Error al actualizar precio "});
    }
  }

  int decimals_ = 0;
  int no_incluir_iva_ = 0;
};

}  // namespace

void precios_recalcular_listas(Context& context) { DependentLists(context).run(); }
void precios_actual_refe(Context& context) { PricesFromParentProduct(context).run(); }
void precios_redondear(Context& context) { PriceRounding(context).run(); }

// Declining returns before the database is called. The procedure answers through the first column
// of its first row: an empty text means success, and with anything else the user gets the fixed
// failure message, not the text itself.
void update_referenced_prices(Context& context, std::string_view question) {
  if (!context.screen.confirm(question, "Confirme el proceso", Icon::question, false)) return;
  if (context.sql.call("QP_Act_Precios_Refe_Present", {}).at(0).at(0).empty()) {
    context.screen.message("Proceso finalizado con éxito", "Fin proceso", Icon::finished);
  } else {
    context.screen.message("Los precios no han sido actualizados", "Error en proceso", Icon::stop);
  }
}

}  // namespace zelvor::sales
