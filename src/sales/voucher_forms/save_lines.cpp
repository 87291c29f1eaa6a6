/*
 * Adds to the voucher the lines that a save generates. Each method asks a rule for its line,
 * leaves everything untouched when there is none, and otherwise appends it and then asks for the
 * amounts again.
 */
#include "sales/voucher_forms/save_lines.h"

#include "sales/voucher_rules/adjustment_lines.h"

namespace zelvor::sales {
namespace {

// What pays for the token charge of an exchange.
PaymentValue adjustment_for(db::Sql& sql, const Voucher& voucher, const Money& amount) {
  PaymentValues values{{.id_tipo_val = Tipo_Val_Ajuste,
                        .descripcion = "AJUSTE",
                        .importe = amount,
                        .id_moneda = voucher.cbt.id_moneda,
                        .cotizacion = voucher.exchange_rate(),
                        .importe_mn = voucher.national(amount)}};
  // The accounts are loaded into a list of values, so the single adjustment travels as a list of
  // one.
  valores_cargarctascont(sql, values);
  return values.front();
}

}  // namespace

// The division takes the surcharge to the voucher's currency: 5000 at a rate of 1000 makes a line
// for 5.
void SaveLines::add_surcharge_line(Money& surcharge) {
  // Like the payment values, it is in national currency.
  std::optional<VoucherLine> line = surcharge_line(context_, voucher_, surcharge / voucher_.exchange_rate());
  if (!line) return;
  append_line(voucher_, std::move(*line));
  // Cleared only once the line is in; when no line results, the surcharge is kept.
  surcharge = 0;
  amounts_.calcular_percepciones();
}

void SaveLines::add_exchange_line() {
  Voucher& voucher = voucher_;
  const std::optional<VoucherLine> line = exchange_line(context_, voucher);
  if (!line) return;
  append_line(voucher, *line);
  amounts_.calcular_percepciones();
  // Must follow the recalculation, because the adjustment pays imp_total, which has to include the
  // line just added.
  if (voucher.is_cash()) voucher.values.push_back(adjustment_for(context_.sql, voucher, voucher.cbt.imp_total));
}

void SaveLines::add_discount_line() {
  std::optional<VoucherLine> line = discount_line(context_, voucher_);
  if (!line) return;
  append_line(voucher_, std::move(*line));
  // The percentage goes before the amounts are run; left in place, the discount would count twice,
  // in the header and in the line.
  voucher_.cbt.porc_bonificacion = 0;
  amounts_.calcular_percepciones();
}

}  // namespace zelvor::sales
