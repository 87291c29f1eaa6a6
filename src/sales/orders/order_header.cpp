/*
 * Lays out the header fields of an order and reacts when a date, a currency or a rate is accepted.
 * The fields write straight into the voucher header held by the shared order state, so other parts
 * of the form see a change at once. Changes that bear on amounts end in follow_amounts(), which
 * has to run after the header holds its final values.
 */
#include "sales/orders/order_header.h"

#include "suite/data/currencies.h"
#include "suite/lookups/accounting.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/people.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/vouchers.h"

namespace zelvor::sales {

// Type and number come from type_, which also manages them; only the voucher date has a handler
// here, as the due and estimated dates do not touch the amounts.
ui::Layout OrderHeader::voucher_fields() {
  return Form{type_.type_field(),
              state_.form.date_field(
                  Entry{"?CBT:FECHA_D", "Fecha:", cbt_.fecha_d}.required().on_accepted([this] { accept_date(); }),
                  "?CALENDARIO:FECHA"),
              type_.number_field(),
              state_.form.date_field(Entry{"?CBT:FECHA_VENC_D", "Venc.:", cbt_.fecha_venc_d}, "?CALENDARIO:VTO"),
              state_.form.date_field(Entry{"?CBT:FECHA_ESTIMADA_D:2", "F.Estimada:", cbt_.fecha_estimada_d},
                                     "?CALENDARIO:FEC_ESTIMADA")}
      .columns(2);
}

// The VAT category belongs to the order and can be changed here, which makes the amounts follow.
// The ANMAT number is only shown, from the customer's record.
ui::Layout OrderHeader::customer_extras() {
  return Form{state_.described(Entry{"?CBT:ID_IVA", "Iva:", cbt_.id_iva}.upper_case().on_accepted(
                                   [this] { state_.follow_amounts(); }),
                               "?BOTIVA", iva_, ivas_elegir, "?IVA:DESCRIPCION", iva_.descripcion),
              Display{"?CLI:NRO_ANMAT", "ANMAT:", state_.customer.cli.nro_anmat}.width(20)}
      .columns(2);
}

// Each code is paired with a lookup and with a record of this class that supplies the description
// beside it. The payment terms are closed to an occasional customer.
ui::Layout OrderHeader::terms() {
  return Form{
      state_.described(Entry{"?CBT:ID_VENDEDOR", "Nro.Vend.:", cbt_.id_vendedor}.upper_case(), "?CALLLOOKUP:VENDEDOR",
                       seller_, vendedores_elegir, "?VEN:DESCRIPCION", seller_.descripcion),
      Entry{"?CBT:CBTE_NRO_EXTERNO", "O/Compra :", cbt_.cbte_nro_externo}.width(25),
      state_.described(Entry{"?CBT:ID_COND_PAGO", "Cond.Pago:", cbt_.id_cond_pago, "n_5B"}.enabled_when(
                           [this] { return !state_.customer.is_occasional(); }),
                       "?CALLLOOKUP:COND_PAGO", cbtcp_, cbtes_cond_pago_elegir, "?CBTCP:DESCRIPCION",
                       cbtcp_.descripcion),
      state_.described(Entry{"?CBT:ID_COND_ZLV", "Cond.Venta:", cbt_.id_cond_zlv}, "?CALLLOOKUP:CONDZLV", cbtcv_,
                       cbtes_cond_zlvs_elegir, "?CBTCV:DESCRIPCION", cbtcv_.descripcion),
      state_.described(Entry{"?CBT:ID_MONEDA", "Moneda:", cbt_.id_moneda}.required().upper_case().on_accepted(
                           [this] { accept_currency(); }),
                       "?CALLLOOKUP:MONEDA", vmon_, valores_monedas_elegir, "?VMON:DESCRIPCION", vmon_.descripcion),
      currency_.rate_entry().on_accepted([this] { accept_rate(); }),
      state_.discounts.bonus_entry("?CBT:PORC_BONIFICACION", "Bonif. Cliente:"),
      state_.described(Entry{"?CBT:ID_CAMP", "Campaña:", cbt_.id_camp, "n_5B"}, "?CALLLOOKUP:CAMPANA", crmca_,
                       campanas_elegir, "?CRMCA:DESCRIPCION", crmca_.descripcion),
      state_.described(Entry{"?CBT:ID_CENTRO_COSTO", "Centro Costo:", cbt_.id_centro_costo}, "?CALLLOOKUP", cen_,
                       centro_costos_elegir, "?CEN:DESCRIPCION", cen_.descripcion),
  }
      .columns(3);
}

void OrderHeader::accept_date() {
  if (state_.window.accepting_all()) return;
  // Only empty periods are filled. A date on the 17th sets both to the 1st of that month; moving
  // the date to the next month later leaves them where they are.
  if (cbt_.periodo_iva_d.empty()) cbt_.periodo_iva_d = cbt_.fecha_d.first_of_month();
  if (cbt_.periodo_d.empty()) cbt_.periodo_d = cbt_.fecha_d.first_of_month();
  state_.follow_amounts();
}

// The currency is settled first, because accept_rate() checks the rate against the currency now in
// the header. That call also brings the amounts up to date.
void OrderHeader::accept_currency() {
  if (state_.window.accepting_all()) return;
  currency_.accept_currency();
  accept_rate();
}

void OrderHeader::accept_rate() {
  // While the window accepts all its fields in one pass, the handlers do nothing; otherwise each
  // pass would check the rate and work out the amounts again.
  if (state_.window.accepting_all()) return;
  cbt_.cotizacion = checked_rate(context_, cbt_.id_moneda, cbt_.cotizacion);
  state_.follow_amounts();
}

}  // namespace zelvor::sales
