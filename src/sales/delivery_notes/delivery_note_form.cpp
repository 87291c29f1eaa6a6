/*
 * Edits one delivery note, from the choice of its type to its save. The options, fixed when the
 * form is built, decide whether the note is filled from orders or opened only for tracing.
 * NoteFormParts owns the voucher, and the form's handlers change its lines and header through
 * references, with the counts renewed after each event. At the end of init the form keeps a copy
 * of the voucher and its extra fields, against which unsaved changes are judged. take_completed
 * runs the checks, saves the note and leaves its header in the context.
 */
#include "sales/delivery_notes/delivery_note_form.h"

#include <algorithm>

#include "runtime/concat.h"
#include "sales/delivery_notes/note_checks.h"
#include "sales/delivery_notes/note_save.h"
#include "sales/delivery_notes/note_sources.h"
#include "sales/delivery_notes/stock_places.h"
#include "sales/frame/refusal.h"
#include "sales/voucher_forms/batch_guard.h"
#include "sales/voucher_forms/note_form_parts.h"
#include "sales/voucher_forms/refusals.h"
#include "sales/voucher_forms/unsaved_changes.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/extra_fields_dialog.h"
#include "suite/data/not_installed.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/accounting.h"
#include "suite/lookups/people.h"
#include "suite/lookups/places.h"
#include "suite/lookups/products.h"
#include "suite/lookups/voucher_type_filters.h"
#include "tables/centro_costos.h"
#include "tables/dep_fisicos.h"
#include "tables/dep_logicos.h"
#include "tables/prod_listas_precios.h"
#include "tables/proveedores.h"
#include "tables/vendedores.h"

namespace zelvor::sales {
namespace {

// How the note's form was opened.
struct NoteOptions : NoteFormOptions {
  // The note is being traced for its dispatch: only its lines' serials, lots and order can change, and a note whose
  // traced products all have their serials takes the company's traced state.
  bool traces = false;
};

// The options common to note forms come first, and the lines below then set what is particular to
// delivery notes.
NoteOptions note_options(Context& context, CallingEvent evento) {
  NoteOptions options{note_form_options(context, "Remitos:Ficha", evento)};
  options.traces = evento == e_Rem_Despachar;
  // The type's warehouses, else the branch's, stand unless empty: the customer's fill only what is left.
  options.type_proposal = suite::TypeProposalOptions::of_delivery_note();
  options.customer_fills_empty_warehouses = true;
  // The company may leave lots to be assigned later, as it does for the lines taken from orders.
  options.takes_complement_lots = context.param_int("Inic_Lote_Vto_Rem") == 0;
  return options;
}

// Where a look-up's code and its description go.
template <db::Record R>
ui::Control described(ProcedureWindow& form, ui::Control entry, std::string button, R& record,
                      bool (*pick)(Context&, R&), ui::Control description) {
  // The record is held by reference: the look-up fills it and the description shows its field. It
  // must therefore live as long as the form, as the members seller_, price_list_ and cost_centre_
  // do.
  return form.lookup(std::move(entry), std::move(button), form.from(record, pick), std::move(description));
}

// The note's header, its lines and sellers, and its save.
class DeliveryNoteForm : public ProcedureWindow {
 public:
  explicit DeliveryNoteForm(Context& ctx)
      : ProcedureWindow(ctx, "Remitos:Ficha", "Remito", {.keyboard_navigation = true, .takes_handed_request = true}) {}

 private:
  ui::Layout layout() override {
    return Column{
        parts_.transaction_band(),
        parts_.customer_fields.layout(),
        header(),
        Sheet{"?SHEET", Tab{"&1) Productos", parts_.grid.control("?CHILDLIST"), line_buttons()}.named("?TABPRODUCTOS"),
              delivery_tab(), observations_tab(),
              Tab{"&4) Vendedores", parts_.sellers.layout()}.named("?TABVENDEDORES")},
        footer(),
    };
  }

  // The whole block carries one name, "?GCABECERA", through which keep_only_tracing disables all
  // these fields at once.
  ui::Control header() {
    return Form{
        parts_.type.number_field(),
        date_field(
            Entry{"?CBT:FECHA_D", "Fecha:", cbt_.fecha_d, "d6"}.required().on_accepted([this] { accept_date(); }),
            "?CALENDARIO:2"),
        Entry{"?CBT:CBTE_NRO_EXTERNO", "O/Compra:", cbt_.cbte_nro_externo}.width(25),
        Entry{"?CBT:PEDIDO_NRO", "Pedido Nro:", cbt_.pedido_nro}.width(25),
        described(*this, Entry{"?CBT:ID_VENDEDOR", "Vendedor:", cbt_.id_vendedor}.width(10), "?CALLLOOKUP:3", seller_,
                  vendedores_elegir, Display{"?VEN:DESCRIPCION", "", seller_.descripcion}.width(24)),
        Entry{"?CBT:NRO_PERM_EMBARQUE", "Nro.Embarque:", cbt_.nro_perm_embarque}.width(20),
        described(*this, Entry{"?CBT:ID_LISTA", "Lista Pcios.:", cbt_.id_lista, "n_5B"}, "?CALLLOOKUP:4", price_list_,
                  prod_listas_precios_elegir, Display{"?PROLP:DESCRIPCION", "", price_list_.descripcion}.width(24)),
        described(*this, Entry{"?CBT:ID_CENTRO_COSTO", "Centro Costo:", cbt_.id_centro_costo}.width(10),
                  "?CALLLOOKUP:5", cost_centre_, centro_costos_elegir,
                  Display{"?CEN:DESCRIPCION", "", cost_centre_.descripcion}.width(24))}
        .columns(2)
        .named("?GCABECERA");
  }

  // A note delivered on its own date unless the clerk says otherwise.
  void accept_date() {
    // An estimated date that is already there is kept. If the clerk accepts the 10th and then
    // corrects it to the 12th, the estimate stays at the 10th. Nothing is copied either while the
    // window is accepting all its fields.
    if (window.accepting_all() || !cbt_.fecha_estimada_d.empty()) return;
    cbt_.fecha_estimada_d = cbt_.fecha_d;
    cbt_.fecha_estimada_t = cbt_.fecha_t;
  }

  ui::Control line_buttons() {
    // One flag rules both the menu with its keys and the buttons, so that in tracing the insert
    // and delete keys are not offered beside disabled buttons. Moving lines stays possible, as
    // their order may still change.
    const bool adds = !options_.traces;
    if (adds) parts_.grid.add_to_menu("?AGREGAR", keys::insert);
    parts_.grid.add_to_menu("?CAMBIARITEM");
    if (adds) parts_.grid.add_to_menu("?BORRARITEM", keys::del);
    const auto reader = [this] { not_installed(context, "Trazabilidad", "Lector Datamatrix"); };
    return Column{
        Row{Button{"?AGREGAR", "&Agregar", [this] { parts_.entry.add(); }}
                .icon(Icon::add)
                .hide(hides_adding())
                .enable(adds),
            parts_.line_button("?CAMBIARITEM", "&Cambiar", [this] { parts_.entry.change(); })
                .icon(Icon::change)
                .enable(adds),
            parts_.line_button("?BORRARITEM", "&Borrar", [this] { parts_.grid.remove(); })
                .icon(Icon::remove)
                .enable(adds),
            parts_.line_button("?SUBIR", "Subir", [this] { parts_.grid.move(-1); })
                .icon(Icon::previous)
                .tip("Subir el item"),
            parts_.line_button("?BAJAR", "Bajar", [this] { parts_.grid.move(1); })
                .icon(Icon::next)
                .tip("Bajar el item"),
            Stretch{},
            parts_.line_button("?ASIGNARLOTES", "Asignar &Lote", [this] { parts_.grid.assign_lots(); }).enable(adds),
            parts_.line_button("?TRAZAR", "Trazar", reader),
            Button{"?DATAMATRIX", "Agregar con Lector Datamatrix", reader}},
        Row{Button{"?IMPORTARPRODUCTOS", "Importar Productos", [this] { parts_.entry.import_products(); }}.enable(adds),
            Button{"?IMPOR:COMPONENTES", "Importar Componentes", [this] { parts_.entry.import_components(); }}.enable(
                adds),
            Button{"?IMPORTARCBTES", "Importar Cbtes.", [this] { import_voucher(); }}.enable(adds),
            parts_.line_button("?DETALLARDESPACHOS", "Detallar &Despachos", [this] { detail_dispatches(); }),
            Button{"?SELECPRODUCTO", "Selec.Producto", [this] { select_products(); }}, Stretch{}},
        Row{parts_.quantity_field("Actualizar Cantidad:"), Stretch{},
            Display{"?CBT:CANTIDAD", "Cantidad Items:", cbt_.cantidad, "n-16.4"}}};
  }

  // Goods taken from the warehouses' places, each its own line. What an earlier dialog left is no choice of now.
  void select_products() {
    // The code is trimmed first, so that one made only of spaces counts as no warehouse.
    if (context.param_int("Pedir_Dep_Egr_Mat") == 1 && trim(cbt_.id_dep_fisico).empty()) {
      return context.screen.message("Atención: Debe seleccionar el Depósito antes de elegir los Productos",
                                    "Depósito obligatorio", Icon::stop);
    }
    // The dialog hands its choices over through this queue in the context, so the reference taken
    // here sees them once the dialog has closed. Only a completed dialog adds lines.
    auto& places = context.state<suite::GqUbicacion>();
    places.clear();
    if (productos_clientes_elegir_endeposito(context, cbt_.id_dep_logico, cbt_.id_dep_fisico, cbt_.id_cliente) ==
        RequestCompleted) {
      parts_.entry.add_from_places(places);
    }
  }

  // Splits the selected line by the places chosen for its product and quantity. The same shared
  // queue is emptied first, and a cancelled dialog leaves the line whole.
  void detail_dispatches() {
    const VoucherLine* line = parts_.grid.selected();
    if (line == nullptr) return context.screen.message("Debe seleccionar un item.", "Error", Icon::warning);
    auto& places = context.state<suite::GqUbicacion>();
    places.clear();
    if (asignacion_lotes_despachos(context, cbt_, line->id_producto, line->cantidad) == RequestCompleted) {
      parts_.grid.split_by_places(places);
    }
  }

  // Where the lines come from orders, the company may want no others.
  bool hides_adding() const {
    // Both conditions are needed: a note typed by hand keeps its button whatever the parameter
    // says.
    return (options_.from_tagged_orders || options_.from_selected_lines) && context.param_int("Ocul_Act_Item_Rem") == 1;
  }

  // The lines of an earlier voucher of the customer, which carry no order with them.
  void import_voucher() {
    // An empty result means that nothing was imported, so the header is left untouched.
    const std::optional<Cbtes> source = parts_.entry.import_voucher(ImportOffers::none());
    if (!source) return;
    cbt_.cbte_nro_externo = source->cbte_nro_externo;
    if (context.param_on("CARGAR_OBS_PEDIDO")) {
      // The source's remarks go in front of the note's own: "Entregar" and "Frágil" become
      // "Entregar Frágil". The joined text is trimmed, which removes the space left over when one
      // side is empty, and cut to 5000.
      cbt_.observacion = left(trim(source->observacion.str() + " " + cbt_.observacion.str()), 5000);
    }
    for (VoucherLine& line : voucher_.lines) {
      // Only lines that come from this source lose their origin; lines taken earlier from other
      // vouchers keep theirs.
      if (line.origin.id_trans() == source->id_trans) line.origin = {};
    }
  }

  ui::Control delivery_tab() {
    // The namespace must be written out, because this method has the same name and would hide the
    // shared function.
    return sales::delivery_tab(
        *this, cbt_, delivery_,
        {Entry{"?CBT:PATENTE_TRANSPORTE", "Patente Transporte:", cbt_.patente_transporte}.width(7),
         Entry{"?CBT:PATENTE_TRANSPORTE_ACOPLADO", "Patente Transporte Acoplado:", cbt_.patente_transporte_acoplado}
             .width(7)});
  }

  ui::Control observations_tab() {
    return sales::observations_tab(context, cbt_, {Entry{"?CBT:EMAIL", "Email Factura:", cbt_.email}.stretch()});
  }

  ui::Layout footer() {
    return Row{
        Button{"?DATOSADIC", "Datos Adicionales", [this] { edit_extra_fields(); }},
        Check{"?LOC:ASIGNO_LOTE", "Asignar Lote automáticamente", parts_.entry.asigno_lote}.enable(!options_.traces),
        Stretch{},
        Display{"?LOC:CANTIDAD_ITEMS", "Cantidad Items:", cantidad_items_, "n_5"},
        form_ok_button(),
        cancel_button("?CANCEL", is_viewing() ? "Cerrar" : "Cancelar")};
  }

  // The dialog works on a copy, which replaces the form's fields only when it is accepted and the
  // note is not just being viewed. A cancelled dialog thus leaves no half-made edits.
  void edit_extra_fields() {
    suite::ExtraFields fields = extra_fields_;
    if (xcampos_datos(context, is_viewing() ? ViewRecord : request, fields) && !is_viewing()) extra_fields_ = fields;
  }

  bool prime() override { return parts_.prime(); }

  bool init() override {
    if (refuse_during_batch(context)) return false;
    // The extra-fields button is excepted so that a reader can still open those fields, which
    // edit_extra_fields then shows in view mode.
    if (is_viewing()) make_read_only({"?DATOSADIC"});
    if (options_.traces) keep_only_tracing();
    window.status = is_viewing()              ? "View Record"
                    : request == InsertRecord ? "Agregando un Registro a Cbtes"
                                              : "Cambiando un Registro de Cbtes";
    parts_.type.init();
    // A new note cannot start without a type, so giving up the choice ends init with false, before
    // any lines are taken.
    if (request == InsertRecord && !parts_.type.elegir_tipo_cbte()) return false;
    if (request == InsertRecord && options_.from_tagged_orders) take_tagged_orders();
    if (request == InsertRecord && options_.from_selected_lines) take_selected_lines();
    // Loaded after the type is chosen, because the fields depend on the type as well as on the
    // note.
    extra_fields_ = xcampos_cargar(context, cbt_.id_trans, cbt_.id_tipo_cbte);
    // In tracing the customer field is disabled, so the focus goes to the lines instead.
    window.select(options_.traces ? "?CHILDLIST" : "?CBT:ID_CLIENTE");
    // A new note starts from its customer.
    if (request == InsertRecord && cbt_.id_cliente == 0)
      window.post([this] { parts_.customer_fields.pick_customer(); });
    // Counted before the copy is taken, because after_event sets the same total again: otherwise
    // the count alone could look like a change.
    count_lines();
    // The copy comes after the type and any imported lines, so these belong to the starting point
    // and are not reported as unsaved changes.
    opened_ = voucher_;
    opened_fields_ = extra_fields_;
    return true;
  }

  // The note counts every unit that it delivers, whatever the product.
  void count_lines() {
    // Two lines of 2 and 3.5 units give 2 items on the footer and a quantity of 5.5 in the header.
    cantidad_items_ = static_cast<int>(voucher_.lines.size());
    Decimal units;
    for (const VoucherLine& line : voucher_.lines) units += line.cantidad;
    cbt_.cantidad = units;
  }

  // What the dispatch leaves to change: the lines' tracing and order, not their quantities.
  void keep_only_tracing() {
    for (const char* name : {"?CBT:ID_TIPO_CBTE", "?ELETIP", "?CBT:ID_CLIENTE", "?ELEGIRCLIENTE", "?GCABECERA",
                             "?GCABECERA2", "?TABENTREGA", "?TABOBSERVACIONES", "?TABVENDEDORES", "?LOC:CANTIDAD"}) {
      // A name that the window does not have is skipped, so the list may hold controls that are
      // not present.
      if (ui::Control* control = window.find(name)) control->disable();
    }
  }

  void take_selected_lines() {
    import_selected_lines(context, voucher_);
    take_customer_of_lines();
  }

  // The customer of the orders whose lines the note took, whole or chosen, with the totals that the lines make.
  void take_customer_of_lines() {
    // With no customer on the note there is no record to read, but the totals and the warning
    // below still follow. The tax number is filled only when empty, so one already on the note
    // stands.
    if (cbt_.id_cliente != 0) {
      parts_.customer.cli = context.sql.find_or_blank<Clientes>(parts_.customer.cliente = cbt_.id_cliente);
      if (cbt_.cuit.empty()) cbt_.cuit = parts_.customer.cli.cuit;
    }
    parts_.amounts.calcular_totales();
    warn_of_imported_lines();
  }

  void warn_of_imported_lines() {
    // A limit of 0 means none. With a limit of 20, 21 lines bring the warning and 20 do not; no
    // line is removed either way.
    const int most = suite::words_of(voucher_.type).most_lines;
    if (most != 0 && std::ssize(voucher_.lines) > most) {
      context.screen.message("La cantidad de items importados supera la cantidad máxima de items a imprimir.",
                             "Atención", Icon::warning);
    }
  }

  void after_event() override {
    // The parts go first, so that the counts show the lines as they leave them.
    parts_.follow();
    count_lines();
  }

  void take_tagged_orders() {
    context.trace("Evento: e_Ped_Remitir");
    import_tagged_orders(context, voucher_);
    take_customer_of_lines();
  }

  // Until init has finished opened_ is empty and the answer is no, so a form that was refused at
  // the start has nothing to ask about.
  bool has_changes() override { return opened_ && (has_unsaved_changes(voucher_, *opened_) || !same_fields()); }

  bool same_fields() {
    // The sizes are compared first, which also keeps the index below within both lists. Only the
    // stored values count, not the definitions.
    if (extra_fields_.size() != opened_fields_.size()) return false;
    for (std::size_t field = 0; field < extra_fields_.size(); ++field) {
      if (extra_fields_[field].stored != opened_fields_[field].stored) return false;
    }
    return true;
  }

  // The checks run in order and the first that fails returns false before anything is saved. The
  // state changes only after all of them have passed.
  bool take_completed() override {
    if (!parts_.has_a_product() || !passes(context, window, no_line_is_negative(voucher_, "?CHILDLIST"))) return false;
    if (!passes(context, window, note_stock_suffices(context, voucher_))) return false;
    // Stays false unless the note is being traced, for only then is note_is_traced called to set
    // it.
    bool all_traced = false;
    if (options_.traces && !note_is_traced(context, voucher_, all_traced)) return false;
    if (const suite::ExtraField* missing = xcampos_validar(extra_fields_)) {
      context.screen.message(
          concat("Debe completar el dato adicional \"", trim(missing->definition.descripcion), "\"."),
          "Datos Adicionales", Icon::warning);
      // Posted, so that the dialog opens after this method has returned its refusal.
      window.post([this] { edit_extra_fields(); });
      return false;
    }
    if (!passes(context, window, date_is_not_future(context, cbt_)) ||
        !passes(context, window, note_lots_are_complete(context, voucher_))) {
      return false;
    }
    // Read before the save, since a stored note may no longer count as new.
    const bool is_new = voucher_.is_new();
    const int state_before = cbt_.id_estado_cbte;
    if (all_traced) take(transitions::note_traced, cbt_, company_state(context, "Trazado_Rem_Est"));
    try {
      // Kept in a named variable so that it lasts until the save has ended; an unnamed one would
      // be gone before the save began.
      const auto closing = closed_by_its_save();
      save_delivery_note(
          context, voucher_,
          {.extra_fields = &extra_fields_, .refuses_beyond_open = !suite::lines_may_exceed_their_source(context)});
    } catch (...) {
      // After a failed save the header goes back to the state it had before, so that the form does
      // not show, or save on the next try, a state that was never stored. The failure is then
      // passed on.
      take(transitions::keeps_stored_state, cbt_, Target{state_before, suite::chosen::kept});
      throw;
    }
    // Outside the try block, because the note is already stored by now and a failure here must not
    // put its old state back.
    if (is_new) finish_saved_note(context, voucher_);
    context.record<Cbtes>() = cbt_;
    return true;
  }

  // The note's own types, of the company's working branch; the company may name the one that every note takes.
  std::optional<Condition> note_types() {
    // A type named by the company is used alone, without the test of the branch. Otherwise the
    // types whose compromete_remitos is 1 or -1 qualify, within the working branch.
    const std::string own = trim(context.param_text("Cbte_Remito"));
    if (!own.empty()) return col(&CbtesTipos::id_tipo_cbte) == own;
    return col(&CbtesTipos::compromete_remitos).in({1, -1}) && types_of_working_branch(context);
  }

  // The calling event is this form's alone: whatever the note calls starts without one.
  NoteOptions options_ = note_options(context, std::exchange(context.handover.evento, e_Ninguno));
  // The order of these members matters, as they are initialised in the order of declaration:
  // parts_ needs options_, and voucher_ and cbt_ refer into parts_.
  NoteFormParts parts_{*this, options_, [this] { return note_types(); }};
  Voucher& voucher_ = parts_.voucher;
  Cbtes& cbt_ = parts_.cbt;
  // Empty until init ends well; has_changes relies on this.
  std::optional<Voucher> opened_;
  suite::ExtraFields extra_fields_;
  suite::ExtraFields opened_fields_;
  int cantidad_items_ = 0;
  Vendedores seller_;
  ProdListasPrecios price_list_;
  CentroCostos cost_centre_;
  DeliveryLookups delivery_{
      .carrier_button = "?CALLLOOKUP:6", .physical_button = "?CALLLOOKUP:7", .logical_button = "?CALLLOOKUP:8"};
};

}  // namespace

void remitos_ficha(Context& context) { DeliveryNoteForm(context).run(); }

}  // namespace zelvor::sales
