#pragma once

#include "sales/voucher_rules/voucher.h"
#include "tables/clientes.h"

// The steps that store how a voucher is paid, inside the save's transaction.
namespace zelvor::sales {

// A cash sale has exactly one cash movement, for its total, and any other voucher has none. A movement that exists
// keeps its state.
struct CashMovementOptions {
  // The voucher's id has just been taken: there is no movement to look for.
  bool first_save = false;
  // The voucher's customer as the form holds it, whose concept the movement takes; read when not given.
  const Clientes* customer = nullptr;
};
void save_cash_movement(suite::Context& context, const Voucher& voucher, const CashMovementOptions& options);

// Writes a state in the voucher's cash movement and its concept line, if it has them.
void set_cash_movement_state(db::Sql& sql, int id_trans, suite::CashMovementState state);

// The same: a first save has no stored values to keep or drop.
void save_payment_values(db::Sql& sql, Voucher& voucher, bool first_save);

// Marks the vouchers of voucher.coupons as redeemed, and empties that list. A code that no coupon has is passed over;
// a coupon that is redeemed already throws Error.
void redeem_coupons(db::Sql& sql, Voucher& voucher);

}  // namespace zelvor::sales
