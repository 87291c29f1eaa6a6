#pragma once

#include <optional>

#include "sales/pos/pos_header.h"
#include "sales/pos/pos_state.h"
#include "sales/pos/quick_sale.h"
#include "sales/voucher_forms/customer_fields.h"
#include "sales/voucher_forms/voucher_type.h"

namespace zelvor::sales {

// How a counter sale opens: a stored one as it was saved, a new one on an open cash period of a register, the default
// customer and type, and the types of the branch whose fiscal controller this computer runs.
class PosOpening {
 public:
  PosOpening(PosState& state, VoucherType& type, CustomerFields& customer_fields, QuickSale& quick, PosHeader& header)
      : state_(state), type_(type), customer_fields_(customer_fields), quick_(quick), header_(header) {}

  // Both answer false to keep the form from opening.

  // Before the window is built: loads the sale of the CBTES buffer, or begins a new one.
  bool prime();
  // Once the controls exist.
  bool start();

  // The types that the sale may take; nothing when the customer's VAT category cannot be read.
  std::optional<Condition> fitting_types();

 private:
  bool prime_new();
  bool open_new();
  bool open_stored();
  bool take_cash_period();
  void take_sector_of(int period);
  void take_sector_list();
  bool take_default_customer();
  bool take_default_type();
  Condition types_of_this_computer();

  PosState& state_;
  Context& context_ = state_.context;
  Voucher& voucher_ = state_.voucher;
  Cbtes& cbt_ = state_.cbt;
  VoucherType& type_;
  CustomerFields& customer_fields_;
  QuickSale& quick_;
  PosHeader& header_;
  // While a new sale takes its first type with "Pos_Zlv_Rap_Fac" set: only invoices fit.
  bool only_invoices_ = false;
};

}  // namespace zelvor::sales
