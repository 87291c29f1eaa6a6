#pragma once

#include <string>
#include <utility>

#include "sales/frame/procedure_window.h"
#include "sales/orders/order_options.h"
#include "sales/voucher_forms/described_lookup.h"
#include "sales/voucher_forms/discount_entries.h"
#include "sales/voucher_forms/voucher_amounts.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/data/extra_fields.h"

namespace zelvor::sales {

// What the parts of the order's form share: how the form was opened, the order being edited with the shared parts
// that work on it, and what the order keeps of its own while it is edited.
class OrderState {
 public:
  // The calling event is this form's alone: whatever the order calls starts without one.
  explicit OrderState(ProcedureWindow& form);

  // "Calcular Importes" off leaves the totals to its button and to "Aceptar".
  void follow_amounts();
  // The totals and the perceptions worked out now.
  void recompute();

  // A code with its pick list, and the description of its record, as the order's fields show them.
  template <db::Record R>
  ui::Control described(ui::Control entry, std::string button, R& record, bool (*pick)(Context&, R&),
                        std::string description, auto& shown) {
    return described_lookup(form, {10, 24}, std::move(entry), std::move(button), record, pick, std::move(description),
                            shown);
  }

  ProcedureWindow& form;
  Context& context;
  ui::Window& window;
  OrderOptions options;

  Voucher voucher;
  Cbtes& cbt = voucher.cbt;
  // The header as it was loaded; clear for a new order.
  Cbtes stored;
  VoucherAmounts amounts{context, voucher, AmountRules::of_order()};
  VoucherCustomer customer{context, voucher, form.request, options, amounts};
  DiscountEntries discounts{context, window, voucher, stored, amounts};
  ExtraFields extra_fields;

  bool imprimir = false;
  // The customer whose statistics were shown: those of a stored order's or a caller's customer are not.
  int shown_customer = 0;
};

}  // namespace zelvor::sales
