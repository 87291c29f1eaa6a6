/*
 * Lists the delivery notes in the configured states and moves them to dispatched or back to
 * complete. The constructor reads those states once into states_, and both the list's filter and
 * the count work from them. Dispatching and taking back both check that the transition allows the
 * note's state, ask the user, and end in store_state(), which checks again on the locked record
 * before it writes. Tracing and changing hand an event to the note's form through context.handover
 * and open it on the same note.
 */
#include <sstream>

#include "sales/delivery_notes/note_class.h"
#include "sales/delivery_notes/note_confirmation.h"
#include "sales/delivery_notes/note_tabs.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/places.h"
#include "suite/sales_reports/pending_notes_report.h"

namespace zelvor::sales {
namespace {

constexpr const char* report_title = "Informe de Proceso";

Columns columns(ListedVoucher& row) {
  const VoucherColumns common(row);
  Cbtes& cbt = row.cbt;
  return {{"Fecha", cbt.fecha_d, "d6"},
          common.description(),
          {"UN", row.cbtt.id_unid_negocio, "s10", 5},
          {"Cliente", cbt.id_cliente, "n_8"},
          {"Destinatario", cbt.destinatario, "s100", 24},
          {"Pedido N°:", cbt.pedido_nro, "s25", 10},
          {"Dirección. de Entrega", cbt.dir_entrega, "s255", 24},
          {"Estado", row.cbtest.descripcion, "s35", 14},
          {"Persona que Recibe", cbt.persona_recibe, "s100", 16},
          {"Transacción", cbt.id_trans, "n_9"},
          {"Tipo de Cbte.", cbt.id_tipo_cbte, "s4"}};
}

// "Despacho_Rem_Est": the states listed, as "2,5".
std::vector<Value> states_of(const std::string& list) {
  std::vector<Value> states;
  std::stringstream items(list);
  // Blank items are passed over, so "2, ,5" gives 2 and 5, and an empty text gives no states at
  // all. Any other item must begin with a number, since std::stoi throws on one that does not.
  for (std::string item; std::getline(items, item, ',');) {
    if (!trim(item).empty()) states.emplace_back(std::stoi(trim(item)));
  }
  return states;
}

// The states are read when the window is built, so a change to "Despacho_Rem_Est" shows only when
// it is opened again.
class NoteDispatch : public VoucherBrowse {
 public:
  explicit NoteDispatch(Context& ctx)
      : VoucherBrowse(ctx, {"Remitos:Despacho", "Confirmación/Despacho de Remitos", delivery_note_form, of_note_class(),
                            columns}),
        states_(states_of(trim(ctx.param("Despacho_Rem_Est").text()))) {}

 private:
  ui::Layout layout() override {
    return Column{
        sheet(), list.control("?BROWSE:1").width(150).lines(18),
        Row{Display{"?LOC:CANTIDAD_REMITOS", "Cantidad Remitos:", cantidad_remitos_, "n_8"},
            Button{"?BUTTON12", "Reca&lcular", [this] { count(); }}.icon(Icon::refresh), Stretch{}},
        Row{action("?DESPACHAR", "&Despachar Remito", [this](Context&, const Cbtes& cbt) { dispatch(cbt); }),
            action("?VOLVER", "V&olver a Completo", [this](Context&, const Cbtes& cbt) { back(cbt); }),
            action("?TRAZARITEMS", "&Trazar Items", [this](Context&, const Cbtes& cbt) { trace(cbt); }),
            action("?CAMBIAR", "&Cambiar", [this](Context&, const Cbtes& cbt) { change(cbt); }), view_button(),
            list.query_button(),
            Button{"?PRINT", "&Reporte", [this] { remitos_pen_rpt(context, listed() && list.queried()); }}.icon(
                Icon::print),
            Stretch{}, close_button("?CLOSE", "S&alir")}};
  }

  Sheet sheet() {
    const Row estimated{Entry{"?LOC:FECHA_ESTIMADA", "Fecha Estimada:", fecha_estimada_},
                        Button{"?FILTRAR_FECHA", "Filtrar", [this] { apply_base_filter(); }}.icon(Icon::filter),
                        Label{"(Filtra Remitos anteriores a esta fecha)"}};
    // The tabs shared with other note windows come first, and the two added here follow in the
    // order in which they are pushed.
    std::vector<ui::Control> all = note_tabs(tabs, estimated, "?BUTTON7");
    all.push_back(by_order_number());
    all.push_back(tabs.by_customer_branch("&S) Por Sucursal", "Por Sucursal Cliente"));
    return Sheet{"?CURRENTTAB", std::move(all)};
  }

  // The notes whose order number has what is typed.
  ui::Tab by_order_number() {
    return list.tab("&P) Por Nro Pedido",
                    {.key = &Cbtes::por_pednro,
                     .filter = [this] { return col(&Cbtes::pedido_nro).contains_ignoring_case(pedido_nro_); }},
                    Row{Entry{"?CBT:PEDIDO_NRO", "Búsqueda Rápida:", pedido_nro_}.width(25), Stretch{}});
  }

  bool init() override {
    remember_tab("?CURRENTTAB");
    // The branch is asked for only when the company works by branch, does not keep the last one
    // and none is set yet. This must come before apply_base_filter(), which reads the branch id as
    // it stands at that moment.
    if (context.param_on("Elegir_Suc") && !context.param_on("Recordar_Suc") && context.glo.id_sucursal.get() == 0) {
      suc_elegir_global(context);
    }
    apply_base_filter();
    count();
    return true;
  }

  Condition of_listed_states() const {
    // With no states configured the list stays empty instead of showing notes in every state.
    if (states_.empty()) return db::no_row();
    return col(&Cbtes::id_estado_cbte).in(states_);
  }

  // The date and the branch are read here and fixed into the condition, so a date typed later has
  // no effect until "Filtrar" calls this again. The condition and its notice come from one
  // estimated_bound() result and so agree.
  void apply_base_filter() {
    const EstimatedBound estimated = estimated_bound(fecha_estimada_, EstimatedSide::up_to);
    restrict_to(
        of_business_unit(context) && of_listed_states() &&
            only_if(context.param_on("Elegir_Suc"), col(&CbtesTipos::id_sucursal) == context.glo.id_sucursal.get()) &&
            estimated.condition,
        estimated.notice);
  }

  // Of every unit and branch.
  void count() {
    // Without this return the statement would end in "in ()", which is not valid SQL.
    if (states_.empty()) {
      cantidad_remitos_ = 0;
      return;
    }
    std::string marks;
    // One mark for each state, to pair with the values passed in states_: three states give "?, ?,
    // ?". The class test in the statement below repeats of_note_class() as text, so the two must
    // change together.
    for (std::size_t i = 0; i < states_.size(); ++i) marks += i == 0 ? "?" : ", ?";
    const db::Result counted = context.sql.run(
        "select count(*) from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte "
        "where t.compromete_remitos in (1, -1) and c.id_estado_cbte in (" +
            marks + ")",
        states_);
    // A count without grouping gives exactly one row, even when no note matches, so front() has
    // something to read.
    cantidad_remitos_ = counted.rows.front().front().as<int>();
  }

  // Gives 0, after telling the user, when no dispatched state is configured; callers must stop on
  // 0.
  int dispatched_state() {
    const int state = context.param_int("Id_Est_Rem_Despach");
    if (state == 0) {
      context.screen.message("Se debe configurar el código de estado Despachado en los parametros del sistema.",
                             "Error", Icon::warning);
    }
    return state;
  }

  // Tells the transition's refusal when the note stands in a state that it may not leave.
  bool may_take(const Transition& transition, const Cbtes& cbt) {
    if (transition.may_leave(cbt.id_estado_cbte)) return true;
    context.screen.message(std::string(transition.refusal), std::string(transition.refusal_title), Icon::warning);
    return false;
  }

  void dispatch(const Cbtes& cbt) {
    if (!may_take(transitions::dispatch_note, cbt)) return;
    const int state = dispatched_state();
    // The test for 0 comes first, so a user who has just been told of the missing parameter is not
    // asked to confirm as well.
    if (state == 0 || !confirmed("¿Está seguro que quiere Confirmar el Comprobante ?")) return;
    store_state(transitions::dispatch_note, cbt, Target{state, "Id_Est_Rem_Despach"});
  }

  void back(const Cbtes& cbt) {
    const int state = dispatched_state();
    if (state == 0) return;
    // This transition is built from the configured state, which is why that state is read before
    // may_take() here, while dispatch() checks the transition first.
    const Transition back = transitions::dispatched_note_back(state);
    if (!may_take(back, cbt)) return;
    if (!confirmed("¿Está seguro que quiere dar por Completo el Comprobante ?")) return;
    store_state(back, cbt, Est_Cbte_Cumplido);
  }

  // The answer is the position of the button pressed, counted from 1, so only "Aceptar" gives
  // true.
  bool confirmed(const char* question) {
    return context.screen.ask(question, "Atención", Icon::question, {"Aceptar", "Cancelar"}) == 1;
  }

  // Under its lock, and only from a state that allows it still: another workstation may have moved it meanwhile.
  void store_state(const Transition& transition, const Cbtes& cbt, const Target& state) {
    try {
      // The transaction is declared inside the try block, so a throw ends it before the handler
      // shows its message, and the note is not kept locked while the user reads.
      db::Transaction transaction(context.sql);
      std::optional<Cbtes> note = context.sql.lock<Cbtes>(cbt.id_trans);
      // The test uses the record read under the lock and not the list's copy, which may be old. If
      // the list shows a note as complete but it has been dispatched elsewhere since, this is
      // where the second dispatch stops.
      if (!note || !transition.may_leave(note->id_estado_cbte)) {
        throw Error("Ocurrió un error al recuperar el Comprobante.");
      }
      take_and_store(context.sql, transition, *note, state);
      transaction.commit();
    } catch (const Error&) {
      // Every Error raised above gives this one text, whether the note was gone, had changed state
      // or could not be stored.
      context.screen.message("Ocurrió un error al recuperar el Comprobante.", report_title, Icon::warning);
      return;
    }
    context.screen.message("Actualización Satisfactoria.", report_title, Icon::finished);
  }

  void trace(const Cbtes& cbt) {
    // The event is what tells this opening of the form from the one in change(), as both ask for
    // ChangeRecord.
    context.handover.evento = e_Rem_Despachar;
    open_form(ChangeRecord, cbt);
  }

  void change(const Cbtes& cbt) {
    // The event is cleared first, because one left by an earlier trace() would otherwise reach the
    // form.
    context.handover.evento = e_Ninguno;
    context.handover.id_trans = cbt.id_trans;
    const int state = cbt.id_estado_cbte;
    // Two conditions must hold, tested in this order: the note's state allows changes, and
    // "Cambiar_Remitos" is not 0. Each has its own message.
    if (!suite::may_be_changed(state)) {
      context.screen.message("Solo pueden actualizarse los Remitos Pendientes", "ATENCION: Actualización no permitida",
                             Icon::warning);
    } else if (context.param_int("Cambiar_Remitos") == 0) {
      context.screen.message("No está permitida la actualización de Remitos Pendientes",
                             "ATENCION: Actualización no permitida", Icon::warning);
    } else {
      open_form(ChangeRecord, cbt);
    }
  }

  std::vector<Value> states_;
  Date fecha_estimada_;
  std::string pedido_nro_;
  int cantidad_remitos_ = 0;
};

}  // namespace

void remitos_despacho(Context& context) { NoteDispatch(context).run(); }

}  // namespace zelvor::sales
