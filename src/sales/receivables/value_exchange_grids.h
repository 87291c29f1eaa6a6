#pragma once

#include "sales/frame/procedure_window.h"
#include "sales/receivables/value_exchange.h"
#include "suite/framework/grid.h"

namespace zelvor::sales {

// The concepts that a receipt without a customer is for: a concept of the register and its amount, as typed.
class ConceptsGrid {
 public:
  ConceptsGrid(Context& context, ValueExchange& receipt);

  ui::Control control(std::string name) { return grid_.control(std::move(name)); }
  Button insert_button(std::string name, std::string label) {
    return grid_.insert_button(std::move(name), std::move(label));
  }
  Button delete_button(std::string name, std::string label) {
    return grid_.delete_button(std::move(name), std::move(label));
  }

 private:
  std::vector<ui::ListColumn<ConceptLine>> columns();
  bool accept_concept(ConceptLine& line);
  bool pick_concept(ConceptLine& line);
  bool accept_amount(const ConceptLine& line);

  Context& context_;
  Grid<ConceptLine> grid_;
};

// The receipt's entry, generated or typed: accounts of the chart with a debit or a credit.
class ReceiptEntryGrid {
 public:
  ReceiptEntryGrid(Context& context, ValueExchange& receipt);

  ui::Layout layout();
  // For a stored receipt, whose entry alone can be corrected.
  void allow_editing() { grid_.read_only = false; }

 private:
  std::vector<ui::ListColumn<EntryLine>> columns();
  Context& context_;
  ValueExchange& receipt_;
  Grid<EntryLine> grid_;
};

}  // namespace zelvor::sales
