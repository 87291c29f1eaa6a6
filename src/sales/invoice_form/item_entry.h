#pragma once

#include "sales/invoice_form/item_grid.h"
#include "sales/voucher_rules/new_lines.h"
#include "suite/sales_services/item_form.h"

namespace zelvor::sales {

// The lines that the clerk enters: one by one through the item form, or many at once.
class ItemEntry {
 public:
  ItemEntry(InvoiceState& state, ItemGrid& grid) : state_(state), context_(state.context), grid_(grid) {}

  void add();
  // The selected line.
  void change();
  // A line without a quantity for each product that the clerk marks.
  void import_products();
  // The lines of an earlier voucher of the customer and, if the clerk wants them, its terms.
  void import_voucher();

 private:
  bool takes_stock_out() const;
  void add_entered(const EnteredItem& entered);
  Decimal append(VoucherLines lines, bool with_lots);
  void add_components(const VoucherLine& parent, const Decimal& quantity);
  void offer_terms_of(const Cbtes& source);
  void finish_entry();

  InvoiceState& state_;
  Context& context_;
  ItemGrid& grid_;
};

}  // namespace zelvor::sales
