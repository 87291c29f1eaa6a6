/*
 * Sets one price and one currency on the items of a list whose products are of type 'L' and belong
 * to a chosen sector. The list comes from the context's record, and the user enters the sector,
 * the price and the currency. Pressing the button counts the matching items, asks for confirmation
 * with that number and then changes them in a single statement. The count and the update end in
 * the same condition, so both select by the same rule.
 */
#include "sales/price_lists/sector_prices.h"

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/price_lists/price_writes.h"
#include "suite/lookups/places.h"
#include "suite/lookups/treasury.h"
#include "tables/empresas_sedes.h"
#include "tables/prod_listas_precios.h"

namespace zelvor::sales {
namespace {

// Starts with a space because it is appended straight to the statements in update(). Its two
// parameters are the list and then the sector, and they must come last in the arguments, after the
// values of the set clause.
constexpr const char* seats_of_sector =
    " where id_lista_precio = ? and exists (select 1 from productos p"
    " where p.id_producto = prod_listas_precios_items.id_producto and p.tipo = 'L' and p.id_sector = ?)";

class SectorPrices : public ProcedureWindow {
 public:
  explicit SectorPrices(Context& ctx)
      : ProcedureWindow(ctx, "Precios:Actualizar_por_Sector", "Actualización de Precios por Sector"),
        prolp_(ctx.record<ProdListasPrecios>()) {}

 private:
  ui::Layout layout() override {
    // The venue is reached through the chosen sector's id_sede. It is there for display and takes
    // no part in the update.
    const auto find_venue = [this] { ese_ = context.sql.find_or_blank<EmpresasSedes>(ess_.id_sede); };
    return Column{
        Form{
            Row{Display{"?PROLP:ID_LISTA_PRECIO", "Lista:", prolp_.id_lista_precio, "n-7"},
                Display{"?PROLP:DESCRIPCION", "", prolp_.descripcion}.width(36).stretch()},
            lookup(Entry{"?LOC:ID_SECTOR", "Sector:", id_sector_, "n_5"}.width(7).on_accepted(find_venue),
                   "?CALLLOOKUP", from(ess_, empresas_sedes_sectores_elegir),
                   Display{"?ESS:DESCRIPCION", "", ess_.descripcion}.width(30)),
            Display{"?ESE:DESCRIPCION", "Sede:", ese_.descripcion}.width(36),
            Entry{"?LOC:PRECIO", "Precio:", precio_, "n-22.2"},
            lookup(Entry{"?LOC:ID_MONEDA", "Moneda:", id_moneda_}.width(7).upper_case(), "?CALLLOOKUP:3",
                   from(vmon_, valores_monedas_elegir), Display{"?VMON:DESCRIPCION", "", vmon_.descripcion}.width(30))},
        Label{"Este proceso solo actualiza los precios de los productos tipo localidad."}.width(60),
        Buttons{Button{"?ACTUALIZAR", "&Actualizar", [this] { update(); }}.icon(Icon::accept),
                close_button("?CLOSE", "Cancelar")},
    };
  }

  void update() {
    check_destination(prolp_.id_lista_precio);
    // The entry holds two decimals; the value is converted to the type of the item's price before
    // it is bound.
    const decltype(Item::precio) price = precio_;
    // Counted before the question so that the user can judge the size of the change. A count of 0
    // does not stop the process: the question is asked all the same.
    const int seats = context.sql.value<int>(concat("select count(*) from prod_listas_precios_items", seats_of_sector),
                                             prolp_.id_lista_precio, id_sector_);
    context.screen.beep();
    if (!context.screen.confirm(concat("Va actualizar ", seats, " registro/s.|¿Esta seguro que desea actualizar?"),
                                "Confirmar Operación", Icon::question, false)) {
      return;
    }
    // Only the price and the currency are written, so the items keep their dates of validity.
    // Items are not created for products of the sector that the list lacks.
    context.sql.execute(concat("update prod_listas_precios_items set precio = ?, id_moneda = ?", seats_of_sector),
                        price, id_moneda_, prolp_.id_lista_precio, id_sector_);
    context.screen.beep();
    context.screen.message(concat(seats, " registro/s actualizados satisfactoriamente."), "Actualización de Precios",
                           Icon::finished);
  }

  // A copy made when the window is built, so the list being updated stays the same while the
  // window is open.
  ProdListasPrecios prolp_;
  int id_sector_ = 0;
  Fixed<17, 2> precio_;
  Text<3> id_moneda_;
  EmpresasSedesSectores ess_;
  EmpresasSedes ese_;
  ValoresMonedas vmon_;
};

}  // namespace

void precios_actualizar_por_sector(Context& context) { SectorPrices(context).run(); }

}  // namespace zelvor::sales
