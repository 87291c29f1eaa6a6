#include "sales/delivery_notes/note_form_parts.h"

#include "sales/frame/refusal.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/lookups/people.h"
#include "suite/lookups/places.h"
#include "suite/lookups/products.h"

namespace zelvor::sales {

ui::Control delivery_tab(ProcedureWindow& form, Cbtes& cbt, DeliveryLookups& lookups,
                         std::vector<ui::Control> vehicle) {
  // A logical warehouse names its physical one too.
  const auto pick_logical = [&cbt](Context& own, DepLogicos& warehouse) {
    if (!dep_logico_elegir(own, warehouse)) return false;
    cbt.id_dep_fisico = warehouse.id_dep_fisico;
    return true;
  };
  std::vector<ui::Control> fields{
      form.lookup(Entry{"?CBT:ID_TRANSPORTISTA", "Transportista:", cbt.id_transportista, "n_14B"},
                  lookups.carrier_button, form.from(lookups.carrier, transporte_elegir),
                  Display{"?TPES:RAZON_SOCIAL", "", lookups.carrier.razon_social}.width(30))};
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
  const auto note = [&context](std::string name, std::string_view parameter, std::string prompt, Variable text) {
    const std::string own = left(trim(context.param_text(parameter)), 32);
    return Entry{std::move(name), own.empty() ? std::move(prompt) : own, text}.stretch();
  };
  std::vector<ui::Control> fields{note("?CBT:NOTA_PART1", "Dat_Part1_Text", "Datos Part. 1:", cbt.nota_part1),
                                  note("?CBT:NOTA_PART2", "Dat_Part2_Text", "Datos Part. 2:", cbt.nota_part2)};
  for (ui::Control& control : more) fields.push_back(std::move(control));
  return Tab{"&3) Observaciones", Form{std::move(fields)}, Memo{"?CBT:OBSERVACION", "", cbt.observacion}}.named(
      "?TABOBSERVACIONES");
}

bool prime_voucher(Context& context, Request& request, Voucher& voucher, Cbtes& stored, VoucherCustomer& customer) {
  Cbtes& cbt = voucher.cbt;
  if (request == InsertRecord) {
    if (const Cbtes primed = std::exchange(context.record<Cbtes>(), {}); primed.id_trans == 0) cbt = primed;
    cbt.id_tipo_cbte.clear();
    cbt.id_estado_cbte = Est_Cbte_Nuevo;
    cbt.fecha_d = today();
    take_current_vat_rates(context, cbt);
    return true;
  }
  if (request != ChangeRecord) request = ViewRecord;
  std::optional<Voucher> loaded = load_voucher(context.sql, context.record<Cbtes>().id_trans);
  if (!loaded) return beep_and_refuse(context, "Error al leer el cbte.", "Error", Icon::stop);
  voucher = std::move(*loaded);
  stored = cbt;
  customer.cliente = cbt.id_cliente;
  customer.cli = context.sql.find_or_blank<Clientes>(cbt.id_cliente);
  return true;
}

}  // namespace zelvor::sales
