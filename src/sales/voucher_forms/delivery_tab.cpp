/*
 * Builds the delivery tab out of controls bound directly to the voucher's header, so what is typed
 * lands in `cbt_` without a copy step. The options choose between two arrangements, and small
 * builders such as `carrier()` and `receiver()` serve both. The records `carrier_`, `port_`,
 * `physical_` and `logical_` supply the descriptions shown beside the codes. Only the sale's
 * arrangement reaches the payment term: its button moves the due date and then posts the handler
 * that redoes the instalments.
 */
#include "sales/voucher_forms/delivery_tab.h"

#include "suite/lookups/people.h"
#include "suite/lookups/places.h"
#include "tables/cbtes_cond_pago.h"

namespace zelvor::sales {

ui::Control DeliveryTab::tab(std::string name) {
  // This arrangement leaves out `embarkation()`, the one place that leads to `plan_`. Options
  // given to the constructor without a plan must therefore have `sale_groups` false, as
  // `of_order()` does; otherwise the button would reach a null plan.
  if (!options_.sale_groups) return Tab{options_.title, order_form(), address()}.named(std::move(name));
  return Tab{options_.title, Row{delivery().stretch(), Column{warehouses(), embarkation()}.stretch()}.stretch(),
             Stretch{}}
      .named(std::move(name));
}

// Both arrangements use this control, under names taken from the options.
ui::Control DeliveryTab::carrier() {
  return form_.lookup(Entry{"?CBT:ID_TRANSPORTISTA", "Transportista:", cbt_.id_transportista, "n_9B"},
                      options_.carrier_button, form_.from(carrier_, transporte_elegir),
                      Display{options_.carrier_name, "", carrier_.razon_social}.width(options_.carrier_name_width));
}

ui::Control DeliveryTab::estimated_date() {
  return Row{form_.date_field(Entry{"?CBT:FECHA_ESTIMADA_D", options_.estimated_date, cbt_.fecha_estimada_d},
                              options_.estimated_calendar),
             Entry{"?CBT:HORA_ESTIMADA_T", "Hora:", cbt_.fecha_estimada_t, "t1"}, Stretch{}};
}

ui::Control DeliveryTab::receiver() {
  return Entry{"?CBT:PERSONA_RECIBE", options_.receiver, cbt_.persona_recibe}.stretch();
}

ui::Control DeliveryTab::address() {
  ui::Control memo = Memo{"?CBT:DIR_ENTREGA", "Dirección de Entrega:", cbt_.dir_entrega};
  if (options_.address_lines != 0) memo.lines(options_.address_lines);
  return memo;
}

ui::Layout DeliveryTab::delivery() {
  return Group{"Entrega", Form{carrier(), estimated_date(), receiver(), address()}};
}

// The address is not in this form because `tab()` places it after it, whereas `delivery()`
// includes it in its own group.
ui::Control DeliveryTab::order_form() {
  return Form{Entry{"?CBT:NRO_PERM_EMBARQUE", options_.permit_number, cbt_.nro_perm_embarque}.width(20),
              Row{form_.date_field(Entry{"?CBT:FECHA_PERM_EMBAR_D", options_.permit_date, cbt_.fecha_perm_embar_d},
                                   options_.permit_calendar),
                  Entry{"?CBT:FECHA_PERM_EMBAR_T", "Hora:", cbt_.fecha_perm_embar_t, "t1"}, Stretch{}},
              carrier(), estimated_date(), receiver()};
}

ui::Layout DeliveryTab::warehouses() {
  // A logical warehouse names its physical one too.
  const auto pick_logical = [this](Context& context, DepLogicos& warehouse) {
    // Leaving before the assignment keeps the physical warehouse as it was when nothing is chosen.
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

// The permit's number and date are the same header fields that `order_form()` shows, here without
// the time.
ui::Layout DeliveryTab::embarkation() {
  return Group{
      "Embarque",
      Form{
          form_.lookup(Entry{"?CBT:ID_PUERTO", "Puerto / Aeropuerto:", cbt_.id_puerto}.width(6), "?CALLLOOKUP:6",
                       form_.from(port_, tab_puertos_elegir),
                       Display{"?TTP:DESCRIPCION", "", port_.descripcion}.width(26)),
          Entry{"?CBT:NRO_PERM_EMBARQUE", options_.permit_number, cbt_.nro_perm_embarque},
          form_.date_field(Entry{"?CBT:FECHA_PERM_EMBAR_D", options_.permit_date, cbt_.fecha_perm_embar_d},
                           options_.permit_calendar),
      },
      Buttons{Button{"?RECALCEMBARQUE", "&Re-calcular Fecha de Vencimiento", [this] { count_term_from_permit(); }}.icon(
          Icon::calculate)}};
}

// An export's term of payment runs from its embarkation.
void DeliveryTab::count_term_from_permit() {
  // Without a permit date there is nothing to count from, and the due dates stay.
  if (cbt_.fecha_perm_embar_d.empty()) return;
  const auto condition = form_.context.sql.find<CbtesCondPago>(cbt_.id_cond_pago);
  // Stops before anything is written, so the plan and the header still agree.
  if (!condition) return form_.context.screen.message("Error al leer la condición de pago");
  // A permit of 10 March with 30 `dias` gives 9 April. The plan and the header take the same date
  // and have to be kept equal.
  plan_->fecha_primer_venc = cbt_.fecha_venc_d = cbt_.fecha_perm_embar_d + condition->dias;
  // Comes after the assignment because the handler replaces the instalments by those of the plan,
  // which must already have its new first date.
  form_.window.post(calculate_instalments_);
}

}  // namespace zelvor::sales
