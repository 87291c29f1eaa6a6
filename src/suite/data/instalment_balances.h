#pragma once

#include <optional>

#include "runtime/decimal.h"
#include "tables/cbtes.h"
#include "tables/cbtes_aplica.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::db {
class Sql;
}

// What is applied to an account instalment lowers its open balance and its voucher's; undoing the application gives
// it back. Receipts, voids and the applications between vouchers all change balances through these.
namespace zelvor::suite {

// An instalment and its voucher as they stand under their locks, which hold until the transaction ends. Every
// application locks the voucher first, then the instalment.
struct LockedInstalment {
  std::optional<Cbtes> voucher;
  std::optional<ClientesCtacte> instalment;
};
LockedInstalment lock_instalment(db::Sql& sql, int id_trans, int nro_cuota);

// Fulfilled when nothing is left open, partly paid otherwise.
int state_of_balance(const Decimal& saldo);

// Applies that amount, which the instalment's open balance covers, to both. Answers what is left of the instalment.
Money apply_to_instalment(db::Sql& sql, const LockedInstalment& locked, const Decimal& amount);

// How lowering an instalment changes its voucher's state: applications between vouchers leave a voucher that is still
// open as it was, the application windows make it partly paid.
enum class OpenVoucherState { kept, partly_paid };

// Moves the instalment's open balance, and its voucher's, toward zero by that amount. What is applied is never below 0
// nor above what is open: when another workstation has collected, applied or voided the instalment meanwhile, this
// throws Error, having changed nothing. Answers what is left of the instalment, with its sign.
Money lower_instalment(db::Sql& sql, const LockedInstalment& locked, const Decimal& amount, OpenVoucherState state);

// The row that keeps what is left unapplied of a credit instalment: none when nothing is left.
void keep_unapplied_rest(db::Sql& sql, int id_trans, int nro_cuota, const Decimal& rest);

// Removes the link of an application between two instalments and gives its amount back to both, no more than each
// had settled. Voided and unapproved rows keep their state; the others are pending again when wholly open. Nothing
// happens to a row that is gone. Answers false, changing nothing, when the link was removed already: of two
// workstations that undo it at once, only one gives the amount back.
bool unapply(db::Sql& sql, const CbtesAplica& link);

}  // namespace zelvor::suite
