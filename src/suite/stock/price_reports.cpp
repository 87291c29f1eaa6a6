/*
 * Shows the prices of one list, either as a printed report or in a browse on screen. Both windows
 * build on a shared one that asks for the list and the period. The report turns those fields into
 * a query, groups its rows by family and opens a preview, while the browse uses them as its range
 * and filter. A single report class serves the full list and the changed prices: a flag set on
 * construction hides the period and leaves it out of the query.
 */
#include "suite/stock/price_reports.h"

#include "runtime/concat.h"
#include "runtime/percentages.h"
#include "suite/framework/browse.h"
#include "suite/lookups/products.h"
#include "suite/sales_reports/table_report.h"
#include "tables/prod_listas_precios_items.h"

namespace zelvor::suite {
namespace {

using Item = ProdListasPreciosItems;

// A window that starts by asking for a list, and for the days on which its prices changed.
class PriceSelection : public WindowManager {
 protected:
  using WindowManager::WindowManager;

  ui::Control list_field() {
    return lookup(Entry{"?LOC:ID_LISTA_PRECIO", "Lista:", list_id, "n_5"}.required(), "?CALLLOOKUP",
                  from(list, prod_listas_precios_elegir),
                  Display{"?PROLP:DESCRIPCION", "", list.descripcion}.width(34));
  }

  ui::Control period_fields() {
    return Row{Entry{"?LOC:FECHA_DESDE", "Actualizados desde:", first_day, "d6"}.required(),
               Entry{"?LOC:FECHA_HASTA", "Hasta:", last_day, "d6"}.required(), Stretch{}};
  }

  // Built at each call from the dates as they stand, so an edited date counts the next time the
  // condition is asked for.
  Condition changed_in_period() const { return col(&Item::fecha_actualizacion).between(first_day, last_day); }

  // A copy of the number in the context's buffer: typing another one here does not change that
  // buffer.
  int list_id = context.record<ProdListasPrecios>().id_lista_precio;
  ProdListasPrecios list;
  // On 17 May the window proposes 1 May to 17 May.
  Date first_day = today().first_of_month();
  Date last_day = today();
};

class PriceReport : public PriceSelection {
 public:
  enum Prices { all, changed };

  PriceReport(Context& ctx, std::string procedure, std::string title, Prices prices)
      : PriceSelection(ctx, std::move(procedure), std::move(title)), only_changed_(prices == changed) {}

 private:
  ui::Layout layout() override {
    return Column{Form{list_field(), period_fields().hide(!only_changed_)}, Buttons{ok_button(), cancel_button()}};
  }

  // The inner join drops inactive products, while the left joins keep those without a family or a
  // VAT rate. The rows are sorted by family, description and code; take_completed relies on the
  // family coming first to open each group once.
  db::Rows prices() const {
    // This one object gives both the text after "where" and the values for it, so the two stay in
    // step.
    const Condition where = col(&Item::id_lista_precio) == list_id && only_if(only_changed_, changed_in_period());
    return context.sql
        .run(concat("select f.descripcion, p.id_producto, p.descripcion_detallada, fecha_actualizacion,"
                    " prod_listas_precios_items.id_moneda, precio, prod_listas_precios_items.bonificacion, t.porc1"
                    " from prod_listas_precios_items"
                    " join productos p on p.id_producto = prod_listas_precios_items.id_producto and p.activo = 1"
                    " left join prod_familias f on f.id_familia = p.id_familia"
                    " left join productos_tasaiva t on t.id_iva = p.id_iva where ",
                    where.sql, " order by 1, 3, 2"),
             where.values)
        .rows;
  }

  bool take_completed() override {
    // Positions in the query's select list, from family at 0 to vat at 7. A column added or moved
    // there must be added or moved here too.
    enum { family, code, description, changed_on, currency, price, bonus, vat };
    TableReport report(context, only_changed_ ? "PRECIOS ACTUALIZADOS" : "LISTA DE PRECIOS",
                       {{"Código", 27},
                        {"Descripción"},
                        {"Actualizado", 21, "d6"},
                        {"Mon.", 11},
                        {"Precio", 26, "n-19.4"},
                        {"% Bonif.", 15, "n-8.2"},
                        {"Con IVA", 24, "n-17.2"}});
    report.filter(concat("Lista ", list_id, ": ", list.descripcion));
    if (only_changed_) report.filter("Desde: " + show(first_day, "d6") + "   Hasta: " + show(last_day, "d6"));
    // Holds nothing before the first row, so that row opens a group even when it has no family.
    std::optional<Value> group;
    for (const db::Row& row : prices()) {
      // exchange stores this row's family and gives back the previous one. Families A, A, B open a
      // group at the first and third rows.
      if (std::exchange(group, row[family]) != row[family]) {
        report.group(row[family].empty() ? "Sin familia" : row[family].text());
      }
      // The last column is worked out from the price and the VAT rate alone: 100 at 21 percent
      // prints 121.00, whatever the bonus beside it.
      report.row({row[code], row[description], row[changed_on], row[currency], row[price], row[bonus],
                  plus_percent(row[price].decimal(), row[vat].decimal()).rounded(2)});
    }
    // Tested after the loop, when it is known whether a row was printed; an empty report ends in a
    // message and no preview.
    if (report.empty()) {
      context.screen.message("No hay precios para listar.", "Atención", Icon::information);
      return false;
    }
    context.screen.print({report.finish(), ui::PrintJob::Target::preview});
    return true;
  }

  bool only_changed_;
};

class ChangedPrices : public PriceSelection {
 public:
  explicit ChangedPrices(Context& ctx)
      : PriceSelection(ctx, "Precios:Consulta:Actualizacion", "Consulta de Precios Actualizados") {}

 private:
  ui::Layout layout() override {
    return Column{Form{list_field(), period_fields()}, items_.control("?BROWSE:1").lines(14), Buttons{close_button()}};
  }

  Item item_;
  Productos pro_;
  // Comes after item_ and pro_, which its view and columns refer to. The range and the filter are
  // functions, so they read the list and the dates at the time they are called.
  Browse items_{context,
                db::View{item_}.join(pro_, item_.id_producto),
                {{"Producto", item_.id_producto, "s14"},
                 {"Descripción", pro_.descripcion_detallada, "s100", 40},
                 {"Mon.", item_.id_moneda, "s3", 5},
                 {"Precio", item_.precio, "n-19.4", 16},
                 {"Actualizado", item_.fecha_actualizacion, "d6", 11}},
                {.range = [this] { return Values{list_id}; },
                 .filter = [this] { return changed_in_period(); },
                 .locator = Locator::incremental}};
};

}  // namespace

void listaprecios_rpt(Context& context) {
  PriceReport(context, "ListaPrecios:Rpt", "Emisión de Lista de Precios", PriceReport::all).run();
}

void listapreciosactualizados_rpt(Context& context) {
  // The same window as the full list; PriceReport::changed brings in the period and the other
  // title.
  PriceReport(context, "ListaPreciosActualizados:Rpt", "Emisión de Precios Actualizados", PriceReport::changed).run();
}

void precios_consulta_actualizacion(Context& context) { ChangedPrices(context).run(); }

}  // namespace zelvor::suite
