#pragma once

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/framework/grid.h"

namespace zelvor::sales {

// The accounting entry of a voucher: its lines, typed or generated, their prorating and their totals.
class EntryGrid {
 public:
  EntryGrid(Context& context, Voucher& voucher);

  // `generate` replaces the entry by the automatic one.
  ui::Layout layout(ui::Handler generate);

 private:
  std::vector<ui::ListColumn<EntryLine>> columns();
  bool accept_alias(EntryLine& line);
  bool pick_account(EntryLine& line);
  void prorate();

  Context& context_;
  Voucher& voucher_;
  Grid<EntryLine> grid_;
};

}  // namespace zelvor::sales
