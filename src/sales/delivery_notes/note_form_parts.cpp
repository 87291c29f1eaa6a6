/*
 * Builds the parts that delivery-note forms have in common: their options, two of their tabs, and
 * the voucher with the controls that edit it. A form makes its options first and passes them to
 * NoteFormParts, whose customer, type, grid and entry parts all work on one voucher. prime() must
 * then fill that voucher for the request, and follow() keeps the dependent displays in step with
 * it. The small builders at the end give controls that act on the line selected in the grid.
 */
#include "sales/delivery_notes/note_form_parts.h"

#include <algorithm>

#include "sales/frame/refusal.h"
#include "sales/voucher_forms/company_notes.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/lookups/people.h"
#include "suite/lookups/places.h"
#include "suite/lookups/products.h"

namespace zelvor::sales {

// The calling event decides where the lines come from: tagged orders, selected lines, or neither
// for any other event. The two flags are never both set, since each tests for a different event.
NoteFormOptions note_form_options(Context& context, std::string procedure, CallingEvent evento) {
  NoteFormOptions options;
  options.procedure = std::move(procedure);
  options.takes_sole_type = true;
  options.type_button = "?ELETIP";
  options.numbers_in_groups = false;
  options.branch = {.asks_twice = false, .carrier_address = false, .takes_carrier = true};
  options.from_tagged_orders = evento == e_Ped_Remitir;
  options.from_selected_lines = evento == e_Items_Seleccionados;
  options.line_period = suite::line_period_by_parameter(context);
  // A line's amount with VAT comes from its net as stored.
  options.line_vat = suite::LineVat::on_stored_net;
  return options;
}

// The controls and the warehouse handler work on cbt and lookups by reference, so both must
// outlive the tab.
ui::Control delivery_tab(ProcedureWindow& form, Cbtes& cbt, DeliveryLookups& lookups,
                         std::vector<ui::Control> vehicle) {
  // A logical warehouse names its physical one too.
  const auto pick_logical = [&cbt](Context& own, DepLogicos& warehouse) {
    // A cancelled choice returns before the voucher is touched, so the physical warehouse stays as
    // it was. Choosing a logical warehouse that belongs to physical warehouse 3 puts 3 in
    // cbt.id_dep_fisico.
    if (!dep_logico_elegir(own, warehouse)) return false;
    cbt.id_dep_fisico = warehouse.id_dep_fisico;
    return true;
  };
  std::vector<ui::Control> fields{
      form.lookup(Entry{"?CBT:ID_TRANSPORTISTA", "Transportista:", cbt.id_transportista, "n_14B"},
                  lookups.carrier_button, form.from(lookups.carrier, transporte_elegir),
                  Display{"?TPES:RAZON_SOCIAL", "", lookups.carrier.razon_social}.width(30))};
  // The caller's controls must go in here, between the carrier and the estimated date, because the
  // form shows its fields in the order of this vector.
  for (ui::Control& control : vehicle) fields.push_back(std::move(control));
  fields.push_back(
      Row{form.date_field(Entry{"?CBT:FECHA_ESTIMADA_D", "Fecha Estimada:", cbt.fecha_estimada_d, "d6"}, "?CALENDARIO"),
          Entry{"?CBT:HORA_ESTIMADA_T", "Hora Estimada:", cbt.fecha_estimada_t, "t1"}, Stretch{}});
  fields.push_back(Entry{"?CBT:IMP_NOGRAVADO", "Valor Declarado:", cbt.imp_nogravado, "n-15.2"});
  fields.push_back(Entry{"?CBT:PERSONA_RECIBE", "Persona que Reciben:", cbt.persona_recibe}.stretch());
  fields.push_back(form.lookup(Entry{"?CBT:ID_DEP_FISICO", "Depósito Físico:", cbt.id_dep_fisico}.width(6),
                               lookups.physical_button, form.from(lookups.physical, dep_fisico_elegir),
                               Display{"?DEPFIS:DESCRIPCION", "", lookups.physical.descripcion}.width(30)));
  fields.push_back(form.lookup(Entry{"?CBT:ID_DEP_LOGICO", "Depósito Lógico:", cbt.id_dep_logico}.width(6),
                               lookups.logical_button, form.from(lookups.logical, pick_logical, cbt.id_dep_fisico),
                               Display{"?DEPLOG:DESCRIPCION", "", lookups.logical.descripcion}.width(30)));
  return Tab{"&2) Datos de Entrega", Form{std::move(fields)},
             Memo{"?CBT:DIR_ENTREGA", "Dirección de Entrega:", cbt.dir_entrega}.lines(4), Stretch{}}
      .named("?TABENTREGA");
}

ui::Control observations_tab(Context& context, Cbtes& cbt, std::vector<ui::Control> more) {
  std::vector<ui::Control> fields{note_entry(context, 1, cbt.nota_part1).stretch(),
                                  note_entry(context, 2, cbt.nota_part2).stretch()};
  for (ui::Control& control : more) fields.push_back(std::move(control));
  return Tab{"&3) Observaciones", Form{std::move(fields)}, Memo{"?CBT:OBSERVACION", "", cbt.observacion}}.named(
      "?TABOBSERVACIONES");
}

// The callbacks hold a reference to owner, so these parts must not outlive their form. When the
// type part asks to leave, the whole form is cancelled.
NoteFormParts::NoteFormParts(ProcedureWindow& owner, const NoteFormOptions& options,
                             std::function<std::optional<Condition>()> fitting_types)
    : form(owner),
      customer(owner.context, voucher, owner.request, options, amounts),
      type(owner.context, owner.window, voucher, customer, owner.request, options, stored,
           {.fitting = std::move(fitting_types), .taken = [] {}, .leave = [&owner] { owner.cancel(); }}),
      customer_fields(owner, customer, type, amounts, options),
      grid(owner.context, voucher, amounts, options,
           {.quality_date = "Fecha QA", .quantity_picture = "n-16.4", .prices_typed = options.prices_typed}),
      entry(owner.context, voucher, customer, options, amounts, grid, {.show = [&owner] { owner.window.display(); }}) {
  // The company, not the clerk's last choice, decides whether lines take lots by themselves.
  entry.asigno_lote = owner.context.param_int("Asig_lote_auto") != 0;
}

ui::Control NoteFormParts::transaction_band() {
  // A new voucher shows the id that it is likely to take; its save takes one afresh.
  const auto shown_id = [this] { return Value(form.request == InsertRecord ? provisional_id : cbt.id_trans); };
  return Row{Display{"?CBT:ID_TRANS", "Transacción:", shown_id, "n_14"},
             Display{"?CBTEST:DESCRIPCION", "Estado:", standing.descripcion}.width(16), type.type_field()};
}

// For a new voucher this fills the header with its starting values; otherwise it loads the stored
// voucher that the CBTES buffer names. False means that the voucher could not be read.
bool NoteFormParts::prime() {
  Context& context = form.context;
  if (form.request == InsertRecord) {
    // The exchange empties the buffer, so the next new voucher does not start from the same data.
    // A primed record with id_trans 0 is taken over whole; one with an id, say 1200, is a stored
    // voucher and is dropped. The steps below must come after this assignment, which would
    // overwrite what they set.
    if (const Cbtes primed = std::exchange(context.record<Cbtes>(), {}); primed.id_trans == 0) cbt = primed;
    // A type primed by the caller is dropped too, so the type is always settled in the form.
    cbt.id_tipo_cbte.clear();
    transitions::open_for_typing(cbt);
    cbt.fecha_d = today();
    take_current_vat_rates(context, cbt);
    provisional_id = provisional_transaction_id(context);
    return true;
  }
  if (form.request != ChangeRecord) form.request = ViewRecord;
  std::optional<Voucher> loaded = load_voucher(context.sql, context.record<Cbtes>().id_trans);
  if (!loaded) return beep_and_refuse(context, "Error al leer el cbte.", "Error", Icon::stop);
  voucher = std::move(*loaded);
  // The copy is made once the voucher is filled and before the user can edit, so that it holds the
  // values as they were read.
  stored = cbt;
  customer.cliente = cbt.id_cliente;
  customer.cli = context.sql.find_or_blank<Clientes>(cbt.id_cliente);
  return true;
}

void NoteFormParts::follow() {
  customer_fields.follow();
  // The state is read again only when it differs from the one shown, which spares a query on each
  // call. A state that is not found leaves the description blank, so it is looked up again the
  // next time.
  if (standing.id_estado_cbte != cbt.id_estado_cbte || standing.descripcion.empty()) {
    standing = form.context.sql.find_or_blank<CbtesEstados>(cbt.id_estado_cbte);
  }
}

// Enabled only while a line is selected, so the action may count on there being one.
ui::Control NoteFormParts::line_button(std::string name, std::string label, ui::Handler action) {
  return Button{std::move(name), std::move(label), std::move(action)}.enabled_when(
      [this] { return grid.has_selection(); });
}

ui::Control NoteFormParts::quantity_field(std::string label) {
  return Entry{"?LOC:CANTIDAD", std::move(label), quick_quantity, "n-11.2B"}.on_accepted([this] {
    // When the window accepts all its fields at once, the quantity must not be applied to the line
    // again; without a selection there is no line to take it.
    if (form.window.accepting_all() || !grid.has_selection()) return;
    grid.take_quick_quantity(quick_quantity);
    // Going back to the field lets the clerk type quantities for one line after another.
    form.window.select("?LOC:CANTIDAD");
  });
}

// One line with a product is enough, and blank lines among the others do no harm. A voucher
// without lines is refused as well, since any_of gives false on an empty range.
bool NoteFormParts::has_a_product() {
  if (std::ranges::any_of(voucher.lines, [](const VoucherLine& line) { return !line.id_producto.empty(); }))
    return true;
  form.window.select("?CHILDLIST");
  return refuse(form.context, "Debe especificarse algún producto!", "Atención !");
}

}  // namespace zelvor::sales
