/*
 * Lays out the header tab and answers the acceptance of its fields. The entries work on the fields
 * of the one voucher that InvoiceState shares, so a change made here is seen by the totals, the
 * payment plan and the other tabs. Handlers settle their own field first and then have
 * state_.amounts bring the totals up to date, a step they leave out while the window accepts all
 * its fields together. follow() runs between events and keeps the values that the next handler
 * compares with.
 */
#include "sales/invoice_form/invoice_header.h"

#include "sales/voucher_forms/customer_terms.h"
#include "sales/voucher_forms/described_lookup.h"
#include "suite/data/currencies.h"
#include "suite/lookups/accounting.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/payment_means.h"
#include "suite/lookups/people.h"
#include "suite/lookups/prompts.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/vouchers.h"

namespace zelvor::sales {
// R must have a member `descripcion`, and `pick` fills the same record that the description is
// shown from. The callers pass records that are members of this class, so they live as long as the
// InvoiceHeader that built the control.
template <db::Record R>
ui::Control InvoiceHeader::described(ui::Control entry, std::string button, R& record, bool (*pick)(Context&, R&),
                                     std::string description) {
  return described_lookup(form_, {}, std::move(entry), std::move(button), record, pick, std::move(description),
                          record.descripcion);
}

// The references to the card and cheque groups stay in the layout permanently; their own
// visible_when conditions decide whether they show. The button selects "?ITEMS", a control that
// the detail tab creates, so that name must stay the same in both places.
ui::Control InvoiceHeader::tab() {
  const auto go_to_items = [this] { state_.window.select("?ITEMS"); };
  return Tab{"&1) Cabecera",
             Row{Group{"Comprobante", voucher_fields(), Stretch{}}.stretch(),
                 Group{"Condiciones", commercial_fields(), Stretch{}}.stretch()},
             references(),
             card(),
             rejected_cheque(),
             Stretch{},
             Buttons{Button{"?IRDETALLE", "[F5] - Detalle de Productos", go_to_items}.icon(Icon::next)}}
      .named("?GCABECERA");
}

ui::Layout InvoiceHeader::voucher_fields() {
  const auto fill_due_date = [this] { state_.fill_due_date(); };
  return Form{
      type_.type_field(),
      type_.number_field(),
      described(Entry{"?CBT:ID_IVA", "Categoría IVA:", cbt_.id_iva}.upper_case().on_accepted(updating_amounts()),
                "?BOTIVA", iva_, ivas_elegir, "?IVA:DESCRIPCION"),
      form_.date_field(Entry{"?CBT:FECHA_D", "Fecha:", cbt_.fecha_d}.required().on_accepted(updating_amounts()),
                       "?CALENDARIO:3"),
      described(Entry{"?CBT:ID_COND_PAGO", "Cond. de Pago:", cbt_.id_cond_pago, "n_5B"}
                    .required()
                    .on_accepted([this] { accept_payment_condition(); })
                    .enabled_when([this] { return !state_.customer.cash_only; }),
                "?CALLLOOKUP:CONDPAGO", cbtcp_, cbtes_cond_pago_elegir, "?CBTCP:DESCRIPCION"),
      form_.date_field(
          Entry{"?CBT:FECHA_VENC_D", "Vencimiento:", cbt_.fecha_venc_d}.on_selected(fill_due_date).on_accepted([this] {
            accept_due_date();
          }),
          "?CALENDARIO:VTO"),
      described(Entry{"?CBT:ID_MONEDA", "Moneda:", cbt_.id_moneda}.required().upper_case().on_accepted(
                    [this] { accept_currency(); }),
                "?CALLLOOKUP:MONEDA", vmon_, valores_monedas_elegir, "?VMON:DESCRIPCION"),
      currency_.rate_entry().on_accepted([this] { accept_currency(); }),
  };
}

// Seller and collector use the same pick list but separate records, seller_ and collector_, so
// choosing one does not replace the description of the other.
ui::Layout InvoiceHeader::commercial_fields() {
  return Form{
      described(Entry{"?CBT:ID_VENDEDOR", "Vendedor:", cbt_.id_vendedor}, "?BVEND", seller_, vendedores_elegir,
                "?VEN:DESCRIPCION"),
      described(Entry{"?CBT:ID_COBRADOR", "Cobrador:", cbt_.id_cobrador}, "?CALLLOOKUP:COBRADOR", collector_,
                vendedores_elegir, "?VEN3:DESCRIPCION"),
      described(Entry{"?CBT:ID_COND_ZLV", "Cond. de Venta:", cbt_.id_cond_zlv}.on_accepted(
                    [this] { accept_sale_condition(); }),
                "?CALLLOOKUP:CONDZLV", cbtcv_, cbtes_cond_zlvs_elegir, "?CBTCV:DESCRIPCION"),
      described(Entry{"?CBT:ID_CAMP", "Campaña:", cbt_.id_camp, "n_5B"}, "?CALLLOOKUP:CAMPANA", crmca_, campanas_elegir,
                "?CRMCA:DESCRIPCION"),
      described(Entry{"?CBT:ID_CENTRO_COSTO", "Centro de Beneficio:", cbt_.id_centro_costo}, "?CALLLOOKUP:CENTROCOSTO",
                cen_, centro_costos_elegir, "?CEN2:DESCRIPCION")
          .named("?GCCOSTOS")
          .hide(!context_.param_on("Cen_Cos_Cbte")),
      state_.discounts.bonus_entry("?CBT:PORC_BONIFICACION").on_accepted([this] {
        // The bonus is also left in the handover, where code outside this form can read it. That
        // happens when the field itself is accepted, not when the window accepts all fields.
        if (!state_.window.accepting_all()) context_.handover.bonif_factura = cbt_.porc_bonificacion;
      }),
      Entry{"?CBT:EMAIL", "Email:", cbt_.email}.stretch().tip("Varias direcciones se separan con punto y coma"),
  };
}

ui::Layout InvoiceHeader::references() {
  return Group{"Referencias", Form{Entry{"?CBT:PEDIDO_NRO", "Pedido Nro.:", cbt_.pedido_nro}.width(16),
                                   Entry{"?CBT:REMITO_NRO", "Remito Nro.:", cbt_.remito_nro}.width(16),
                                   // The customer's purchase order, or the number of the note or order invoiced.
                                   Entry{"?CBT:CBTE_NRO_EXTERNO", "Nro. Externo:", cbt_.cbte_nro_externo}.width(16),
                                   Entry{"?CBT:LOTE", "Lote de Facturación:", cbt_.lote}.width(16)}
                                  .columns(4)};
}

ui::Layout InvoiceHeader::card() {
  // The parameter is read once, when the tab is built, and the condition below captures it by
  // value. 0 means that no payment condition is the debit one: without the test for 0, a voucher
  // whose id_cond_pago is still 0 would match it and show the group.
  const int debit = context_.param_int("Cond_Pag_Debito");
  return Group{"Débito", Row{described(Entry{"?CBT:ID_TARJETA", "Medio de Pago:", cbt_.id_tarjeta},
                                       "?CALLLOOKUP:TARJETAS", tar_, valores_tarjetas_cred_elegir, "?TAR:DESCRIPCION"),
                             Entry{"?CBT:TARJETA_NRO", "N° Tarjeta / CBU:", cbt_.tarjeta_nro},
                             Button{"?EDITARNRO", "Editar N°", [this] { edit_card_number(); }},
                             Button{"?ELEGIRTARJETA", "Del Cliente", [this] { pick_customer_card(); }}
                                 .icon(Icon::card)
                                 .tip("Elegir entre los medios de pago del cliente"),
                             Stretch{}}}
      .named("?GROUP:TARJETAS")
      .visible_when([this, debit] { return debit != 0 && cbt_.id_cond_pago == debit; });
}

ui::Layout InvoiceHeader::rejected_cheque() {
  // The second half of the condition shows the group for a voucher that already refers to a
  // cheque, whatever option the form was opened with.
  return cheque_.group().visible_when([this] { return state_.options.invoices_rejected_cheque || cbt_.id_valor != 0; });
}

void InvoiceHeader::init() { cheque_.init(); }

// former_due_date_ must be taken after an event and not within accept_due_date, which needs the
// date as it was before the user typed over it. The fixed-bonus flag is likewise renewed from the
// sale condition's record, so it follows a newly picked condition.
void InvoiceHeader::follow() {
  currency_.stands();
  former_due_date_ = cbt_.fecha_venc_d;
  state_.discounts.bonus_is_fixed = cbtcv_.flag_bonif_fija == 1;
}

// Answers a handler instead of running it, so that entries can store it; accept_currency calls the
// result at once. Without the guard, accepting the whole window would work out the totals again
// for each of these fields.
ui::Handler InvoiceHeader::updating_amounts() {
  return [this] {
    if (!state_.window.accepting_all()) state_.amounts.update_amounts();
  };
}

// pedir_caja is left out while all fields are being accepted, but the due date is filled in both
// cases.
void InvoiceHeader::accept_payment_condition() {
  if (!state_.window.accepting_all()) payment_.pedir_caja();
  state_.fill_due_date();
}

// The first instalment falls due with the voucher, unless it was given a date of its own.
void InvoiceHeader::accept_due_date() {
  // fill_due_date comes first so that the date it leaves is the one passed on. Suppose the due
  // date and the first instalment are both the 10th and the user enters the 20th: former_due_date_
  // is still the 10th, so the instalment moves to the 20th. An instalment set to the 15th matches
  // neither test and stays.
  state_.fill_due_date();
  Date& first = state_.plan.fecha_primer_venc;
  if (first.empty() || first == former_due_date_) first = cbt_.fecha_venc_d;
}

// A rate that was typed stands until the currency changes. The national currency's is always 1.
void InvoiceHeader::accept_currency() {
  // The order matters: the currency is settled, then the rate is checked against that currency,
  // and then the amounts are worked out with the checked rate.
  currency_.accept_currency();
  cbt_.cotizacion = checked_rate(context_, cbt_.id_moneda, cbt_.cotizacion);
  updating_amounts()();
}

// The discount is written to the voucher before the totals are worked out from it. While all
// fields are accepted nothing is done, so the discount already in the voucher stays.
void InvoiceHeader::accept_sale_condition() {
  if (state_.window.accepting_all()) return;
  take_sale_condition_discount(context_.sql, cbt_);
  state_.amounts.update_amounts();
}

// Payment means and number are copied from the same record, so they belong together. If nothing is
// picked, both keep their values.
void InvoiceHeader::pick_customer_card() {
  const std::optional<PaymentMeans> means = mediospagos_elegir(context_, cbt_.id_cliente);
  if (!means) return;
  cbt_.id_tarjeta = means->id_tarjeta;
  cbt_.tarjeta_nro = means->tarjeta_nro;
}

void InvoiceHeader::edit_card_number() {
  if (const auto number = tarjeta_nro_editar(context_, cbt_.tarjeta_nro)) cbt_.tarjeta_nro = *number;
  state_.window.select("?CBT:TARJETA_NRO");
}

}  // namespace zelvor::sales
