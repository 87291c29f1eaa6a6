/*
 * Shows the dialogs of the sales frame and a small tagging window made only for the gallery.
 * Simple dialogs are called straight from the table of scenes, while the sample window is opened
 * plain, with its columns being configured, or after customisation rows have been stored for it.
 * Those rows find the window by its identifier, so the two must agree.
 */
#include "gallery/scene.h"
#include "sales/frame/calendar.h"
#include "sales/frame/date_range.h"
#include "sales/frame/debug_windows.h"
#include "sales/frame/key_prompts.h"
#include "sales/frame/parameter_window.h"
#include "sales/frame/procedure_window.h"
#include "sales/frame/tagging.h"
#include "suite/data/extra_fields_dialog.h"
#include "tables/cbtes.h"
#include "tables/xventanas.h"
#include "tables/xventanas_items.h"

namespace zelvor::gallery {
namespace {

namespace keys = ui::keys;
using sales::Tagging;

// The pieces that browses take from the frame.
class TaggingSample : public sales::ProcedureWindow {
 public:
  // "Muestra:Marcas" is the identifier that open_customised_sample() stores its rows under.
  // Changing it here alone would leave the customised scene looking like the plain one.
  explicit TaggingSample(Context& ctx) : ProcedureWindow(ctx, "Muestra:Marcas", "Marcar Comprobantes") {}

 private:
  // The list is placed through tagging_ and not through list_, so that the marks and their buttons
  // work on the same browse.
  ui::Layout layout() override {
    return ui::Column{ui::Form{date_field(ui::Entry{"?LOC:FECHA", "Fecha:", fecha_}, "?CALENDARIO")},
                      tagging_.list("?LIST"), tagging_.buttons(Tagging::Buttons::extended),
                      ui::Buttons{close_button()}};
  }

  Date fecha_ = today();
  Cbtes cbt_;
  // The order of these members matters: the columns and the view refer to cbt_, and tagging_ below
  // takes list_, so each has to be initialised before the next.
  suite::Browse list_{context,
                      db::View{cbt_},
                      {Tagging::column(context, cbt_.id_trans),
                       {"Fecha", cbt_.fecha_d, "d6"},
                       {"Destinatario", cbt_.destinatario, {}, 40},
                       {"Total", cbt_.imp_total, "n-17.2"}}};
  Tagging tagging_{context, list_, cbt_.id_trans};
};

void open_tagging_sample(Context& context) { TaggingSample(context).run(); }

// Stores a new title and a new place for one control, then opens the same window as the plain
// scene. The inserts come first because the window is already running once the last call is made.
void open_customised_sample(Context& context) {
  context.sql.insert(Xventanas{.id_ventana = "Muestra:Marcas", .titulo = "Ventana personalizada"});
  // Names the control by the identifier it has in the layout. It goes to 420, 10 with a size of
  // 140 by 28, and flag_modif_pos marks the position as changed.
  XventanasItems moved{.id_ventana = "Muestra:Marcas", .nombre = "?CLOSE"};
  moved.flag_modif_pos = 1;
  moved.pos_x = 420;
  moved.pos_y = 10;
  moved.ancho = 140;
  moved.alto = 28;
  context.sql.insert(moved);
  open_tagging_sample(context);
}

void open_extra_fields(Context& context) {
  suite::ExtraFields fields;
  for (const auto& [label, kind] : {std::pair{"Obra", "STRING"}, {"Entrega", "DATE"}, {"Indicaciones", "MEMO"}}) {
    // A reference to the element just added, used only within this turn, since the next
    // emplace_back may move the elements.
    Xcampos& definition = fields.emplace_back().definition;
    // The size already counts the new element, so the fields are numbered 1, 2 and 3.
    definition.id_campo = static_cast<int>(fields.size());
    definition.descripcion = label;
    definition.tipo = kind;
  }
  // Opened for a change with three kinds of field: a text, a date and a memo. No values are filled
  // in.
  suite::xcampos_datos(context, suite::ChangeRecord, fields);
}

const Scenes scenes{
    {"frame-calendar",
     [](Context& context) { sales::calendar(context, "Calendario", Date(2026, 8, 24)); },
     {key(keys::up)}},
    {"frame-date-range", [](Context& context) { sales::date_range(context); }, {press("?MESACTUAL")}},
    {"frame-period",
     [](Context& context) {
       Date day = today();
       sales::period(context, day);
     },
     {press("?MESACTUAL")}},
    {"frame-parameter", [](Context& context) { sales::ask_to_add_parameter(context, "Tasa_Iva_4"); }},
    {"frame-debug-config", sales::l_debug_config},
    {"frame-debug-message",
     [](Context& context) { sales::show_debug_message(context, "Ingreso al Procedimiento: Facturas:Ficha"); }},
    {"frame-extra-fields", open_extra_fields},
    {"frame-tagging", open_tagging_sample, {click_row("?LIST", 2), press("?TAGONE")}},
    {"frame-columns", open_tagging_sample, {click_row("?LIST", 0), key(keys::menu), answer("Configurar columnas...")}},
    {"frame-customisation", open_tagging_sample, {key(keys::ctrl('W')), press("?MODIF")}},
    {"frame-customised", open_customised_sample, {key(keys::ctrl('W')), press("?CANCEL")}},
    {"VALIDO:PASSWORD", [](Context& context) { sales::valido_password(context, "clave"); }},
    {"INGRESO:PASSWORD", sales::ingreso_password, {type("clave")}},
};

}  // namespace
}  // namespace zelvor::gallery
