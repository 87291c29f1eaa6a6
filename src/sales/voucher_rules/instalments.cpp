/*
 * Splits a voucher's total into instalments, dates them, and tells from a balance how far one is
 * paid. fill_due_date can first take the plan's first date from the payment condition;
 * calcular_cuotas then fills in what is still empty and replaces the voucher's instalments. Other
 * code that adds instalments one by one shares new_instalment, so they start out alike.
 */
#include "sales/voucher_rules/instalments.h"

#include <algorithm>

#include "sales/voucher_rules/transitions.h"
#include "tables/cbtes_cond_pago.h"

namespace zelvor::sales {
namespace {

// A day that the month lacks carries over into the next. Moving a date back must not make it catch up with the one
// before it, so it then goes to the following month.
Date on_day_of_month(Date date, int day, Date previous) {
  Date moved(date.year(), date.month(), day);
  // With day 1 and the previous date on 1 March, 30 days later is 31 March, which would move back
  // to 1 March again; the loop takes it to 1 April.
  for (int months = 1; moved <= previous; ++months) moved = Date(date.year(), date.month() + months, day);
  return moved;
}

}  // namespace

bool starts_before_voucher(const InstalmentPlan& plan, const Cbtes& cbt) {
  // An empty first date does not count as early, since calcular_cuotas gives it the voucher's own
  // date.
  return !plan.fecha_primer_venc.empty() && plan.fecha_primer_venc < cbt.fecha_d;
}

void calcular_cuotas(Voucher& voucher, InstalmentPlan& plan) {
  Cbtes& cbt = voucher.cbt;
  // The defaults are written back to the header and the plan, so the caller sees the values that
  // were used.
  cbt.cant_cuotas = std::max(cbt.cant_cuotas, 1);
  if (plan.fecha_primer_venc.empty()) plan.fecha_primer_venc = cbt.fecha_d;
  if (plan.venc_cada == 0) plan.venc_cada = InstalmentPlan::default_interval;

  const Decimal total = cbt.imp_total * voucher.sign();
  const Money share = total / cbt.cant_cuotas;
  std::vector<Instalment> instalments;
  Date previous;
  for (int number = 1; number <= cbt.cant_cuotas; ++number) {
    Date due = number == 1 ? plan.fecha_primer_venc : previous + plan.venc_cada;
    if (plan.dia_del_mes > 0 && !due.empty()) due = on_day_of_month(due, plan.dia_del_mes, previous);
    // 100 in 3 instalments has a share of 33.33; the first takes 100 - 66.66 = 33.34, so the sum
    // is exact.
    const Decimal amount = number == 1 ? total - share * (cbt.cant_cuotas - 1) : share.value();
    instalments.push_back(new_instalment(cbt, number, due, amount));
    // The next interval counts from the date as moved, not from the one before the move.
    previous = due;
  }
  voucher.instalments = std::move(instalments);
}

Instalment new_instalment(const Cbtes& cbt, int nro_cuota, Date due, const Decimal& amount) {
  return {.id_trans = cbt.id_trans,
          .nro_cuota = nro_cuota,
          .id_cliente = cbt.id_cliente,
          .fecha_d = cbt.fecha_d,
          .fecha_t = Time::midnight(),
          .fecha_vence_d = due,
          .importe = amount,
          .saldo = amount,
          .id_moneda = cbt.id_moneda,
          .id_estado_cbte = transitions::pending_row};
}

Decimal total_cuotas(std::span<const Instalment> instalments) {
  Decimal total;
  for (const Instalment& instalment : instalments) total += instalment.importe;
  return total;
}

suite::VoucherState state_by_balance(const Decimal& saldo, const Decimal& importe) {
  // Zero is tested first, so an instalment of amount 0 counts as fulfilled. Signs are ignored
  // after that: -100 open of -100 is pending, -40 is partial.
  if (saldo.is_zero()) return suite::Est_Cbte_Cumplido;
  return saldo.abs() == importe.abs() ? suite::Est_Cbte_Pendiente : suite::Est_Cbte_Parcial;
}

void fill_due_date(db::Sql& sql, Cbtes& cbt, InstalmentPlan& plan) {
  // A due date that is already there stays, and so does the plan. Otherwise a condition of 60 days
  // takes 1 March to 30 April, in both header and plan.
  if (!cbt.fecha_venc_d.empty() || cbt.id_cond_pago == 0) return;
  const auto condition = sql.find<CbtesCondPago>(cbt.id_cond_pago);
  if (!condition) return;
  plan.fecha_primer_venc = cbt.fecha_venc_d = cbt.fecha_d + condition->dias;
  plan.venc_cada = InstalmentPlan::default_interval;
}

}  // namespace zelvor::sales
