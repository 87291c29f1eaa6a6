#pragma once

#include <span>

#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// The number of instalments is the header's.
struct InstalmentPlan {
  static constexpr int default_interval = 30;

  Date fecha_primer_venc;
  // Days from one due date to the next.
  int venc_cada = default_interval;
  // Above 0, the day of the month to which every due date is moved.
  int dia_del_mes = 0;
};

// The user must confirm such a plan before it is calculated.
bool starts_before_voucher(const InstalmentPlan& plan, const Cbtes& cbt);

// Calcular_Cuotas: replaces the instalments by equal shares of the total, with the voucher's sign; the first takes
// the odd cents. What is left empty gets its default: one instalment, due on the voucher's date, every 30 days.
void calcular_cuotas(Voucher& voucher, InstalmentPlan& plan);

// An empty due date, and with it the first instalment's, follows the payment condition.
void fill_due_date(db::Sql& sql, Cbtes& cbt, InstalmentPlan& plan);

// A pending instalment of the voucher, wholly open.
Instalment new_instalment(const Cbtes& cbt, int nro_cuota, Date due, const Decimal& amount);

// LOC:TOTAL_CUOTAS
Decimal total_cuotas(std::span<const Instalment> instalments);

// Pending while nothing is paid, fulfilled when nothing is open, and otherwise partly fulfilled.
suite::VoucherState state_by_balance(const Decimal& saldo, const Decimal& importe);

}  // namespace zelvor::sales
