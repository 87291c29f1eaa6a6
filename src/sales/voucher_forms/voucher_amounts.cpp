/*
 * Keeps a voucher's totals and perceptions current as the form changes it. Totals run at every
 * update, while perceptions are computed again only when their basis, a snapshot of the customer,
 * type, date, rate and discounted amounts, differs from the one last accepted. The public calls
 * without "ahora" or "now" first check calcular_importes. The same class decides when the clerk
 * hears of the line limit.
 */
#include "sales/voucher_forms/voucher_amounts.h"

#include <tuple>
#include <utility>

#include "sales/voucher_rules/perceptions.h"
#include "sales/voucher_rules/totals.h"
#include "suite/data/item_amounts.h"

namespace zelvor::sales {

const Iva& VoucherAmounts::iva() {
  const Cbtes& cbt = voucher_.cbt;
  // Read again only when the voucher's category changes. A category that is not found is kept as a
  // blank record with its id, so it is not sought at every call.
  if (iva_.id_iva != cbt.id_iva) iva_ = context_.sql.find<Iva>(cbt.id_iva).value_or(Iva{.id_iva = cbt.id_iva});
  return iva_;
}

void VoucherAmounts::calcular_totales() {
  if (calcular_importes) totals();
}

void VoucherAmounts::totals() {
  apply_totals(voucher_, {.charges_vat = suite::charges_vat(iva()),
                          .keep_line_vat = no_recalcular_items,
                          .charges_internal_taxes = rules_.perceptions.charges_internal_taxes,
                          .needs_lines = rules_.needs_lines,
                          .applies_special_discount = rules_.applies_special_discount});
  if (voucher_.type.flag_items_req != 0 && rules_.warns_of_line_limit_once) warn_of_line_limit();
}

void VoucherAmounts::calcular_percepciones() {
  if (calcular_importes) calcular_percepciones_ahora();
}

void VoucherAmounts::update_amounts() {
  if (calcular_importes) update_amounts_now();
}

void VoucherAmounts::calcular_percepciones_ahora() {
  for (const std::string& warning : sales::calcular_percepciones(context_, voucher_, perception_options(products_))) {
    context_.screen.message(warning);
  }
  // While the rows are kept as typed, the basis is not accepted, so a change made meanwhile is
  // still noticed once the user lets them be recalculated.
  if (!no_recalcular_retencion) accept_perceptions();
  if (voucher_.type.flag_items_req != 0 && rules_.warns_of_line_limit_once) warn_of_line_limit();
}

void VoucherAmounts::update_amounts_now() {
  totals();
  // The totals must have run before this, since the basis includes the amounts after discounts.
  // With no basis accepted yet, the comparison differs and the perceptions are computed.
  if (!no_recalcular_retencion && perceptions_basis_ != perceptions_basis()) calcular_percepciones_ahora();
}

VoucherAmounts::PerceptionsBasis VoucherAmounts::perceptions_basis() const {
  const Cbtes& cbt = voucher_.cbt;
  return {cbt.id_cliente, cbt.id_tipo_cbte, cbt.fecha_d, cbt.cotizacion, voucher_.amounts.after_discounts};
}

void VoucherAmounts::rehearse(Voucher copy) {
  // Works on its own copy of the products, so the rehearsal adds nothing to those the form keeps;
  // its warnings are dropped.
  LineProducts products = products_;
  std::ignore = sales::calcular_percepciones(context_, copy, perception_options(products));
}

PerceptionOptions VoucherAmounts::perception_options(LineProducts& products) {
  return {.keep_line_vat = no_recalcular_items,
          .keep_rows = no_recalcular_retencion,
          .needs_lines = rules_.needs_lines,
          .kind = rules_.perceptions,
          .known_products = rules_.keeps_products ? &products : nullptr,
          .charges_vat = suite::charges_vat(iva())};
}

const LineProducts& VoucherAmounts::read_products_again() {
  // An empty basis matches nothing, which forces the next update to compute the perceptions.
  if (products_.read_again(context_.sql, voucher_.lines) && rules_.keeps_products) perceptions_basis_.reset();
  return products_;
}

bool VoucherAmounts::warn_of_line_limit() {
  // The flag is set only when the limit is reached, because the exchange is skipped below it. At
  // the limit the first call warns and answers true; later ones answer false until the warning is
  // rearmed.
  if (!at_line_limit(voucher_) || std::exchange(aviso_limite_, true)) return false;
  tell_line_limit();
  return true;
}

bool VoucherAmounts::refuses_line(LineCount count) {
  // In this mode the line that sets off the warning is refused, and the next attempt goes in.
  if (rules_.warns_of_line_limit_once) return warn_of_line_limit();
  if (!at_line_limit(voucher_, count)) return false;
  tell_line_limit();
  return true;
}

void VoucherAmounts::tell_line_limit() {
  context_.screen.beep();
  context_.screen.message("Ha llegado al límite máximo de lineas en el comprobante.", "Error", Icon::warning);
}

}  // namespace zelvor::sales
