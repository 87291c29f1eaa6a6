/*
 * Lowers and restores the open balances of instalments and of their vouchers, and moves their
 * states along with them. A caller locks an instalment with its voucher, lowers it, and either has
 * the voucher's header written at once or collects several lowerings in VoucherHeaders and writes
 * them at the end. Undoing a link gives its amount back on both sides, and the exchange
 * differences left by receipts are worked out and settled apart. Nothing here begins or commits a
 * transaction, so the caller's must span the locks and the writes.
 */
#include "suite/data/instalment_balances.h"

#include <set>

#include "db/sql.h"
#include "runtime/concat.h"
#include "runtime/errors.h"
#include "suite/data/constants.h"
#include "suite/data/transitions.h"

namespace zelvor::suite {
namespace {

// A voided or still unapproved row keeps its state.
template <class Row>
void reopen(Row& row, bool wholly_open) {
  take(transitions::balance_follows, row, wholly_open ? Est_Cbte_Pendiente : Est_Cbte_Parcial);
}

// Nothing is given back beyond what was settled.
void give_back(db::Sql& sql, int id_trans, int nro_cuota, const Decimal& applied) {
  const auto [voucher, instalment] = lock_instalment(sql, id_trans, nro_cuota);
  if (!instalment) return;

  // What was settled is the amount less what is open. An instalment of 100 with 30 open has 70
  // settled, so giving back 80 restores only 70 and leaves it wholly open.
  const Decimal settled = max(instalment->importe.abs() - instalment->saldo.abs(), 0);
  const Decimal amount = min(applied.abs(), settled);
  ClientesCtacte given_back = *instalment;
  // The sign comes from the instalment's amount because a balance of 0 has none: -100 with nothing
  // open goes to -40 when 40 is given back.
  given_back.saldo = instalment->saldo + amount * instalment->importe.sign();
  reopen(given_back, amount == settled);
  store_balance_and_state(sql, given_back);
  if (!voucher) return;

  Cbtes reopened = *voucher;
  reopened.saldo = voucher->saldo.sign() < 0 ? voucher->saldo - amount : voucher->saldo + amount;
  // The voucher is judged by its own total, so it can stay partly paid while this instalment is
  // wholly open again.
  reopen(reopened, reopened.saldo.abs() >= voucher->imp_total.abs());
  store_balance_and_state(sql, id_trans, reopened.saldo, reopened.id_estado_cbte);
}

}  // namespace

LockedInstalment lock_instalment(db::Sql& sql, int id_trans, int nro_cuota) {
  LockedInstalment locked;
  // One fixed order of locks keeps two transactions on the same instalment from each holding what
  // the other waits for.
  locked.voucher = sql.lock<Cbtes>(id_trans);
  locked.instalment = sql.lock<ClientesCtacte>(id_trans, nro_cuota);
  return locked;
}

int state_of_balance(const Decimal& saldo) { return saldo.is_zero() ? Est_Cbte_Cumplido : Est_Cbte_Parcial; }

// The first call for a voucher copies its balance and state; later ones return that copy and
// ignore the balance passed in. The reference points into a vector, so it holds only until another
// voucher is added.
VoucherHeaders::Header& VoucherHeaders::of(const Cbtes& voucher) {
  for (auto& [id_trans, header] : headers_) {
    if (id_trans == voucher.id_trans) return header;
  }
  return headers_.emplace_back(voucher.id_trans, Header{voucher.saldo, voucher.id_estado_cbte}).second;
}

void VoucherHeaders::write(db::Sql& sql) {
  for (const auto& [id_trans, header] : headers_) {
    store_balance_and_state(sql, id_trans, header.saldo, header.id_estado_cbte);
    // The balance is stored first, and only then is the voucher asked to be fulfilled.
    if (header.paid_off) fulfil_if_settled(sql, id_trans);
  }
  // An emptied list lets the same object serve another round without writing old balances again.
  headers_.clear();
}

Money lower_instalment(db::Sql& sql, const LockedInstalment& locked, const Decimal& amount, OpenVoucherState state,
                       Closing closing, VoucherHeaders* headers) {
  const auto& [voucher, instalment] = locked;
  if (!voucher || !instalment) throw Error("La cuota que se aplica ya no existe: otro puesto la anuló o la borró.");
  const bool open = transitions::lower_open_instalment.may_leave(instalment->id_estado_cbte);
  // Everything is checked before the first write. An instalment in a state that cannot be lowered
  // is still accepted with an amount of 0, which returns just below.
  if (amount < 0 || amount > instalment->saldo.abs() || (!open && !amount.is_zero())) {
    throw Error(concat("La cuota ", instalment->nro_cuota, " de ", trim(instalment->descripcion.str()),
                       " tiene un saldo de ", instalment->saldo.abs(), " y no admite aplicarle ", amount,
                       ".|Otro puesto pudo haberla cobrado o aplicado."),
                "Atención");
  }
  // Nothing applied leaves the instalment and its voucher in the states they had, voided or wholly open.
  if (amount.is_zero()) return instalment->saldo;
  ClientesCtacte lowered = *instalment;
  // Worked on the absolute value and signed again, so credits shrink toward zero too: -100 less 30
  // is -70.
  lowered.saldo = (instalment->saldo.abs() - amount) * instalment->saldo.sign();
  // A balance of 0 would make it fulfilled; one that still owes its exchange difference is held at
  // partly paid, to be settled later.
  take(transitions::lower_open_instalment, lowered,
       closing.leaves_difference ? Est_Cbte_Parcial : state_of_balance(lowered.saldo));
  store_balance_and_state(sql, lowered);
  const Money left = lowered.saldo;
  // The voucher's header as the lowerings before this one left it.
  VoucherHeaders::Header* kept = headers ? &headers->of(*voucher) : nullptr;
  // With headers, each lowering starts from what the last one left: a voucher of 300 lowered twice
  // by 100 goes to 200 and then 100, even if both rows were read at 300.
  const Money saldo = kept ? kept->saldo : voucher->saldo;
  // The voucher's balance stops at 0 and never changes sign, even when the instalment's amount is
  // larger than what the voucher has open.
  const Money balance = max(saldo.abs() - amount, 0) * saldo.sign();
  // A voucher with something left changes state only under partly_paid; one with nothing left
  // changes under either, unless the closing keeps its state.
  const bool changes = !closing.keeps_voucher_state && (balance.is_zero() || state == OpenVoucherState::partly_paid);
  if (kept) {
    kept->saldo = balance;
    if (changes) take(transitions::voucher_drawn_on, *kept, Est_Cbte_Parcial);
    kept->paid_off = kept->paid_off || (changes && balance.is_zero());
    return left;
  }
  Cbtes drawn_on = *voucher;
  // A voucher with nothing left is also made partly paid here; the step to fulfilled is left to
  // fulfil_if_settled.
  if (changes) take(transitions::voucher_drawn_on, drawn_on, Est_Cbte_Parcial);
  store_balance_and_state(sql, voucher->id_trans, balance, drawn_on.id_estado_cbte);
  // Paid off, it is fulfilled unless one of its instalments still awaits its exchange difference.
  if (changes && balance.is_zero()) fulfil_if_settled(sql, voucher->id_trans);
  return left;
}

std::map<std::pair<int, int>, Money> differences_left(db::Sql& sql, const std::vector<RatedInstalment>& instalments) {
  std::map<std::pair<int, int>, Money> left;
  if (instalments.empty()) return left;
  // A receipt's row names the instalment it collected; applications and differences name none. A receipt in the
  // instalment's own currency at the day's rate leaves a difference as much as one in another currency does. A stored
  // rate of 0 counts as 1.
  std::map<std::pair<int, int>, Decimal> booked;
  // A set, so that several instalments of one voucher put its transaction in the query once.
  std::set<int> transactions;
  for (const RatedInstalment& instalment : instalments) {
    booked[{instalment.id_trans, instalment.nro_cuota}] =
        instalment.voucher_rate.is_zero() ? Decimal(1) : instalment.voucher_rate;
    transactions.insert(instalment.id_trans);
  }
  // All of them in one statement.
  const db::Condition collected = col(&CbtesAplica::id_trans).in(Values(transactions.begin(), transactions.end()));
  Values values = collected.values;
  // The state is bound last because its question mark follows the list of transactions.
  values.push_back(Est_Cbte_Anulado);
  const db::Rows collections =
      sql.run(
             concat(
                 "select cbtes_aplica.id_trans, cbtes_aplica.item, cbtes_aplica.importe, r.cotizacion from cbtes_aplica"
                 " join cbtes r on r.id_trans = cbtes_aplica.id_trans_d where ",
                 collected.sql,
                 " and r.id_estado_cbte <> ? and exists (select 1 from clientes_ctacte w where w.id_trans ="
                 " cbtes_aplica.id_trans_d and w.nro_cuota = cbtes_aplica.item_d and w.id_trans_o = "
                 "cbtes_aplica.id_trans"
                 " and w.nro_cuota_o = cbtes_aplica.item)"),
             values)
          .rows;
  for (const db::Row& collection : collections) {
    const std::pair<int, int> instalment{collection[0].integer(), collection[1].integer()};
    const auto rate_booked = booked.find(instalment);
    // The query selects by transaction, so it also brings collections of instalments that were not
    // asked for.
    if (rate_booked == booked.end()) continue;
    const Decimal amount = collection[2].as<Decimal>().abs();
    const Decimal rate = collection[3].as<Decimal>();
    // Each side is rounded to Money before subtracting, and receipts add up: 100 collected at 1.2
    // against a voucher rate of 1.1 adds 120 - 110 = 10.
    left[instalment] += Money(amount * (rate.is_zero() ? Decimal(1) : rate)) - Money(amount * rate_booked->second);
  }
  return left;
}

void settle_difference(db::Sql& sql, int id_trans, int nro_cuota) {
  if (!settle_instalment_difference(sql, id_trans, nro_cuota)) {
    throw Error(concat("La diferencia de cambio de la cuota ", nro_cuota, " del comprobante ", id_trans,
                       " ya no está pendiente.|Otro puesto pudo haberla aplicado."),
                "Atención");
  }
  fulfil_if_settled(sql, id_trans);
}

void keep_unapplied_rest(db::Sql& sql, int id_trans, int nro_cuota, const Decimal& rest) {
  // The row under transaction 0 and item 0 is replaced, not added to, so calling this again with a
  // new rest leaves just that rest.
  sql.execute("delete from cbtes_aplica where id_trans = 0 and item = 0 and id_trans_d = ? and item_d = ?", id_trans,
              nro_cuota);
  if (rest.is_zero()) return;
  sql.insert(CbtesAplica{.id_trans = 0, .item = 0, .id_trans_d = id_trans, .item_d = nro_cuota, .importe = rest.abs()});
}

bool unapply(db::Sql& sql, const CbtesAplica& link) {
  // The count of deleted rows decides who gives the amount back, so the link must go before any
  // balance is touched.
  const bool removed =
      sql.execute("delete from cbtes_aplica where id_trans = ? and item = ? and id_trans_d = ? and item_d = ?",
                  link.id_trans, link.item, link.id_trans_d, link.item_d) > 0;
  if (!removed) return false;
  // Each side is capped by its own settled amount, so the two may get back different sums.
  give_back(sql, link.id_trans, link.item, link.importe);
  give_back(sql, link.id_trans_d, link.item_d, link.importe);
  return true;
}

}  // namespace zelvor::suite
