#pragma once

#include <optional>
#include <string>

#include "sales/voucher_rules/new_lines.h"

// Lines that correct a voucher's total. Each is carried by a product that a parameter names, and there is no line
// while that is blank.
namespace zelvor::sales {

// Recalcular_Precios: the bonus or surcharge that brings the lines to the prices of the customer's list. Nothing
// once they are there, by an earlier line of this kind or by themselves.
std::optional<VoucherLine> price_difference_line(suite::Context& context, const Voucher& voucher, int customer_list);

// For the surcharge of a means of payment, which includes its VAT.
std::optional<VoucherLine> surcharge_line(suite::Context& context, const Voucher& voucher, const Decimal& amount);

// The token charge for an exchange of goods that comes to nothing.
std::optional<VoucherLine> exchange_line(suite::Context& context, const Voucher& voucher);

// The header's bonus as a line. Not where the amounts are typed, since the totals would not count it.
std::optional<VoucherLine> discount_line(suite::Context& context, const Voucher& voucher);

// The discount coupons among a voucher's payment values. Amounts are in its currency and include VAT.
struct CouponCount {
  suite::PaymentValues counted;
  Decimal total;
  // Of those that are for an amount, as opposed to a product.
  Decimal for_amount;
  bool last_is_for_amount = false;
  // A coupon is for a product that the voucher lacks. Those after it were not looked at.
  bool wrong_product = false;
};

// After a save that was refused, its coupons become payment values again in place of their line, to be counted with
// any that were entered since. If the clerk has deleted that line they are just dropped. False when there are none.
bool take_back_coupons(suite::Context& context, Voucher& voucher);
// A coupon that was entered twice counts once.
CouponCount count_coupons(db::Sql& sql, const Voucher& voucher);
// Coupons for an amount may pay a tenth of the total.
bool exceeds_coupon_limit(const CouponCount& coupons, const Cbtes& cbt);
// Generar_Bonif_Cupon and Generar_Bonif_Cupon_Factura. It lowers the VAT rate's base that has the largest line, so
// there is none without a line that charges something.
std::optional<VoucherLine> coupon_line(suite::Context& context, const Voucher& voucher, const CouponCount& coupons);

}  // namespace zelvor::sales
