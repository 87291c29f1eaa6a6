/*
 * Works out what a receipt's values cover, shares that out over the customer's debts, and reads
 * those debts. paid splits the values into two sums, and shortfall, on_account and
 * collect_in_order all build on it, so they treat a value alike. No total is kept: each call adds
 * up the debts and values anew.
 */
#include "suite/sales_services/receipt.h"

#include <algorithm>

#include "suite/data/context.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::suite {

Receipt::Paid Receipt::paid() const {
  Paid sums;
  for (const PaymentValue& value : values) {
    if (value.id_moneda == cbt.id_moneda && value.cotizacion == cbt.cotizacion) {
      sums.at_face_value += value.importe;
    } else {
      sums.national += value.importe_mn;
    }
  }
  return sums;
}

Decimal Receipt::collected() const {
  Decimal total;
  for (const Debt& debt : debts) total += debt.collected;
  return total;
}

// With 100 collected at a rate of 1000, 60 at face value and 30000 national, it is 40 * 1000 -
// 30000 = 10000 short.
Decimal Receipt::shortfall() const {
  const Paid sums = paid();
  return ((collected() - sums.at_face_value) * cbt.cotizacion).rounded(2) - sums.national;
}

Money Receipt::on_account() const {
  if (shortfall() >= 0) return 0;
  const Paid sums = paid();
  return max(sums.at_face_value + sums.national / cbt.cotizacion - collected(), 0);
}

void Receipt::collect_in_order() {
  const Paid sums = paid();
  // The most, to the cent, that the values cover.
  Money left = sums.at_face_value + sums.national / cbt.cotizacion;
  // Rounding to the cent can go over: 200 national at a rate of 3 gives 66.67, worth 200.01, so a
  // cent comes off.
  if (((left - sums.at_face_value) * cbt.cotizacion).rounded(2) > sums.national) left -= 0.01_d;

  for (Debt& debt : debts) {
    debt.collected = debt.id_moneda == cbt.id_moneda ? min(debt.saldo, max(left, 0)) : 0;
    left -= debt.collected;
  }
}

Condition typed_receipt_types(Context& context) {
  const Values generated{context.param_text("Apli_Zlvs_Neg"), context.param_text("Cbte_Dif_Cam_Neg_Zlv")};
  return col(&CbtesTipos::compromete_recibos) == 1 && col(&CbtesTipos::activo) == 1 &&
         !col(&CbtesTipos::id_tipo_cbte).in(generated);
}

std::vector<Debt> open_debts(db::Sql& sql, int id_cliente, std::string_view id_unid_negocio) {
  const Condition voucher_open = in_open_state("c.id_estado_cbte");
  Values values = voucher_open.values;
  // These follow the state values because the question marks are filled in order; a blank unit
  // makes the first one true and lets types of every unit through.
  values.insert(values.end(), {id_unid_negocio.empty(), id_unid_negocio});
  const Condition of_open_voucher{
      "exists (select 1 from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
      " where c.id_trans = clientes_ctacte.id_trans and " +
          voucher_open.sql + " and (? = 1 or t.id_unid_negocio in (?, '')))",
      values};
  const Condition open = col(&ClientesCtacte::id_cliente) == id_cliente && col(&ClientesCtacte::saldo) > 0 &&
                         in_open_state(col(&ClientesCtacte::id_estado_cbte));

  std::vector<Debt> debts;
  for (const ClientesCtacte& row : sql.select<ClientesCtacte>(open && of_open_voucher, ClientesCtacte::por_clifec)) {
    debts.push_back({row});
  }
  // Being stable, the sort keeps the order read among debts due the same day.
  std::ranges::stable_sort(debts, {}, &Debt::fecha_vence_d);
  return debts;
}

}  // namespace zelvor::suite
