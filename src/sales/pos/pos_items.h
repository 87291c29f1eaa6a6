#pragma once

#include "sales/pos/pos_state.h"
#include "sales/voucher_forms/item_entry.h"
#include "sales/voucher_forms/item_grid.h"
#include "tables/prod_listas_precios.h"

namespace zelvor::sales {

// The sale's tab "Detalle": its price list, the grid of its lines with the item form, and the advanced options of
// imports, lots and quick quantities.
class PosItems {
 public:
  explicit PosItems(PosState& state) : state_(state) {}

  ui::Control tab();
  // Adds, changes and imports the lines; the quick sale adds its own through it.
  ItemEntry& entry() { return entry_; }

  // "Ver Opciones Avanzadas", remembered between sales.
  bool avanzado = false;

 private:
  void take_quick_quantity();
  void remove_line();
  void import_voucher();
  // "Vista Previa": the lines grouped as they will print; the save may ask that it was seen.
  void preview();
  // "Generer Item": the line that brings the sale to the prices of the customer's list.
  void recalcular_precios();

  PosState& state_;
  Context& context_ = state_.context;
  Voucher& voucher_ = state_.voucher;
  Cbtes& cbt_ = state_.cbt;
  ItemGrid grid_{context_, voucher_, state_.amounts, state_.options};
  ItemEntry entry_{context_, voucher_, state_.customer, state_.options, state_.amounts, grid_, {.show = [this] {
                     state_.window.display();
                   }}};
  ProdListasPrecios prolp_;
  Fixed<11, 2> cantidad_;
};

}  // namespace zelvor::sales
