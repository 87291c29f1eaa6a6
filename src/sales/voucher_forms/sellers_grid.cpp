/*
 * Binds the voucher's sellers to an editable list with insert, change and delete buttons, where a
 * seller is entered by code or picked from a look-up.
 */
#include "sales/voucher_forms/sellers_grid.h"

#include "suite/lookups/people.h"
#include "tables/vendedores.h"

namespace zelvor::sales {

// context_ must be declared before grid_, since columns() already uses it while grid_ is being
// built.
SellersGrid::SellersGrid(Context& context, Voucher& voucher)
    : context_(context), grid_(context, voucher.sellers, columns()) {
  grid_.before_deleting = [&context](const Seller&) { context.trace("GrillaBaja: INV16"); };
  // The code alone decides: a row with a description but no code still counts as empty.
  grid_.is_empty_row = [](const Seller& row) { return row.id_vendedor.empty(); };
}

std::vector<ui::ListColumn<Seller>> SellersGrid::columns() {
  // The code is sought just as typed, with no change of case. A seller found writes both the code
  // and the description, so the two agree; the description is not marked editable.
  return {
      looked_up(
          ui::ListColumn<Seller>{"Código", &Seller::id_vendedor, "s10", 14}, context_, &Vendedores::id_vendedor,
          [](const Seller& row) { return row.id_vendedor; }, vendedores_elegir,
          [](Seller& row, const Vendedores& seller) {
            row.id_vendedor = seller.id_vendedor;
            row.descripcion = seller.descripcion;
          }),
      {"Vendedor", &Seller::descripcion, "s100", 50},
  };
}

ui::Layout SellersGrid::layout() {
  return Column{
      grid_.control("?CHILDLIST:2"),
      Row{grid_.insert_button("?INSERTCHILDBUTTON:2"), grid_.change_button("?CHANGECHILDBUTTON:2"),
          grid_.delete_button("?DELETECHILDBUTTON:2"), Stretch{}},
  };
}

}  // namespace zelvor::sales
