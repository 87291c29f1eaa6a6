/*
 * Builds the window that the batch price processes share and turns their choices into passes for
 * the process manager. The constructor ties the manager's hooks to the virtual methods. The pass
 * builders tie a view to the member records `pro`, `item` and `piva`, and the row handlers, which
 * take no arguments, read the current row from there.
 */
#include "sales/price_lists/price_process.h"

#include <utility>

#include "suite/lookups/people.h"
#include "suite/lookups/products.h"

namespace zelvor::sales {

PriceProcess::PriceProcess(Context& ctx, Texts texts)
    : ProcedureWindow(ctx, texts.procedure, "Procesando registros"), sql(ctx.sql), texts_(std::move(texts)) {
  // The virtual calls sit inside lambdas so that they reach the derived class when the manager
  // makes them. Called directly from this constructor, they would resolve to this class.
  manager_.check = [this] { check(); };
  manager_.passes = [this] { return passes(); };
  manager_.on_pressed = [this] { on_pressed(); };
  manager_.on_progress = [this] { on_progress(); };
}

ui::Layout PriceProcess::layout() {
  return Column{
      Label{texts_.heading}.emphasized(),
      Row{Image{Icon::warning}.hide(!texts_.warns), Label{"?STRING3", texts_.explanation}.width(66).stretch()},
      options(),
      Stretch{},
      manager_.layout(),
  };
}

Pass PriceProcess::over_products(std::function<Condition()> filter, ui::Handler take, Preparation prepare) {
  return {.view = db::View{pro},
          .selection = [filter = std::move(filter)] { return db::Selection{.filter = filter()}; },
          .prepare = std::move(prepare),
          .take_record = std::move(take),
          .row_name = [this] { return "el producto " + pro.id_producto; }};
}

Pass PriceProcess::over_items(std::function<int()> list, ui::Handler take, Preparation prepare) {
  return {.view = db::View{item},
          .selection = [list = std::move(list)] { return db::Selection{.range = {list()}}; },
          .prepare = std::move(prepare),
          .take_record = std::move(take),
          .row_name = [this] { return "el producto " + item.id_producto; }};
}

Pass PriceProcess::with_vat(Pass pass) {
  // `piva` is found through pro.id_iva, so `pro` has to be joined first. A pass over products
  // already has it as its main table.
  if (&pass.view.table() == &Item::table) pass.view.join(pro, item.id_producto);
  pass.view.join(piva, pro.id_iva);
  return pass;
}

ui::Control PriceProcess::list_field(ui::Control entry, std::string button, ProdListasPrecios& list,
                                     std::string name_display) {
  return lookup(std::move(entry), std::move(button), from(list, prod_listas_precios_elegir),
                Display{std::move(name_display), "", list.descripcion}.width(30));
}

ui::Control PriceProcess::supplier_field(int& supplier) {
  return lookup(Entry{"?LOC:ID_PROVEEDOR", "Cod. Proveedor:", supplier, "n-14"}.width(9), "?CALLLOOKUP",
                from(prove_, proveedores_elegir), Display{"?PROVE:RAZON_SOCIAL", "", prove_.razon_social}.width(30));
}

}  // namespace zelvor::sales
