#include "suite/data/instalment_balances.h"

#include "db/sql.h"
#include "runtime/concat.h"
#include "runtime/errors.h"
#include "suite/data/constants.h"

namespace zelvor::suite {
namespace {

// A voided or still unapproved row keeps its state.
int reopened_state(int state, bool wholly_open) {
  if (state != Est_Cbte_Pendiente && state != Est_Cbte_Cumplido && state != Est_Cbte_Parcial) return state;
  return wholly_open ? Est_Cbte_Pendiente : Est_Cbte_Parcial;
}

// Nothing is given back beyond what was settled.
void give_back(db::Sql& sql, int id_trans, int nro_cuota, const Decimal& applied) {
  const auto [voucher, instalment] = lock_instalment(sql, id_trans, nro_cuota);
  if (!instalment) return;

  const Decimal settled = max(instalment->importe.abs() - instalment->saldo.abs(), 0);
  const Decimal amount = min(applied.abs(), settled);
  sql.execute("update clientes_ctacte set saldo = ?, id_estado_cbte = ? where id_trans = ? and nro_cuota = ?",
              instalment->saldo + amount * instalment->importe.sign(),
              reopened_state(instalment->id_estado_cbte, amount == settled), id_trans, nro_cuota);
  if (!voucher) return;

  const Decimal balance = voucher->saldo.sign() < 0 ? voucher->saldo - amount : voucher->saldo + amount;
  sql.execute("update cbtes set saldo = ?, id_estado_cbte = ? where id_trans = ?", balance,
              reopened_state(voucher->id_estado_cbte, balance.abs() >= voucher->imp_total.abs()), id_trans);
}

}  // namespace

LockedInstalment lock_instalment(db::Sql& sql, int id_trans, int nro_cuota) {
  LockedInstalment locked;
  locked.voucher = sql.lock<Cbtes>(id_trans);
  locked.instalment = sql.lock<ClientesCtacte>(id_trans, nro_cuota);
  return locked;
}

int state_of_balance(const Decimal& saldo) { return saldo.is_zero() ? Est_Cbte_Cumplido : Est_Cbte_Parcial; }

Money apply_to_instalment(db::Sql& sql, const LockedInstalment& locked, const Decimal& amount) {
  const ClientesCtacte& instalment = locked.instalment.value();
  const Cbtes& voucher = locked.voucher.value();
  const Money left = instalment.saldo - amount;
  sql.execute("update clientes_ctacte set saldo = ?, id_estado_cbte = ? where id_trans = ? and nro_cuota = ?", left,
              state_of_balance(left), instalment.id_trans, instalment.nro_cuota);
  const Money balance = max(voucher.saldo.abs() - amount, 0) * voucher.saldo.sign();
  sql.execute("update cbtes set saldo = ?, id_estado_cbte = ? where id_trans = ?", balance, state_of_balance(balance),
              voucher.id_trans);
  return left;
}

Money lower_instalment(db::Sql& sql, const LockedInstalment& locked, const Decimal& amount, OpenVoucherState state) {
  const auto& [voucher, instalment] = locked;
  if (!voucher || !instalment) throw Error("La cuota que se aplica ya no existe: otro puesto la anuló o la borró.");
  const bool open = instalment->id_estado_cbte == Est_Cbte_Pendiente || instalment->id_estado_cbte == Est_Cbte_Parcial;
  if (amount < 0 || amount > instalment->saldo.abs() || (!open && !amount.is_zero())) {
    throw Error(concat("La cuota ", instalment->nro_cuota, " de ", trim(instalment->descripcion.str()),
                       " tiene un saldo de ", instalment->saldo.abs(), " y no admite aplicarle ", amount,
                       ".|Otro puesto pudo haberla cobrado o aplicado."),
                "Atención");
  }
  const Money left = (instalment->saldo.abs() - amount) * instalment->saldo.sign();
  sql.execute("update clientes_ctacte set saldo = ?, id_estado_cbte = ? where id_trans = ? and nro_cuota = ?", left,
              state_of_balance(left), instalment->id_trans, instalment->nro_cuota);
  const Money balance = max(voucher->saldo.abs() - amount, 0) * voucher->saldo.sign();
  const int voucher_state =
      balance.is_zero() || state == OpenVoucherState::partly_paid ? state_of_balance(balance) : voucher->id_estado_cbte;
  sql.execute("update cbtes set saldo = ?, id_estado_cbte = ? where id_trans = ?", balance, voucher_state,
              voucher->id_trans);
  return left;
}

void keep_unapplied_rest(db::Sql& sql, int id_trans, int nro_cuota, const Decimal& rest) {
  sql.execute("delete from cbtes_aplica where id_trans = 0 and item = 0 and id_trans_d = ? and item_d = ?", id_trans,
              nro_cuota);
  if (rest.is_zero()) return;
  sql.insert(CbtesAplica{.id_trans = 0, .item = 0, .id_trans_d = id_trans, .item_d = nro_cuota, .importe = rest.abs()});
}

bool unapply(db::Sql& sql, const CbtesAplica& link) {
  const bool removed =
      sql.execute("delete from cbtes_aplica where id_trans = ? and item = ? and id_trans_d = ? and item_d = ?",
                  link.id_trans, link.item, link.id_trans_d, link.item_d) > 0;
  if (!removed) return false;
  give_back(sql, link.id_trans, link.item, link.importe);
  give_back(sql, link.id_trans_d, link.item_d, link.importe);
  return true;
}

}  // namespace zelvor::suite
