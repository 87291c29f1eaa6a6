/*
 * Builds the header tab of the sale, whose fields write straight into the voucher header that the
 * other tabs share. Accepting a new payment condition or currency sets off a chain of dependent
 * updates that ends in recalculating the perceptions. The card group follows the payment condition
 * through a test of its own, so no handler has to show or hide it.
 */
#include "sales/pos/pos_header.h"

#include "suite/lookups/accounting.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/people.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/vouchers.h"

namespace zelvor::sales {

ui::Control PosHeader::tab() {
  ProcedureWindow& form = state_.form;
  // The condition is closed for the occasional customer because the form sets the walk-in terms
  // again after every event of a new sale, so a typed one would not last. Seller and collector are
  // looked up in the same table but need a record each, or one description would replace the
  // other. The form names "?IRDETALLE" when it makes a viewed sale read-only, so that name must
  // change in both places.
  return Tab{
      "&1) Cabecera",
      Form{
          type_.type_field(), type_.number_field(),
          Display{"?CBT:ID_TRANS", "Transacción:", [this] { return state_.shown_id_trans(); }, "n_14"},
          form.date_field(Entry{"?CBT:FECHA_D", "Fecha:", cbt_.fecha_d}.required(), "?CALENDARIO:3"),
          form.date_field(Entry{"?CBT:FECHA_VENC_D", "Vencimiento:", cbt_.fecha_venc_d}, "?CALENDARIO:VTO"),
          state_.described(Entry{"?CBT:ID_COND_PAGO", "Cond.Pago:", cbt_.id_cond_pago, "n_5B"}
                               .enabled_when([this] { return !state_.customer.is_occasional(); })
                               .on_accepted([this] { payment_condition_changed(); }),
                           "?CALLLOOKUP:CONDPAGO", cbtcp_, cbtes_cond_pago_elegir, "?CBTCP:DESCRIPCION",
                           cbtcp_.descripcion),
          state_.described(Entry{"?CBT:ID_MONEDA", "Moneda:", cbt_.id_moneda}.required().upper_case().on_accepted(
                               [this] { currency_changed(); }),
                           "?CALLLOOKUP:MONEDA", vmon_, valores_monedas_elegir, "?VMON:DESCRIPCION", vmon_.descripcion),
          currency_.rate_entry().on_accepted([this] { state_.amounts.calcular_percepciones(); }),
          state_.described(Entry{"?CBT:ID_VENDEDOR", "Vendedor:", cbt_.id_vendedor}.upper_case(), "?BVEND", seller_,
                           vendedores_elegir, "?VEN:DESCRIPCION", seller_.descripcion),
          state_.described(Entry{"?CBT:ID_COBRADOR", "Cobrador:", cbt_.id_cobrador}.upper_case(),
                           "?CALLLOOKUP:COBRADOR", collector_, vendedores_elegir, "?VEN3:DESCRIPCION",
                           collector_.descripcion),
          state_.described(Entry{"?CBT:ID_COND_ZLV", "Cond. de Venta:", cbt_.id_cond_zlv}.upper_case(),
                           "?CALLLOOKUP:CONDZLV", cbtcv_, cbtes_cond_zlvs_elegir, "?CBTCV:DESCRIPCION",
                           cbtcv_.descripcion),
          state_.described(Entry{"?CBT:ID_CAMP", "Campaña:", cbt_.id_camp, "n_5B"}, "?CALLLOOKUP:CAMPANA", crmca_,
                           campanas_elegir, "?CRMCA:DESCRIPCION", crmca_.descripcion),
          Entry{"?CBT:REMITO_NRO", "Remito:", cbt_.remito_nro}, Entry{"?CBT:PEDIDO_NRO", "Pedido:", cbt_.pedido_nro},
          Entry{"?CBT:CBTE_NRO_EXTERNO", "Nro. Externo:", cbt_.cbte_nro_externo},
          Entry{"?CBT:ID_CONTRATO", "Contrato:", cbt_.id_contrato, "n_9B"},
          state_.discounts.bonus_entry("?CBT:PORC_BONIFICACION")}
          .columns(2),
      Group{"Centro de Beneficio",
            Row{state_.described(
                    Entry{"?CBT:ID_CENTRO_COSTO", "Centro de Beneficio:", cbt_.id_centro_costo}.upper_case(),
                    "?CALLLOOKUP:CENTROCOSTO", cen_, centro_costos_elegir, "?CEN2:DESCRIPCION", cen_.descripcion),
                Stretch{}}}
          .named("?GCCOSTOS"),
      cheque_.group(),
      Group{"Tarjeta", Form{state_.described(Entry{"?CBT:ID_TARJETA", "Tarjeta:", cbt_.id_tarjeta}.upper_case(),
                                             "?CALLLOOKUP:TARJETAS", tar_, valores_tarjetas_cred_elegir,
                                             "?TAR:DESCRIPCION", tar_.descripcion),
                            Entry{"?CBT:TARJETA_NRO", "Tarjeta nro:", cbt_.tarjeta_nro}}}
          .named("?GROUP:TARJETAS")
          .visible_when([this] { return pays_by_debit(); }),
      Row{Button{"?IRDETALLE", "[F5] - Detalle de Productos", [this] { state_.window.select("?DETALLE"); }}.key(
              keys::f(5)),
          Stretch{}}}
      .named("?TABCAB");
}

// Decides whether the card group shows, by comparing the sale's condition with the one configured
// for debit.
bool PosHeader::pays_by_debit() {
  const int debit = context_.param_int("Cond_Pag_Debito");
  // The zero test keeps an unset parameter from matching a sale without a condition: 0 against 0
  // gives false. With the parameter at 7, condition 7 shows the group and 3 hides it.
  return debit != 0 && cbt_.id_cond_pago == debit;
}

void PosHeader::payment_condition_changed() {
  // Drops the former condition's due date, even one typed by hand, before the date is filled in
  // for the new condition.
  cbt_.fecha_venc_d = {};
  state_.fill_due_date();
  payment_.pedir_caja();
  // Comes last, so that the perceptions are worked out on the header as the steps above leave it.
  state_.amounts.calcular_percepciones();
}

// The currency is settled before the perceptions are recalculated, so that they don't use the
// former one. A rate typed by hand skips the first step and only recalculates.
void PosHeader::currency_changed() {
  currency_.accept_currency();
  state_.amounts.calcular_percepciones();
}

}  // namespace zelvor::sales
