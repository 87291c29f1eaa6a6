#pragma once

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/voucher.h"
#include "suite/framework/grid.h"

namespace zelvor::sales {

// How a form words the group of perceptions on its amounts tab.
struct PerceptionWords {
  std::string title = "Percepciones y Retenciones";
  std::string total = "Total Percepciones + Retenciones:";
  std::string keep_as_typed = "No Recalcular Percepciones en  forma Automática";
  // The group's control name; none where the form names none.
  std::string name;
};

// The perceptions and withholdings of a voucher, for the user to correct by hand.
class PerceptionsGrid {
 public:
  // `on_edited` runs the voucher's totals. The order heads the kind of tax in full.
  PerceptionsGrid(Context& context, Voucher& voucher, ui::Handler on_edited, std::string kind_heading = "Tipo");

  ui::Control list() { return grid_.control("?CHILDLIST:4"); }
  // A row, to which the form may add its own.
  ui::Control buttons();
  // The amounts tab's group: the list, its buttons, "Cálculo Automático de Percepciones", which runs `calculate`, the
  // voucher's total of them and the check that keeps them as typed.
  ui::Control group(const PerceptionWords& words, ui::Handler calculate, bool& keep_as_typed);

 private:
  std::vector<ui::ListColumn<Perception>> columns(std::string kind_heading);

  Context& context_;
  Cbtes& cbt_;
  Grid<Perception> grid_;
};

}  // namespace zelvor::sales
