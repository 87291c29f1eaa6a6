#pragma once

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/framework/grid.h"

namespace zelvor::sales {

// The sellers who are credited with a voucher.
class SellersGrid {
 public:
  SellersGrid(Context& context, Voucher& voucher);

  ui::Layout layout();

 private:
  std::vector<ui::ListColumn<Seller>> columns();

  Context& context_;
  Grid<Seller> grid_;
};

}  // namespace zelvor::sales
