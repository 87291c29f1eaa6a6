/*
 * Shows the places where a product is stored, lets the user set a quantity for each, and leaves
 * the choice in the context's state. Both public functions run the same window: one browses a
 * warehouse freely, the other starts from a wanted quantity and a proposal. The places are loaded
 * by prime and checked by init, the total is renewed by after_event, and take_completed tests the
 * quantities before it publishes them. The list edits the same vector that these methods read, so
 * there is no second copy to keep in step.
 */
#include "sales/delivery_notes/stock_places.h"

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_rules/lots.h"
#include "tables/productos.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

// Counted from 0, this is the last of the nine columns in place_columns, the one that can be
// edited. It has to follow if a column is added or moved.
constexpr int quantity_column = 8;

struct Place : StockPlace {
  Text<100> descripcion;
  Fixed<13, 4> tomar;
};

std::vector<ui::ListColumn<Place>> place_columns() {
  using Column = ui::ListColumn<Place>;
  return {{"Producto", &Place::id_producto, "s14"},
          {"Descripción", &Place::descripcion, "s100", 30},
          {"Lote", &Place::lote, "s25", 12},
          {"Vencimiento", &Place::vencimiento, "d6"},
          {"Serie", &Place::serie, "s100", 12},
          {"Despacho", &Place::despacho, "s100", 12},
          {"Nro.Análisis", &Place::analisis, "s30", 10},
          {"Stock", &Place::cantidad, "n-13.2"},
          Column{"Cantidad", &Place::tomar, "n-13.2B", 10}.editable()};
}

// The places with stock, and how much the user takes of each.
class StockPlaces : public ProcedureWindow {
 public:
  // Without a wanted quantity nothing is proposed, the item's quantity is hidden and the total has
  // no upper limit.
  StockPlaces(Context& ctx, std::string procedure, std::string title, const Cbtes& cbt, std::string product,
              std::optional<Decimal> wanted)
      : ProcedureWindow(ctx, std::move(procedure), std::move(title)),
        cbt_(cbt),
        product_(std::move(product)),
        wanted_(wanted) {
    // Enter goes to the quantity, to type how much; the space bar takes all of it.
    list_.on_chosen = [this] { list_.edit(quantity_column); };
    list_.add_to_menu("?TOMAR", keys::space);
  }

 private:
  bool prime() override {
    std::map<std::string, Text<100>> names;
    for (const StockPlace& found : stock_places(context.sql, cbt_, product_)) {
      Place& place = places_.emplace_back(Place{found});
      const std::string code = place.id_producto.str();
      // A product can have many places, so its description is looked up once for each code and
      // reused.
      if (!names.contains(code)) names[code] = context.sql.find_or_blank<Productos>(code).descripcion_detallada;
      place.descripcion = names[code];
    }
    if (!wanted_) return true;
    // The earliest to expire go first, and the lots without expiry before them.
    Decimal left = *wanted_;
    // This relies on the order in which stock_places answers. With 10 wanted and places of 6, 3
    // and 5, the proposal is 6, 3 and 1, and later places get 0. If the stock falls short, the
    // proposal is all of it and the rest stays unassigned.
    for (Place& place : places_) {
      place.tomar = min(left, place.cantidad);
      left -= place.tomar;
    }
    return true;
  }

  ui::Layout layout() override {
    return Column{
        Row{Display{"?LOC:DEPOSITO", "Depósito:", warehouse_}, Stretch{},
            Display{"?LOC:PEDIDO", "Cantidad del Item:", wanted_value_, "n-13.2B"}.hide(!wanted_),
            Display{"?LOC:TOMADO", "Cantidad Elegida:", taken_, "n-13.2"}},
        list_.control("?LIST").lines(14),
        Row{Button{"?TOMAR", "Tomar Todo", [this] { take_all(); }}.enabled_when(
                [this] { return list_.has_selection(); }),
            Button{"?NINGUNO", "Ninguno", [this] { take_none(); }}, Stretch{}, ok_button(), cancel_button()},
    };
  }

  // Reads places_, so prime must have filled it before. An empty list is explained to the user and
  // answered with false.
  bool init() override {
    warehouse_ = trim(concat(cbt_.id_dep_fisico, " ", cbt_.id_dep_logico));
    wanted_value_ = wanted_.value_or(0);
    if (places_.empty()) {
      context.screen.message(product_.empty() ? "No hay stock en el depósito."
                                              : concat("No hay stock del producto ", product_, " en el depósito."),
                             "Atención", Icon::information);
      return false;
    }
    return true;
  }

  // The total is summed afresh from the rows instead of being adjusted, so typed quantities and
  // those set by the buttons are counted alike.
  void after_event() override {
    Decimal taken;
    for (const Place& place : places_) taken += place.tomar;
    taken_ = taken;
  }

  void take_all() {
    // There must be a selected row here, which the button's enabling condition sees to.
    Place& place = *list_.selected();
    place.tomar = place.cantidad;
    if (wanted_) place.tomar = min(place.cantidad, max(*wanted_ - (taken_ - place.tomar), 0));
    // Moving on lets the user take one place after another by repeating the key.
    list_.move_by(1);
  }

  void take_none() {
    for (Place& place : places_) place.tomar = 0;
  }

  bool take_completed() override {
    // The total has to match the rows as they stand now, because the limit below is tested against
    // it.
    after_event();
    suite::GqUbicacion taken;
    for (const Place& place : places_) {
      if (place.tomar <= 0) continue;
      // Typing 5 for a lot that holds 3 is refused here, whatever the wanted quantity is.
      if (place.tomar > place.cantidad) {
        return refuse(context,
                      concat("Del lote ", trim(place.lote), " de ", place.id_producto, " hay solo ",
                             place.cantidad.to_string(2), "."),
                      "Atención");
      }
      // The quantity taken is also the open balance, as nothing has been used of it yet.
      taken.push_back({.id_producto = place.id_producto,
                       .cantidad = place.tomar,
                       .descripcion = place.descripcion,
                       .cantidad_saldo = place.tomar,
                       .lote = place.lote,
                       .fecha_venc = place.vencimiento,
                       .serie = place.serie,
                       .despacho = place.despacho,
                       .analisis = place.analisis});
    }
    if (taken.empty()) return refuse(context, "Debe indicar la cantidad a tomar de algún lote.", "Atención");
    // The wanted quantity is a ceiling and not a target: with 10 wanted, 8 is accepted and 12 is
    // refused.
    if (wanted_ && taken_ > *wanted_) {
      return refuse(context, concat("Se eligió más que la cantidad del item (", wanted_->to_string(2), ")."),
                    "Atención");
    }
    // The state is replaced after the last check, so a refusal leaves the earlier choice
    // untouched.
    context.state<suite::GqUbicacion>() = std::move(taken);
    return true;
  }

  const Cbtes cbt_;
  const std::string product_;
  const std::optional<Decimal> wanted_;
  std::vector<Place> places_;
  // The list is initialised with places_, so it must stay declared after it: members are built in
  // the order of their declaration.
  ui::QueueList<Place> list_{places_, place_columns()};
  std::string warehouse_;
  Fixed<13, 4> wanted_value_;
  Fixed<13, 4> taken_;
};

}  // namespace

suite::Response productos_clientes_elegir_endeposito(suite::Context& context, std::string_view id_dep_logico,
                                                     std::string_view id_dep_fisico, int id_cliente) {
  // There is no voucher in this case, so a blank one carries today's date, the customer and the
  // warehouses that the stock lookup takes from a voucher.
  Cbtes in_warehouse;
  in_warehouse.fecha_d = today();
  in_warehouse.id_cliente = id_cliente;
  in_warehouse.id_dep_fisico = id_dep_fisico;
  in_warehouse.id_dep_logico = id_dep_logico;
  return StockPlaces(context, "Productos_Clientes:Elegir:EnDeposito", "Productos en Depósito", in_warehouse, "",
                     std::nullopt)
      .run();
}

suite::Response asignacion_lotes_despachos(suite::Context& context, const Cbtes& cbt, std::string_view id_producto,
                                           const Decimal& cantidad) {
  return StockPlaces(context, "Asignacion:Lotes_Despachos", "Asignación de Lotes y Despachos", cbt,
                     std::string(id_producto), cantidad)
      .run();
}

}  // namespace zelvor::sales
