/*
 * Shows the lists of one kind, with the items and customers of the highlighted one and the buttons
 * that start the price processes. The calling event is taken from the handover as the window is
 * built and fixes the kind, and with it the title, the filter and which tabs are hidden.
 * Highlighting a row fills prolp_, whose id is the range of the two detail browses and which the
 * function buttons read as well. The other entry points only set an event before they open this
 * same window.
 */
#include "sales/price_lists/list_browse.h"

#include <utility>

#include "sales/frame/procedure_window.h"
#include "sales/price_lists/function_buttons.h"
#include "suite/lookups/products.h"
#include "suite/stock/price_list.h"
#include "suite/stock/price_list_form.h"
#include "tables/clientes.h"
#include "tables/clientes_listas_precios.h"
#include "tables/prod_listas_precios_items.h"

namespace zelvor::sales {
namespace {

using List = ProdListasPrecios;
using Columns = std::vector<Browse::Column>;

constexpr ui::Colour green{0, 128, 0};
constexpr ui::Colour lime_green{50, 205, 50};
constexpr ui::Colour red{255, 0, 0};
constexpr ui::Colour grey{128, 128, 128};

// Must be given the event while it still stands in the handover, as the constructor of ListBrowse
// does.
const char* title_for(CallingEvent event) {
  switch (list_kind(event)) {
    case voter_roll:
      return "Administrador de Padrones de Votantes";
    case event_list:
      return "Administrador de Eventos y Abonos";
    case show_date_list:
      return "Administrador de Espectáculos y Fechas";
    default:
      return "Listas de Precios";
  }
}

// Sets one style on every column, so that a row is coloured across its whole width.
Columns styled(Columns columns, const std::function<void(ui::Cell&)>& style) {
  for (Browse::Column& column : columns) column.styled(style);
  return columns;
}

class ListBrowse : public ProcedureWindow {
 public:
  // The base class is initialized first and so still finds the event for the title. The exchange
  // then resets it, so that a window opened later without an event does not inherit this one.
  explicit ListBrowse(Context& ctx)
      : ProcedureWindow(ctx, "Prod_Listas_Precios", title_for(ctx.handover.evento)),
        evento_(std::exchange(ctx.handover.evento, e_Ninguno)) {
    // flag_localidades holds the kind of a list, so lists of other kinds stay out of this window.
    lists_.filter = [this] { return col(&List::flag_localidades) == kind_; };
    lists_.update = [this](Request wanted) { return open_form(wanted); };
    // The quantity is a plain number on the window and has to be counted again whenever another
    // list is highlighted.
    lists_.on_new_selection = [this] { count_customers(); };
  }

 private:
  ui::Layout layout() override {
    // Wrapped around insert, change and delete, so that a window opened for viewing offers no
    // editing.
    const auto update = [this](ui::Control button) { return button.enabled_when([this] { return !is_viewing(); }); };
    const bool is_roll = kind_ == voter_roll;
    return Column{
        orders(),
        Row{Column{lists_.control("?BROWSE:1").lines(10),
                   Buttons{update(lists_.insert_button()), update(lists_.change_button()),
                           update(lists_.delete_button())}},
            Sheet{"?SHIJOS", items_tab().hide(is_roll), customers_tab().hide(has_seats())}},
        Sheet{"?SFUNCIONES", functions_.generations().hide(is_roll), functions_.updates().hide(is_roll),
              functions_.voter_roll().hide(!is_roll), functions_.imports()},
        Row{Label{"Referencias:"}, Label{"    "}.background(lime_green),
            Label{"Listas con Programa de Actualización Activado"}, Label{"    "}.background(red),
            Label{"Listas con Programa de Actualización Ejecutado"}, Stretch{}, close_button()},
    };
  }

  ui::Control orders() {
    // List id 0 is left out of the active and the inactive tabs alike. The group tab does not use
    // this condition, so it shows active and inactive lists together.
    const auto active = [](int value) { return col(&List::id_lista_precio) != 0 && col(&List::activo) == value; };
    // name_ is read each time the filter is built, which lets the live entry below narrow the rows
    // while the user types.
    const auto named = [this, active] { return active(1) && col(&List::descripcion).contains_ignoring_case(name_); };
    // Moves to the code without narrowing the rows, unlike the search by description.
    const auto go_to_code = [this] { lists_.locate(code_); };
    const Order in_group{.key = &List::fk_plp_evento_grupo, .range = [this] { return Values{eveg_.id_evento_grupo}; }};
    return Sheet{
        "?CURRENTTAB",
        lists_
            .tab("&1) Por Descripción", {.key = &List::por_descrip, .filter = named},
                 Row{Entry{"?PROLP:DESCRIPCION", "Buscar:", name_}.width(30).live(), Stretch{},
                     functions_.logo().hide(kind_ != show_date_list), functions_.associations()})
            .named("?TAB:2"),
        lists_
            .tab("&2) Por Código", {.filter = [active] { return active(1); }},
                 Row{Entry{"?PROLP:ID_LISTA_PRECIO", "Código:", code_, "n_5"}.on_accepted(go_to_code), Stretch{}})
            .named("?TAB:3"),
        lists_
            .tab("&3) Registros Inactivos", {.filter = [active] { return active(0); }, .locator = Locator::incremental})
            .named("?TAB3"),
        lists_
            .tab("Por Grupo", in_group,
                 Row{Button{"?EVENTOGRUPO", "Elegir Grupo / Campeonato",
                            [this] { eventos_grupos_elegir(context, eveg_); }}
                         .icon(Icon::search),
                     Display{"?EVEG:DESCRIPCION", "", eveg_.descripcion}.width(50), Stretch{}})
            .named("?TABGRUPO")
            .hide(!has_seats()),
    };
  }

  ui::Control items_tab() {
    return Tab{"&4) Productos", items_.control("?LIST").lines(8), Label{"*Ordenamiento dinámico de columnas activado."}}
        .named("?TABPRO");
  }

  ui::Control customers_tab() {
    // The entry writes to fecha_proceso_, but the customers are filtered by filtered_day_. Only
    // this button copies one to the other, so a date that is merely typed changes neither the rows
    // nor the quantity.
    const auto apply_filter = [this] {
      filtered_day_ = fecha_proceso_;
      reload_details();
    };
    return Tab{"&5) Clientes", customers_.control("?LIST:2").lines(8),
               Row{Entry{"?LOC:FECHA_PROCESO", "Filtrar Fecha :", fecha_proceso_, "d6"},
                   Button{"?FILTRO", "Aplicar Filtro", apply_filter}.icon(Icon::filter), Stretch{},
                   Display{"?LOC:CANTIDAD", "Cantidad:", cantidad_, "n-12.0"}}}
        .named("?TABCLI");
  }

  bool init() override {
    window.select("?BROWSE:1");
    return true;
  }

  // Lists of these kinds get the group tab and lose the customers tab.
  bool has_seats() const { return kind_ == event_list || kind_ == show_date_list; }

  Response open_form(Request wanted) {
    // A new list starts in the group chosen on the group tab. This has to be set before the form
    // opens, because the form works on this same buffer.
    if (wanted == InsertRecord) prolp_.id_evento_grupo = eveg_.id_evento_grupo;
    // The constructor took the event out of the handover, so it is put back for the form at every
    // call.
    context.handover.evento = evento_;
    context.request = wanted;
    return prod_listas_precios_ficha(context, prolp_);
  }

  // The lists go first: reloading them may change the highlighted row, and the details take their
  // range from it.
  void reload() {
    lists_.reload();
    reload_details();
  }

  void reload_details() {
    items_.reload();
    customers_.reload();
    // Counted last, from the customers as just reloaded.
    count_customers();
  }

  void count_customers() { cantidad_ = customers_.count(); }

  Columns list_columns() {
    const auto by_update_job = [this](ui::Cell& cell) {
      if (prolp_.job_nombre.empty()) return;
      // The day itself still counts as pending: on 10 May, a list due on 10 May or later is green
      // and one due on 9 May is red. Lists without a job name keep the normal colours.
      const bool is_pending = prolp_.fecha_desde_nueva >= today();
      cell.colour = is_pending ? green : red;
      cell.selected_background = is_pending ? lime_green : red;
    };
    return styled({{"Código", prolp_.id_lista_precio, "n_5", 6},
                   {"Descripción", prolp_.descripcion, "s45", 27},
                   Browse::Column{"Desde", prolp_.fecha_desde_d, "d5"}.group("Vigencia"),
                   Browse::Column{"Hasta", prolp_.fecha_hasta_d, "d5"}.group("Vigencia")},
                  by_update_job);
  }

  Columns item_columns() {
    const auto by_activity = [this](ui::Cell& cell) {
      // Both backgrounds are set so that an inactive product stays grey when its row is
      // highlighted.
      if (!pro_.activo) cell.background = cell.selected_background = grey;
    };
    return styled({{"Producto", prolpi_.id_producto, "s14", 12},
                   {"Descripcion Detallada", pro_.descripcion_detallada, "s100", 30},
                   Browse::Column{"Mon", prolpi_.id_moneda, "s3", 4}.align(ui::Align::center),
                   {"Precio", prolpi_.precio, "n-19.4", 14},
                   {"Bonificación", prolpi_.bonificacion, "n-10.4", 11}},
                  by_activity);
  }

  // Members are initialized in the order of their declaration, and kind_ is worked out from
  // evento_, so this one must stay above it.
  const CallingEvent evento_;
  const ListKind kind_ = list_kind(evento_);
  Text<45> name_;
  int code_ = 0;
  EventosGrupos eveg_;
  Date fecha_proceso_;
  Date filtered_day_;
  int cantidad_ = 0;

  // The record buffers stand above the browses that bind to them, and highlighted_ above the two
  // browses that take it as their range. Moving a browse up would have it use members that are not
  // yet built.
  List prolp_;
  Browse lists_{context, db::View{prolp_}, list_columns()};
  const std::function<Values()> highlighted_ = [this] { return Values{prolp_.id_lista_precio}; };

  ProdListasPreciosItems prolpi_;
  Productos pro_;
  Browse items_{context, db::View{prolpi_}.join(pro_, prolpi_.id_producto), item_columns(), {.range = highlighted_}};

  ClientesListasPrecios clp_;
  Clientes cli_;
  Browse customers_{context,
                    db::View{clp_}.join(cli_, clp_.id_cliente),
                    {{"Cód.", clp_.id_cliente, "n9", 7},
                     {"Descripción", cli_.razon_social, "s100", 32},
                     {"Nro.", cli_.id_cliente_externo, "s14", 10},
                     {"Fecha ", clp_.fecha_proceso_d, "d6"},
                     {"Hora", clp_.fecha_proceso_t, "t1"}},
                    {.range = highlighted_, .filter = [this] {
                       // An empty day adds no condition, so clearing the date and applying the
                       // filter brings back the customers of every day.
                       return only_if(!filtered_day_.empty(),
                                      col(&ClientesListasPrecios::fecha_proceso_d) == filtered_day_);
                     }}};

  // Declared after lists_ and prolp_, which it keeps by reference. Any function may have changed
  // lists, items or customers, so all three browses are reloaded after it.
  FunctionButtons functions_{context, lists_, prolp_, [this] { reload(); }};
};

void administer(Context& context, CallingEvent event) {
  context.trace("Ingreso al Procedimiento: ");
  // Left there for the constructor of ListBrowse, which takes it out again.
  context.handover.evento = event;
  prod_listas_precios(context);
}

}  // namespace

void prod_listas_precios(Context& context) { ListBrowse(context).run(); }
void padronesvot(Context& context) { administer(context, e_Padrones); }
void eventos(Context& context) { administer(context, e_Eventos); }
void eventosfechas(Context& context) { administer(context, e_Eventos_Fechas); }

}  // namespace zelvor::sales
