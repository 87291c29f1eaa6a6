#pragma once

#include "sales/invoice_form/invoice_state.h"
#include "ui/queue_list.h"

namespace zelvor::sales {

// The list of the invoice's lines, with the rules of the cells that are typed into.
class ItemGrid : public ui::QueueList<VoucherLine> {
 public:
  explicit ItemGrid(InvoiceState& state);

  // These act on the selected line.
  void remove();
  void move(int step);
  void assign_lots();
  // Gives it that quantity and selects the next. False when it was the last.
  bool take_quantity(const Decimal& quantity);

 private:
  static std::vector<Column> columns_of(ItemGrid* grid);
  void calcular_item(VoucherLine& line);
  void quantity_edited(VoucherLine& line);
  void price_edited(VoucherLine& line, const Value& previous);
  void final_amount_edited(VoucherLine& line, const Value& previous);
  bool may_charge(const VoucherLine& line);

  InvoiceState& state_;
  bool may_change_prices_ = false;
};

}  // namespace zelvor::sales
