#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/decimal.h"
#include "suite/data/constants.h"
#include "suite/data/transitions.h"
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

// How lowering an instalment changes its voucher's state: applications between vouchers leave a voucher that is still
// open as it was, the application windows make it partly paid.
enum class OpenVoucherState { kept, partly_paid };

// What lowering writes of the states beyond the usual: an instalment paid whole is fulfilled, and so is its voucher
// once nothing is left of it and none of its instalments awaits its exchange difference.
struct Closing {
  // An instalment paid whole at a rate other than its voucher's still owes its exchange difference, and stays partly
  // paid.
  bool leaves_difference = false;
  // The exchange-difference receipt leaves its vouchers in the state they had, fulfilled or not, for the currency
  // application to settle what their rate left.
  bool keeps_voucher_state = false;
};

// The headers of the vouchers whose instalments one save lowers, kept as the lowerings leave them and written once each
// by `write`, rather than once an instalment: a receipt of 50 instalments of one invoice writes its header once.
class VoucherHeaders {
 public:
  // Writes each header, and fulfils the vouchers that the lowerings paid off, unless one of their instalments still
  // awaits its exchange difference. Each is written once, however often it was lowered.
  void write(db::Sql& sql);

 private:
  friend Money lower_instalment(db::Sql& sql, const LockedInstalment& locked, const Decimal& amount,
                                OpenVoucherState state, Closing closing, VoucherHeaders* headers);
  struct Header {
    Money saldo;
    int id_estado_cbte = Est_Cbte_Nuevo;
    bool paid_off = false;
  };
  // In the order of their first lowering, which is that of their locks.
  std::vector<std::pair<int, Header>> headers_;
  Header& of(const Cbtes& voucher);
};

// Moves the instalment's open balance, and its voucher's, toward zero by that amount. What is applied is never below 0
// nor above what is open: when another workstation has collected, applied or voided the instalment meanwhile, this
// throws Error, having changed nothing. An amount of 0 changes nothing. Answers what is left of the instalment, with
// its sign. The balances are those under the locks: of several instalments of one voucher, each is locked once the one
// before it has been lowered. Given headers, the voucher's balance goes by what they hold of it, and its header is
// left to them to write.
Money lower_instalment(db::Sql& sql, const LockedInstalment& locked, const Decimal& amount, OpenVoucherState state,
                       Closing closing = {}, VoucherHeaders* headers = nullptr);

// What the collections of an instalment at rates other than its voucher's left of its national value, which is still
// to be booked as an exchange difference: for each receipt that collected it, in whatever currency, what it collected
// at the receipt's rate less the same at the voucher's, each rounded as the vouchers booked them. Positive when the
// receipts took more national money than the voucher booked.
struct RatedInstalment {
  int id_trans = 0;
  int nro_cuota = 0;
  Decimal voucher_rate;
};
// Of many instalments at once, by transaction and instalment; one that no receipt collected is not there.
std::map<std::pair<int, int>, Money> differences_left(db::Sql& sql, const std::vector<RatedInstalment>& instalments);

// The voucher, once it owes nothing, fulfilled: `fulfil_if_settled` of suite/data/transitions.h.

// The exchange difference of an instalment that nothing is left open of is booked: the instalment is fulfilled, and so
// is its voucher when nothing else of it is open. Throws Error, having changed nothing, when the instalment no longer
// awaits it: another workstation settled it or gave its collection back.
void settle_difference(db::Sql& sql, int id_trans, int nro_cuota);

// The row that keeps what is left unapplied of a credit instalment: none when nothing is left.
void keep_unapplied_rest(db::Sql& sql, int id_trans, int nro_cuota, const Decimal& rest);

// Removes the link of an application between two instalments and gives its amount back to both, no more than each
// had settled. Voided and unapproved rows keep their state; the others are pending again when wholly open. Nothing
// happens to a row that is gone. Answers false, changing nothing, when the link was removed already: of two
// workstations that undo it at once, only one gives the amount back.
bool unapply(db::Sql& sql, const CbtesAplica& link);

}  // namespace zelvor::suite
