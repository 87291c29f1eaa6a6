/*
 * Holds the locked database copy of a voucher and merges into a changed one what others have done
 * to it meanwhile. The constructor locks header, lines and instalments and then sums what live
 * vouchers drew through links. The keep methods only read that snapshot and write to the voucher
 * they are given. They work out quantities and payments as differences between an amount and its
 * open balance.
 */
#include "sales/voucher_rules/stored_voucher.h"

#include <algorithm>

#include "runtime/concat.h"
#include "sales/voucher_rules/instalments.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "suite/data/voiding.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes_aplica.h"

namespace zelvor::sales {
namespace {

// Signed like the instalment: 100 with 30 open gives 70, and -100 with -30 open gives -70.
Decimal paid(const Instalment& instalment) { return instalment.importe - instalment.saldo; }

// By their number within the voucher.
template <db::Record R>
std::map<int, R> lock_rows(db::Sql& sql, int id_trans, int R::*number) {
  std::map<int, R> rows;
  // Should two rows share a number, emplace keeps the first.
  for (R& row : sql.lock_where<R>(col(&R::id_trans) == id_trans)) rows.emplace(row.*number, std::move(row));
  return rows;
}

}  // namespace

std::map<int, Decimal> drawn_by_line(db::Sql& sql, int id_trans) {
  std::map<int, Decimal> drawn;
  for (const CbtesAplica& link :
       sql.select<CbtesAplica>(col(&CbtesAplica::id_trans) == id_trans && col(&CbtesAplica::cantidad) != 0)) {
    const std::optional<Cbtes> destination = sql.find<Cbtes>(link.id_trans_d);
    // A link whose destination is gone or void counts for nothing, so voiding a delivery frees the
    // quantity it drew.
    if (destination && !suite::is_void(*destination)) drawn[link.item] += link.cantidad;
  }
  return drawn;
}

// Members initialise in the order the class declares them, so the header is locked first and the
// links are read last, once the lines are locked. Keep that order when adding a member.
StoredVoucher::StoredVoucher(db::Sql& sql, int id_trans)
    : cbt_(lock_header(sql, id_trans)),
      lines_(lock_rows(sql, id_trans, &CbtesItems::item)),
      instalments_(lock_rows(sql, id_trans, &Instalment::nro_cuota)),
      drawn_(drawn_by_line(sql, id_trans)) {}

void StoredVoucher::keep_standing(Voucher& voucher) const {
  Cbtes& cbt = voucher.cbt;
  cbt.id_asiento = cbt_.id_asiento;
  cbt.flag_anulado = cbt_.flag_anulado;
  cbt.nroimpresion = cbt_.nroimpresion;
  const bool same_type = cbt.id_tipo_cbte == cbt_.id_tipo_cbte;
  // A void voucher stays in its void state even when its type changes; any other state is kept
  // only within the same type.
  if (same_type || suite::in_void_state(cbt_.id_estado_cbte))
    take(transitions::keeps_stored_state, cbt, Target{cbt_.id_estado_cbte, suite::chosen::kept});
  if (!same_type) return;

  // Only a zero number is filled in. A number that the form changed stays, to be checked later.
  if (cbt.comprobante_nro == 0) cbt.comprobante_nro = cbt_.comprobante_nro;
  // The authorisation and its expiry are copied together, so one never comes from the form and the
  // other from the database.
  if (cbt.nro_auto_trib.empty() && !cbt_.nro_auto_trib.empty()) {
    cbt.nro_auto_trib = cbt_.nro_auto_trib;
    cbt.cai_vence = cbt_.cai_vence;
  }
}

void StoredVoucher::keep_consumed(Voucher& voucher) const {
  // A line split in several leaves its past to the first.
  std::map<int, CbtesItems> unclaimed = lines_;
  for (VoucherLine& line : voucher.lines) {
    // extract removes the stored line, so a second line with the same stored_item finds nothing
    // and keeps its own balance.
    const auto claimed = unclaimed.extract(line.stored_item);
    if (!claimed) continue;
    const CbtesItems& stored = claimed.mapped();
    if (stored.flag_qa == "R") line.flag_qa = stored.flag_qa;

    // A line once lowered below what was drawn on it shows nothing open, and no longer what was drawn.
    const auto drawn = drawn_.find(line.stored_item);
    // The larger of the two readings wins. With 10 stored, 4 open and 8 drawn through links,
    // consumed is 8, not 6; a changed quantity of 12 then leaves 4 open.
    const Decimal consumed =
        max(stored.cantidad - stored.cantidad_saldo, drawn == drawn_.end() ? Decimal{} : drawn->second);
    if (consumed.is_zero()) continue;
    // Lowering the line below what was consumed, say to 5 with 8 consumed, leaves 0 and fulfils
    // the line.
    line.cantidad_saldo = max(line.cantidad - consumed, 0);
    if (line.cantidad_saldo.is_zero()) take(transitions::origin_line_drawn, line, suite::Est_Cbte_Cumplido);
  }
}

void StoredVoucher::keep_collected(Voucher& voucher) const {
  // Runs before any balance is touched, so a refused change leaves the voucher's instalments as
  // they were.
  check_payments_still_fit(voucher);
  Cbtes& cbt = voucher.cbt;
  for (Instalment& instalment : voucher.instalments) {
    const auto stored = instalments_.find(instalment.nro_cuota);
    if (stored != instalments_.end() && !paid(stored->second).is_zero()) {
      // The payment is carried over to the new amount: 100 with 40 open was paid 60, so a change
      // to 80 leaves 20 open.
      instalment.saldo = instalment.importe - paid(stored->second);
      take(transitions::instalment_by_balance, instalment, state_by_balance(instalment.saldo, instalment.importe));
    } else if (stored != instalments_.end()) {
      take(transitions::keeps_stored_state, instalment, Target{stored->second.id_estado_cbte, suite::chosen::kept});
    }
    // Comes last so that void overrides the state just chosen from the balance or the stored row.
    if (suite::is_void(cbt_)) take(transitions::void_voucher, instalment, suite::Est_Cbte_Anulado);
  }

  // Stored at 100 with 70 open, 30 was collected, so a new total of 150 leaves 120 open. A cash
  // sale keeps the balance it already has.
  if (!voucher.is_cash()) cbt.saldo = max(cbt.imp_total - collected(), 0);
  // With nothing collected and the same balance, the header keeps the state chosen by the earlier
  // steps.
  const bool balance_matters = !collected().is_zero() || cbt.saldo != cbt_.saldo;
  if (balance_matters) take(transitions::balance_follows, cbt, state_by_balance(cbt.saldo, cbt.imp_total));
}

bool StoredVoucher::can_wait_for_approval(const Cbtes& changed) const {
  return changed.nro_auto_trib.empty() && collected().is_zero() && !suite::in_void_state(changed.id_estado_cbte);
}

// A cash sale has no balance because it was paid on the spot, not because it was collected.
Decimal StoredVoucher::collected() const {
  return suite::is_cash(cbt_) ? Decimal() : cbt_.imp_total.abs() - cbt_.saldo.abs();
}

void StoredVoucher::check_payments_still_fit(const Voucher& voucher) const {
  for (const auto& [number, stored] : instalments_) {
    const Decimal amount = paid(stored);
    if (amount.is_zero()) continue;
    const auto kept = std::ranges::find(voucher.instalments, number, &Instalment::nro_cuota);
    // Multiplying by the sign lets negative instalments pass the same test: with -70 paid, -80
    // gives 80 and still fits, while -60 gives 60 and does not.
    if (kept != voucher.instalments.end() && kept->importe * amount.sign() >= amount.abs() &&
        kept->id_cliente == stored.id_cliente && kept->id_moneda == stored.id_moneda) {
      continue;
    }
    throw Error(concat("La cuota ", number, " tiene cobros o aplicaciones: no se puede quitar, reducir a menos de lo ",
                       "aplicado ni pasar a otro cliente o moneda.|Anule antes el recibo o la aplicación."),
                "Atención");
  }
}

}  // namespace zelvor::sales
