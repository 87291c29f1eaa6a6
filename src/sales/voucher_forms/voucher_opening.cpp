#include "sales/voucher_forms/voucher_opening.h"

#include <optional>
#include <utility>

#include "sales/frame/refusal.h"
#include "sales/voucher_rules/voucher.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/currencies.h"
#include "suite/data/periods.h"

namespace zelvor::sales {

void take_new_voucher_terms(suite::Context& context, Cbtes& cbt) {
  cbt.cant_cuotas = 1;
  take_current_vat_rates(context, cbt);
  if (cbt.id_moneda.empty()) {
    cbt.id_moneda = national_currency(context);
    cbt.cotizacion = current_rate(context, cbt.id_moneda);
  }
  if (today() > context.param("Fecha_Cierre_Iva").date()) {
    cbt.fecha_d = today();
  } else {
    cbt.fecha_d = {};
    context.screen.message("Período de IVA Cerrado. Verifique la Fecha.", "ATENCION", ui::Icon::stop);
  }
}

bool load_stored_voucher(suite::Context& context, int id_trans, VoucherCustomer& customer, VoucherAmounts& amounts,
                         InstalmentPlan& plan) {
  std::optional<Voucher> stored = load_voucher(context.sql, id_trans);
  if (!stored) return beep_and_refuse(context, "Error al leer el cbte.", "Error", ui::Icon::stop);
  Voucher& voucher = customer.voucher();
  voucher = std::move(*stored);
  const Cbtes& cbt = voucher.cbt;
  customer.cliente = cbt.id_cliente;
  customer.cli = context.sql.find_or_blank<Clientes>(cbt.id_cliente);
  amounts.accept_perceptions();
  plan.fecha_primer_venc = voucher.instalments.empty() ? cbt.fecha_venc_d : voucher.instalments.front().fecha_vence_d;
  return true;
}

bool may_change_in_period(suite::Context& context, const Cbtes& cbt, PeriodGuardOptions options) {
  const Date date = options.by_voucher_date ? cbt.fecha_d : Date{};
  if (suite::verif_cierre(context, date, cbt.periodo_d, cbt.id_asiento, cbt.id_tipo_cbte) == suite::Period::open) {
    return true;
  }
  return beep_and_refuse(context,
                         "No se puede modificar el comprobante por:|período de iva o contable cerrado, o asiento "
                         "resúmen generado.",
                         "Atencion");
}

}  // namespace zelvor::sales
