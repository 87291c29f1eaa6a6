#include "sales/voucher_forms/delivery_tab.h"

#include "suite/lookups/people.h"
#include "suite/lookups/places.h"
#include "tables/cbtes_cond_pago.h"

namespace zelvor::sales {

ui::Control DeliveryTab::tab(std::string name) {
  return Tab{"&8) Entrega / Embarque",
             Row{delivery().stretch(), Column{warehouses(), embarkation()}.stretch()}.stretch(), Stretch{}}
      .named(std::move(name));
}

ui::Layout DeliveryTab::delivery() {
  return Group{"Entrega",
               Form{
                   form_.lookup(Entry{"?CBT:ID_TRANSPORTISTA", "Transportista:", cbt_.id_transportista, "n_9B"},
                                "?CALLLOOKUP:2", form_.from(carrier_, transporte_elegir),
                                Display{"?PROVE:RAZON_SOCIAL", "", carrier_.razon_social}.width(26)),
                   Row{form_.date_field(Entry{"?CBT:FECHA_ESTIMADA_D", "Fecha Estimada:", cbt_.fecha_estimada_d},
                                        "?CALENDARIO:7"),
                       Entry{"?CBT:HORA_ESTIMADA_T", "Hora:", cbt_.fecha_estimada_t, "t1"}, Stretch{}},
                   Entry{"?CBT:PERSONA_RECIBE", "Persona que Recibe:", cbt_.persona_recibe}.stretch(),
                   Memo{"?CBT:DIR_ENTREGA", "Dirección de Entrega:", cbt_.dir_entrega}.lines(4),
               }};
}

ui::Layout DeliveryTab::warehouses() {
  // A logical warehouse names its physical one too.
  const auto pick_logical = [this](Context& context, DepLogicos& warehouse) {
    if (!dep_logico_elegir(context, warehouse)) return false;
    cbt_.id_dep_fisico = warehouse.id_dep_fisico;
    return true;
  };
  return Group{"Depósito de Despacho",
               Form{
                   form_.lookup(Entry{"?CBT:ID_DEP_FISICO", "Depósito Físico:", cbt_.id_dep_fisico}.width(6),
                                "?CALLLOOKUP:8", form_.from(physical_, dep_fisico_elegir),
                                Display{"?DEPFIS:DESCRIPCION", "", physical_.descripcion}.width(26)),
                   form_.lookup(Entry{"?CBT:ID_DEP_LOGICO", "Depósito Lógico:", cbt_.id_dep_logico}.width(6),
                                "?CALLLOOKUP:9", form_.from(logical_, pick_logical, cbt_.id_dep_fisico),
                                Display{"?DEPLOG:DESCRIPCION", "", logical_.descripcion}.width(26)),
               }};
}

ui::Layout DeliveryTab::embarkation() {
  return Group{
      "Embarque",
      Form{
          form_.lookup(Entry{"?CBT:ID_PUERTO", "Puerto / Aeropuerto:", cbt_.id_puerto}.width(6), "?CALLLOOKUP:6",
                       form_.from(port_, tab_puertos_elegir),
                       Display{"?TTP:DESCRIPCION", "", port_.descripcion}.width(26)),
          Entry{"?CBT:NRO_PERM_EMBARQUE", "Permiso de Embarque:", cbt_.nro_perm_embarque},
          form_.date_field(Entry{"?CBT:FECHA_PERM_EMBAR_D", "Fecha del Permiso:", cbt_.fecha_perm_embar_d},
                           "?CALENDARIO:6"),
      },
      Buttons{Button{"?RECALCEMBARQUE", "&Re-calcular Fecha de Vencimiento", [this] { count_term_from_permit(); }}.icon(
          Icon::calculate)}};
}

// An export's term of payment runs from its embarkation.
void DeliveryTab::count_term_from_permit() {
  if (cbt_.fecha_perm_embar_d.empty()) return;
  const auto condition = form_.context.sql.find<CbtesCondPago>(cbt_.id_cond_pago);
  if (!condition) return form_.context.screen.message("Error al leer la condición de pago");
  plan_.fecha_primer_venc = cbt_.fecha_venc_d = cbt_.fecha_perm_embar_d + condition->dias;
  form_.window.post(calculate_instalments_);
}

}  // namespace zelvor::sales
