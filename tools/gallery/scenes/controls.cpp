// Every kind of control, for whoever changes how they are drawn.

#include "gallery/scene.h"
#include "runtime/concat.h"
#include "ui/layout.h"
#include "ui/queue_list.h"
#include "ui/window.h"

namespace zelvor::gallery {
namespace {

using namespace ui::layout;
using ui::Icon;

// One row of the sample list, with a field for each kind of cell: a mark, two texts, two decimals
// and a date.
struct Line {
  bool tagged = false;
  Text<15> code;
  Text<60> description;
  Fixed<14, 2> quantity;
  Fixed<14, 2> price;
  Date due;
};

// A window that holds its own data, so the controls can be drawn without reading a table. The
// constructor fills the rows and builds the layout from the small functions below; run() then
// shows it. The controls are bound to the members, which therefore have to live as long as the
// window.
class Sampler {
 public:
  explicit Sampler(Context& context) : window_(context.screen, "Muestrario de controles") {
    for (int number = 1; number <= 500; ++number) {
      // Each third row starts tagged and the price is 137 times the number: row 3 is tagged, has
      // code TOR-3, quantity 3 and price 411. The values follow Line's field order, so a new field
      // in the middle of Line has to be added here too.
      lines_.push_back({number % 3 == 0, concat("TOR-", number), concat("Tornillo autoperforante de ", number, " mm"),
                        number, number * 137, date_});
    }
    list_.sortable = true;
    // The names are those of the buttons in items(). The scene's answer "Agregar" is the text of
    // ?INSERT, picked after the menu key.
    list_.add_to_menu("?INSERT");
    list_.add_to_menu("?DELETE");
    window_.status = "F2: buscar el cliente";
    window_.build(Column{Row{customer(), voucher()}, Sheet{"?SHEET", items(), notes(), keypad()}, totals(), buttons()});
  }

  void run() { window_.run(); }

 private:
  ui::Layout customer() {
    return Group{"Cliente",
                 Form{Row{Entry{"?CLIENTE", "&Cliente:", customer_}.required(),
                          Button{"?BUSCAR", ""}.icon(Icon::search), Display{"?NOMBRE", "", name_}.stretch()},
                      Entry{"?DIRECCION", "Dirección:", address_}, Entry{"?OCULTO", "Oculto:", address_}.hide(),
                      Row{Entry{"?CLAVE", "Clave:", key_}.masked(), Entry{"?FIJO", "Sólo lectura:", key_}.read_only()},
                      Check{"?AVISAR", "&Avisar por correo", notify_}}};
  }

  // The drop-down and the option buttons are bound to the same terms_, which starts at 2, so both
  // begin on "Cuenta corriente".
  ui::Layout voucher() {
    const std::vector<ui::Choice> terms{{"Contado", 1}, {"Cuenta corriente", 2}};
    return Group{"Comprobante",
                 Form{Entry{"?FECHA", "Fecha:", date_}, Entry{"?COTIZACION", "Cotización:", rate_, "n-9.4"}.disable(),
                      DropDown{"?PAGO", "Condición de pago:", terms_, terms},
                      Options{"?MODO", "Modo:", terms_, terms}.columns(2)}};
  }

  ui::Layout items() {
    return Tab{"&Items",
               Row{list_.control("?ITEMS"), Column{Button{"?INSERT", "Agregar"}.icon(Icon::add),
                                                   Button{"?CHANGE", "Modificar"}.icon(Icon::change),
                                                   Button{"?DELETE", "Borrar"}.icon(Icon::remove).disable()}}};
  }

  ui::Layout notes() {
    return Tab{"&Observaciones", Row{Image{Icon::information}, Label{"Salen impresas al pie del comprobante."}},
               Memo{"?OBSERVA", "Texto:", notes_}, Progress{"?AVANCE", progress_}};
  }

  // Static because it uses no member: its buttons have a picture and a text but no variable or
  // action.
  static ui::Layout keypad() {
    Form grid;
    // Counts from 1 to Icon::untagged and casts each number to an icon, so the enumeration must
    // have no gaps and untagged must stay its last value. An icon added after it would not appear
    // here.
    for (int icon = 1; icon <= static_cast<int>(Icon::untagged); ++icon) {
      grid.add(Button{concat("?ICONO", icon), concat("Icono ", icon)}.icon(static_cast<Icon>(icon)).lines(2));
    }
    return Tab{"Iconos", grid.columns(6)};
  }

  ui::Layout totals() {
    // The same total is drawn twice, with a plain picture and with an emphasized one that has the
    // currency sign.
    return Row{Stretch{}, Display{"?NETO", "Neto:", total_, "n-17.2"},
               Display{"?TOTAL", "Total:", total_, "n$-17.2"}.emphasized()};
  }

  ui::Layout buttons() {
    // Captures this because the question needs the window's session, which is reached only when
    // the button is pressed. The scene ends on that press, with the question open.
    const auto ask = [this] { window_.session().confirm("El cliente supera su límite de crédito.|¿Desea continuar?"); };
    return Buttons{Button{"?IMPRIMIR", "Im&primir"}.icon(Icon::print), Stretch{},
                   Button{"?OK", "Aceptar", ask}.icon(Icon::accept).is_default(),
                   Button{"?CANCEL", "Cancelar"}.icon(Icon::cancel)};
  }

  // Static, since it runs while list_ is being initialised, before window_ exists. The alias
  // inside hides the layout's Column, which the rest of the class uses for stacking controls.
  static std::vector<ui::ListColumn<Line>> columns() {
    using Column = ui::ListColumn<Line>;
    // Replaces the whole cell, so the number behind the mark is not shown, only its icon.
    const auto tag = [](ui::Cell& cell, Line& line) { cell = {.icon = line.tagged ? Icon::tagged : Icon::untagged}; };
    const auto warn = [](ui::Cell& cell, Line& line) {
      // Only row 4 has quantity 4, which leaves one red cell among normal ones to compare.
      if (line.quantity == 4) cell.colour = ui::Colour{200, 0, 0};
    };
    return {Column{"", &Line::tagged, "n1"}.styled(tag),
            Column{"Código", &Line::code, "s15"}.group("Producto").editable().with_button([](Line&) { return false; }),
            Column{"Descripción", &Line::description, "s60"}.group("Producto"),
            Column{"Cantidad", &Line::quantity, "n-12.2"}.styled(warn),
            Column{"Precio", &Line::price, "n-17.2"},
            Column{"Entrega", &Line::due, "d6"}};
  }

  int customer_ = 2;
  Text<100> name_ = "Ferretería del Sur S.R.L.";
  Text<100> address_ = "Av. Rivadavia 4500";
  Text<10> key_ = "secreto";
  int notify_ = 1;
  Date date_{today()};
  Fixed<9, 4> rate_ = 1;
  int terms_ = 2;
  Text<500> notes_ = "Entregar por la mañana.\nLlamar antes.";
  int progress_ = 40;
  Fixed<16, 2> total_ = 1234567;
  std::vector<Line> lines_;
  // Must stay below lines_: members are initialised in the order of declaration and the list is
  // built from that vector. It is still empty then and the constructor's body adds the rows.
  ui::QueueList<Line> list_{lines_, columns()};
  ui::Window window_;
};

// Fifteen tabs with long captions in one sheet, to see how the tab strip copes when they don't fit
// on a line. The tabs have no content and the list below has no rows.
void many_tabs(Context& context) {
  Sheet orders{"?SHEET"};
  for (int number = 1; number <= 15; ++number) orders.add(Tab{concat("Pendientes de aprobación ", number)});
  // Declared before the list that is built from it, so it is destroyed after the list.
  std::vector<Line> none;
  ui::QueueList<Line> list{none, {{"Código", &Line::code, "s15"}, {"Descripción", &Line::description, "s60"}}};
  ui::Window window(context.screen, "Muchas solapas");
  window.build(Column{orders, list.control("?LIST"), Buttons{Button{"?CLOSE", "Cerrar"}.icon(Icon::close)}});
  window.run();
}

// The first scene keeps its Sampler as a temporary, which lives until run() returns.
const Scenes scenes{
    {"controls",
     [](Context& context) { Sampler(context).run(); },
     {click_row("?ITEMS", 2), key(ui::keys::f(2)), key(ui::keys::escape), key(ui::keys::menu), answer("Agregar"),
      press("?OK")}},
    {"controls-tabs", many_tabs},
};

}  // namespace
}  // namespace zelvor::gallery
