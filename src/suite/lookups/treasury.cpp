/*
 * Puts pick lists of currencies, cards, concepts, payment values and cash periods before the user
 * and answers whether a row was chosen. The record passed in does two jobs: its fields define the
 * columns, and it holds the chosen row afterwards. Simple tables hand their key, procedure name
 * and title straight to pick, while lists with columns from other tables join those first.
 * Choosing a cash period also changes the shared context.
 */
#include "suite/lookups/treasury.h"

#include "suite/lookups/pick_list.h"
#include "tables/bancos.h"
#include "tables/cajas.h"
#include "tables/clientes.h"

namespace zelvor::suite {

bool valores_monedas_elegir(Context& context, ValoresMonedas& vmon) {
  PickList list = described(vmon, &ValoresMonedas::id_moneda, "Valores_Monedas:Elegir", "Elegir Moneda");
  // The rate is added to the columns that described has already set up, so it comes after them.
  list.columns.push_back({"Cotización", vmon.cotizacion, "n-12.4"});
  return pick(context, vmon, std::move(list));
}

bool valores_tarjetas_cred_elegir(Context& context, ValoresTarjetasCred& tar) {
  return pick(context, tar, &ValoresTarjetasCred::id_tarjeta, "Valores_Tarjetas_Cred:Elegir", "Elegir Tarjeta");
}

bool conceptos_elegir(Context& context, Conceptos& con) {
  return pick(context, con, &Conceptos::id_concepto, "Conceptos:Elegir", "Elegir Concepto");
}

bool valores_elegirsoloconfiltro(Context& context, Valores& val, const Condition& filter) {
  Bancos ban;
  Clientes cli;
  // The joined bank and customer exist only for this call: they feed the columns and the search,
  // and the caller gets back just the payment value.
  return pick(context, val, db::View{val}.join(ban, val.id_banco).join(cli, val.id_cliente),
              {.procedure = "Valores:ElegirSoloConFiltro",
               .title = "Elegir Valor",
               .columns = {{"Tipo", val.id_tipo_val, "s3", 5},
                           {"Número", val.valor_nro, "n_9B"},
                           {"Banco", ban.descripcion, "s100", 20},
                           {"Acreditación", val.fecha_acreditacion, "d6B"},
                           {"Importe", val.importe, "n-17.2"},
                           {"Moneda", val.id_moneda, "s3", 7},
                           {"Cliente", cli.razon_social, "s100", 28}},
               .searched = {col(&Valores::valor_nro), col(&Bancos::descripcion), col(&Clientes::razon_social)},
               .filter = filter});
}

bool cajas_periodos_elegirabierta(Context& context, CajasPeriodos& cajp) {
  return cajas_periodos_elegirabierta_porunid_nego(context, cajp, {});
}

bool cajas_periodos_elegirabierta_porunid_nego(Context& context, CajasPeriodos& cajp,
                                               std::string_view id_unid_negocio) {
  constexpr int open_period = 1;
  const std::string unit = trim(id_unid_negocio);
  Cajas caj;
  // The period has no unit of its own, so the unit is tested on the joined register. The state
  // test applies whether or not a unit is given.
  const bool chosen = pick(context, cajp, db::View{cajp}.join(caj, cajp.id_caja),
                           {.procedure = "Cajas_Periodos:ElegirAbierta",
                            .title = "Elegir Caja Abierta",
                            .columns = {{"Período", cajp.id_periodo_caja, "n_8"},
                                        {"Caja", caj.descripcion, "s100", 36},
                                        {"Unidad de Negocio", caj.id_unid_negocio, "s10", 16}},
                            .searched = {col(&CajasPeriodos::id_periodo_caja), col(&Cajas::descripcion)},
                            .filter = col(&CajasPeriodos::id_estado_caja) == open_period &&
                                      only_if(!unit.empty(), col(&Cajas::id_unid_negocio).in({unit, ""}))});
  // Set only after a choice, so a cancel leaves the working cash period as it was.
  if (chosen) context.glo.id_periodo_caja.set(cajp.id_periodo_caja);
  return chosen;
}

}  // namespace zelvor::suite
