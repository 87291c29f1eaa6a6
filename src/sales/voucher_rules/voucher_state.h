#pragma once

#include <string_view>

#include "sales/voucher_rules/voucher.h"

// The changes of state that are stored at once, outside any save. Each is all or nothing, and throws Error with the
// text to show when it fails.
namespace zelvor::sales {

// Parameters "Tasa_Iva_1" to 3.
void take_current_vat_rates(suite::Context& context, Cbtes& cbt);

// Makes it pending, or sends it to its authorisation, and answers its header. Refuses one that no longer waits.
Cbtes approve_invoice(suite::Context& context, int id_trans);
// Voids it. Rejecting needs no right, so it too refuses one that no longer waits.
void reject_invoice(suite::Context& context, int id_trans);
// Opens the invoice form on a voucher just approved. It never leaves this module, so its number is none of the suite's.
inline constexpr suite::CallingEvent e_Fac_Aprobada = static_cast<suite::CallingEvent>(100);

// Whether a voucher that is not void holds quantities that it took from this one's lines.
bool drawn_on_by_live_voucher(db::Sql& sql, int id_trans);

struct VoidRule {
  // When not empty, the void is refused with this text while a live voucher holds what it took of this one's lines.
  // Its lines are locked before that is asked, so that no voucher draws on them until the void is stored.
  std::string_view refusal_when_drawn_on;
};

// The one way to void a voucher: with its instalments, cash movement, values and applications, and giving the
// quantities back to its origin lines. Refuses one that is void already.
void void_voucher(suite::Context& context, int id_trans, VoidRule rule = {});

// These two go by the stored voucher, and then bring the form's copy up to date. They answer false, and do nothing,
// when they do not apply to its state or it is not stored.

// Makes a voided voucher pending again, or fulfilled if it is a cash sale, and takes from its origins once more. Its
// VAT rates become today's. Receipts that were applied to it stay unapplied.
bool unvoid_voucher(suite::Context& context, Voucher& voucher);

// Makes state, balance, instalments and cash movement agree: a fulfilled voucher owes nothing, and any other takes
// the state of its balance. Not for a voided voucher.
bool check_voucher_state(suite::Context& context, Voucher& voucher);

// The laboratory's verdict on all the stored lines: "A" approved or "R" rejected. Answers false for any other.
bool set_quality_state(db::Sql& sql, int id_trans, std::string_view flag_qa);

}  // namespace zelvor::sales
