#pragma once

#include <string>
#include <vector>

#include "suite/data/context.h"
#include "ui/list.h"

namespace zelvor::suite {

// Keeps how the user arranged the columns of one list: a format for each of the list's orders, in XLISTAS_FORMATOS.
// It adds its entries to the list's popup menu, and must live as long as that menu can open.
class ListFormats {
 public:
  ListFormats(Context& context, std::string procedure, ui::List& list);
  ListFormats(const ListFormats&) = delete;

  // Saves the format in use and takes that order's. The list's first order is 0.
  void select(int order);
  // Writes only what has changed.
  void save();

 private:
  std::vector<ui::MenuAction> menu();

  Context& context_;
  std::string procedure_;
  ui::List& list_;
  // Of the format in use; blank before the first.
  std::string name_;
  std::vector<ui::ColumnFormat> saved_;
};

}  // namespace zelvor::suite
