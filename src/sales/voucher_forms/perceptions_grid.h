#pragma once

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/framework/grid.h"

namespace zelvor::sales {

// The perceptions and withholdings of a voucher, for the user to correct by hand.
class PerceptionsGrid {
 public:
  // `on_edited` runs the voucher's totals. The order heads the kind of tax in full.
  PerceptionsGrid(Context& context, Voucher& voucher, ui::Handler on_edited, std::string kind_heading = "Tipo");

  ui::Control list() { return grid_.control("?CHILDLIST:4"); }
  // A row, to which the form may add its own.
  ui::Control buttons();

 private:
  std::vector<ui::ListColumn<Perception>> columns(std::string kind_heading);

  Context& context_;
  Grid<Perception> grid_;
};

}  // namespace zelvor::sales
