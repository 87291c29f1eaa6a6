#pragma once

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/instalments.h"
#include "suite/framework/grid.h"

namespace zelvor::sales {

// The instalments in which a voucher is owed, and the plan that they are calculated from.
class InstalmentsGrid {
 public:
  InstalmentsGrid(ProcedureWindow& form, Voucher& voucher, InstalmentPlan& plan);

  ui::Layout layout();
  // Replaces the instalments by those of the plan. A plan that starts before the voucher must be confirmed; if it
  // is not, it gets the voucher's date and nothing is calculated.
  void calcular_cuotas();

  // The point of sale's: a plan that starts before the voucher is refused, not confirmed.
  bool refuses_early_start = false;

 private:
  ProcedureWindow& form_;
  Voucher& voucher_;
  InstalmentPlan& plan_;
  Grid<Instalment> grid_;
};

}  // namespace zelvor::sales
