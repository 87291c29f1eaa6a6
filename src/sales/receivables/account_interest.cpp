/*
 * Charges simple interest on overdue pending rows, answering one new row for each and carrying
 * `saldo` on through them.
 */
#include "sales/receivables/account_interest.h"

#include "runtime/concat.h"
#include "runtime/text.h"

namespace zelvor::sales {

ListedRows interest_rows(suite::Context& context, const ListedRows& pending, Money& saldo) {
  const Decimal monthly = context.param("Tasa_Int_Ctacte").as<Decimal>();
  ListedRows added;
  if (monthly <= 0) return added;
  const Date hoy = today();
  for (const ListedRow& row : pending) {
    if (row.debe_mc.is_zero() || row.saldo_mc <= 0 || row.fecha_vence.empty() || !(row.fecha_vence < hoy)) continue;
    const int days = hoy - row.fecha_vence;
    // Months count as 30 days: 1000 open at 3 percent, 45 days late, gives 1000 * 3 / 100 * 45 /
    // 30 = 45.
    const Money interest = row.saldo_mc.value() * monthly / 100 * days / 30;
    if (interest.is_zero()) continue;
    ListedRow charged = row;
    charged.fecha = charged.fecha_vence = hoy;
    charged.debe_mc = interest;
    charged.saldo_mc = interest;
    saldo = saldo + interest;
    charged.acumulado_mc = saldo;
    charged.descripcion = concat("Interes: ", trim(row.descripcion));
    added.push_back(std::move(charged));
  }
  return added;
}

}  // namespace zelvor::sales
