/*
 * Shows the delivery notes in a tabbed list and runs the actions that a clerk can take on one of
 * them. The layout ties each button to a handler. Some handlers get the note's header from the
 * list, while voiding, completing and re-entering go through on_selected_note, which reads the
 * stored header again before it works. One base filter, of unit, branch and estimated date, is set
 * at the start and again whenever the clerk presses the filter button. Changes of state report
 * their outcome through tell.
 */
#include "sales/delivery_notes/delivery_note_browse.h"

#include "sales/delivery_notes/item_follow_up.h"
#include "sales/delivery_notes/note_class.h"
#include "sales/delivery_notes/note_states.h"
#include "sales/delivery_notes/note_tabs.h"
#include "sales/delivery_notes/voided_note_form.h"
#include "sales/frame/key_prompts.h"
#include "sales/voucher_browse/void_action.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_dialogs/delivery_forms.h"
#include "suite/data/not_installed.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/delivery_note_files.h"
#include "suite/sales_reports/delivery_note_print.h"
#include "suite/sales_reports/pending_notes_report.h"
#include "suite/sales_services/voucher_changes.h"

namespace zelvor::sales {
namespace {

constexpr const char* report_title = "Informe de Proceso";
constexpr const char* import_export = "Importación y Exportación";

// The columns are bound to the fields of the row passed in, by reference, so the row must outlive
// them. A column wrapped in red_when_void also shows the voided state; the others are given as
// plain columns.
Columns columns(ListedVoucher& row) {
  const VoucherColumns common(row);
  Cbtes& cbt = row.cbt;
  return side_by_side({common.voucher(),
                       {common.red_when_void({"Cliente", cbt.id_cliente, "n_8"}),
                        common.red_when_void({"Destinatario", cbt.destinatario, "s100", 28}),
                        {"Nro Externo", cbt.cbte_nro_externo, "s25", 12},
                        common.red_when_void({"Dirección. de Entrega", cbt.dir_entrega, "s255", 28}),
                        common.red_when_void({"Estado", row.cbtest.descripcion, "s35", 16}),
                        common.red_when_void({"Persona que Recibe", cbt.persona_recibe, "s100", 18}),
                        {"Centro Costo", cbt.id_centro_costo, "s10"},
                        {"Descripción Centro Costo", row.cen.descripcion, "s200", 20},
                        {"Cliente Ref,Cbte.", cbt.id_cliente_ref, "n-14", 9},
                        {"Nombre Referente", row.cli2.razon_social, "s100", 24},
                        common.red_when_void({"Tipo de Cbte.", cbt.id_tipo_cbte, "s4"}),
                        common.red_when_void({"Transacción", cbt.id_trans, "n_14", 9})}});
}

// Notes that are still to be delivered or documented may be changed, if the company allows it at all.
bool may_change(Context& context, const Cbtes& cbt) {
  // The state is tested before the company's parameter, so a note in the wrong state is refused
  // for its state even where the company forbids every change. A parameter of 0 refuses; any other
  // value lets the change go on.
  const int state = cbt.id_estado_cbte;
  const char* refusal = nullptr;
  if (!suite::may_be_changed(state)) {
    refusal = "Solo pueden actualizarse los Remitos Pendientes";
  } else if (context.param_int("Cambiar_Remitos") == 0) {
    refusal = "No está permitida la actualización de Remitos Pendientes";
  }
  // A null refusal means that neither test objected, and then no message appears.
  if (refusal == nullptr) return true;
  context.screen.message(refusal, "ATENCION: Actualización no permitida", Icon::information);
  return false;
}

class DeliveryNoteBrowse : public VoucherBrowse {
 public:
  explicit DeliveryNoteBrowse(Context& ctx)
      : VoucherBrowse(ctx, {"Remitos", "Remitos -  Administrador", delivery_note_form, of_note_class(), columns}) {}

 private:
  ui::Layout layout() override {
    return Column{Row{Column{sheet(), list.control("?BROWSE:1").width(140).lines(22)},
                      Column{print_buttons(), state_buttons(), other_buttons(), Stretch{}}},
                  daily_buttons()};
  }

  Sheet sheet() {
    // Typing a date does not filter by itself: the entry only fills fecha_estimada_, which
    // apply_base_filter reads when the button is pressed.
    const Row estimated{Entry{"?LOC:FECHA_ESTIMADA", "Fecha Estimada:", fecha_estimada_},
                        Label{"(Filtra Remitos anteriores a esta fecha)"},
                        Button{"?FILTRAR", "Filtrar", [this] { apply_base_filter(); }}.icon(Icon::filter)};
    // The tabs appear in the order of the vector: those of note_tabs come first, then the lettered
    // ones in the order in which they are pushed.
    std::vector<ui::Control> all = note_tabs(tabs, estimated, "?BUTTON9");
    all.push_back(tabs.by_customer_branch("A) Por Sucursal Cliente", "Elegir una Sucursal"));
    all.push_back(tabs.by_cost_centre("B) Por Centro Costos", "?BUTTON22", "Seleccione Centro Costos"));
    all.push_back(
        tabs.by_reference_customer("C) Por Cliente Referencia Cbte", "Elegir Cliente de Referencia del Cbte."));
    all.push_back(tabs.by_external_number("D) Por Nro.Cbte.Externo"));
    return Sheet{"?CurrentTab", std::move(all)};
  }

  Row daily_buttons() {
    return Row{insert_button("?INSERT", e_Ninguno).icon(Icon::add),
               action("?CAMBIAR", "&Cambiar", [this](Context&, const Cbtes& cbt) { change(cbt); }).icon(Icon::change),
               view_button(),
               Button{"?ANULAR", "A&nular", [this] { void_selected(); }}.icon(Icon::remove),
               Button{"?AGREGARANULADO", "Agregar Anulado", [this] { add_voided(); }},
               action("?CAMBIARNRO", "Cambiar &Numeración", [this](Context&, const Cbtes& cbt) { renumber(cbt); }),
               Stretch{},
               close_button("?CLOSE", "&Salir")};
  }

  Group print_buttons() {
    return Group{
        "Imprimir",
        Form{
            action("?IMPRIMIR", "&Re-Imprimir", [this](Context&, const Cbtes& cbt) { reprint(cbt); }).icon(Icon::print),
            action("?FORMULARIOS", "Imprimir Formularios", by_id(remito_formularios_rpt)),
            action("?PDF", "Generar PDF", by_id(remito_pdf_rpt)).icon(Icon::document),
            action("?XML", "&Generar XML", by_id(remito_xml)),
            Button{"?REPORTE", "Reporte", [this] { remitos_pen_rpt(context, listed()); }}}};
  }

  Group state_buttons() {
    return Group{"Estado", Form{Button{"?COMPLETAR", "Completar Remito", [this] { complete_selected(); }},
                                Button{"?REINGRESAR", "Re-Ingresar Remito", [this] { reenter_selected(); }}}};
  }

  Group other_buttons() {
    return Group{"Consultar", Form{action("?SEGUIMIENTO", "Seguimiento Items Remito", by_id(seguimiento_items)),
                                   Button{"?CONSULTA:ITEMS", "Consulta de Items",
                                          [this] { context.call("CONSULTA:ITEMS:REMITIDOS"); }},
                                   not_installed_button("?PAMI", "Generación Planilla PAMI"),
                                   not_installed_button("?VALIDACION:PAMI", "Validación PAMI"),
                                   not_installed_button("?IMPORTAR", "Importar Planilla Prestaciones")}};
  }

  // The label is captured by value because the button's handler runs long after this function has
  // returned, when the string behind the reference may be gone.
  Button not_installed_button(std::string name, const std::string& label) {
    return Button{std::move(name), label, [this, label] {
                    not_installed(context, import_export, label);
                    list.reload();
                  }};
  }

  bool init() override {
    remember_tab("?CurrentTab");
    apply_base_filter();
    return true;
  }

  // The unit and the branch come from the voucher's type, and hold under the estimated-date filter too.
  void apply_base_filter() {
    // A branch of 0 stands for no branch, and the branch condition is then left out. With branch
    // 3, only notes whose type belongs to branch 3 are listed.
    const int branch = context.glo.id_sucursal.get();
    // The bound gives both the condition and the notice that goes with it, so the filter and its
    // text come from the same date.
    const EstimatedBound estimated = estimated_bound(fecha_estimada_, EstimatedSide::after);
    restrict_to(of_business_unit(context) && only_if(branch != 0, col(&CbtesTipos::id_sucursal) == branch) &&
                    estimated.condition,
                estimated.notice);
  }

  // The event is cleared before the form opens, because the delivery-note form reads it while it
  // is being built: a dispatch event left behind would open the note for tracing only.
  void change(const Cbtes& cbt) {
    context.handover.evento = e_Ninguno;
    context.handover.id_trans = cbt.id_trans;
    if (may_change(context, cbt)) open_form(ChangeRecord, cbt);
  }

  // The list has the focus again however the action ends.
  void on_selected_note(const std::function<void(const Cbtes&)>& work) {
    // Asked for first, so that the early return below and a failure inside the work still bring
    // the focus back.
    back_to_list();
    // A transaction of 0 means that no row is selected.
    if (row.cbt.id_trans == 0) {
      context.screen.message("Debe marcar un Comprobante", "Error", Icon::information);
      return;
    }
    // The row on the screen may be older than the stored note, so the work gets a fresh header. If
    // the note is no longer stored, nothing is done but the reload, which brings the list up to
    // date.
    const std::optional<Cbtes> stored = context.sql.find<Cbtes>(row.cbt.id_trans);
    if (stored) work(*stored);
    list.reload();
  }

  void void_selected() {
    on_selected_note([this](const Cbtes& cbt) {
      // Voided, an invoiced note would give its origins back the goods that the invoice charges for.
      if (confirm_void(context, cbt.id_trans) &&
          void_or_tell(context, cbt.id_trans, "Informe de Proceso",
                       {.refusal_when_drawn_on = "El remito ya fue facturado: anule antes esas facturas."})) {
        tell_voided(context);
      }
    });
  }

  // The request must be set before the form is called, which afterwards leaves its response and
  // the new header in the context. On completion that header's key selects the new row; the list
  // is reloaded even when the form was cancelled.
  void add_voided() {
    context.request = InsertRecord;
    remitos_ficha_anulada(context);
    if (context.response == RequestCompleted) list.select_key({context.record<Cbtes>().id_trans});
    list.reload();
  }

  void renumber(const Cbtes& cbt) {
    // Renumbering asks for the same authorisation name that speaks of voiding; without it the
    // number stays, and only the focus moves back.
    if (is_authorised(context, "Autoriza_Anular")) cbte_cambiarnro(context, cbt.id_trans);
    back_to_list();
  }

  void reprint(const Cbtes& cbt) {
    remitos_imprimir(context, cbt.id_trans);
    back_to_list();
  }

  void back_to_list() {
    window.post([this] { window.select("?BROWSE:1"); });
  }

  // The answer is the position of the button, counted from 1: 1 is "Aceptar", and whatever else
  // comes back counts as a no.
  bool confirmed(const char* question) {
    return context.screen.ask(question, "Atención", Icon::warning, {"Aceptar", "Cancelar"}) == 1;
  }

  // Tells the outcome of a change of state that was wanted.
  void tell(const std::function<bool()>& change) {
    // There are three outcomes: true reports success, false ends without a word, and an Error
    // shows its own text as a warning. Exceptions of other kinds pass on to the caller.
    try {
      if (!change()) return;
    } catch (const Error& failure) {
      context.screen.message(failure.what(), report_title, Icon::warning);
      return;
    }
    context.screen.message("Actualización Satisfactoria.", report_title, Icon::finished);
  }

  void complete_selected() {
    on_selected_note([this](const Cbtes& cbt) {
      if (!confirmed("Está seguro que quiere dar por Completado el Comprobante ?")) return;
      // A voided note is left as it is, without a message, even though the clerk has confirmed.
      if (suite::in_void_state(cbt.id_estado_cbte)) return;
      Completion completion{.stamps_delivery = context.param_int("Rem_Compl_Fecha_Ent") == 1};
      // The question appears only where the parameter is 1, since && stops before it otherwise.
      // Only answer 1, "&Si", drops the open quantities.
      completion.drops_open_quantities = context.param_int("Anul_Item_No_Fact") == 1 &&
                                         context.screen.ask("Desea eliminar los items no facturados del Comprobante?",
                                                            "Atención", Icon::question, {"&Si", "&No"}, 2) == 1;
      tell([&] { return complete_note(context, cbt.id_trans, completion); });
    });
  }

  void reenter_selected() {
    on_selected_note([this](const Cbtes& cbt) {
      // Read once, so that the question and the transition agree: with 0 the clerk is asked about
      // the pending state and reopen_note runs, with any other value await_documentation does.
      const bool to_documentation = context.param_int("Rem_Pend_Docu") != 0;
      if (!confirmed(to_documentation
                         ? "Está seguro que quiere volver a estado Pediente de Documentacion el Comprobante ?"
                         : "Está seguro que quiere volver a estado Pediente el Comprobante ?")) {
        return;
      }
      tell([&] {
        return to_documentation ? await_documentation(context, cbt.id_trans) : reopen_note(context, cbt.id_trans);
      });
    });
  }

  Date fecha_estimada_;
};

}  // namespace

void remitos(Context& context) { DeliveryNoteBrowse(context).run(); }

}  // namespace zelvor::sales
