#pragma once

#include <string>
#include <utility>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/framework/grid.h"

namespace zelvor::sales {

// The account that a line's alias names, set on the line; answers whether there was one.
bool take_account_of_alias(Context& context, EntryLine& line);
// The chart of accounts, on the line's account; answers whether the user chose one, which the line then takes.
bool pick_entry_account(Context& context, EntryLine& line);

// The accounting entry of a voucher: its lines, typed or generated, their prorating and their totals.
class EntryGrid {
 public:
  EntryGrid(Context& context, Voucher& voucher);

  // What a window may change of the grid's buttons.
  struct Look {
    std::string generate_label = "Generación A&utomática";
    bool prorates = true;
  };

  // `generate` replaces the entry by the automatic one.
  ui::Layout layout(ui::Handler generate, const Look& look);
  ui::Layout layout(ui::Handler generate) { return layout(std::move(generate), Look{}); }

 private:
  std::vector<ui::ListColumn<EntryLine>> columns();
  bool accept_alias(EntryLine& line);
  void prorate();

  Context& context_;
  Voucher& voucher_;
  Grid<EntryLine> grid_;
};

}  // namespace zelvor::sales
