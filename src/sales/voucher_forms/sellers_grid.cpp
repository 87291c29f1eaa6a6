#include "sales/voucher_forms/sellers_grid.h"

#include "suite/lookups/people.h"
#include "tables/vendedores.h"

namespace zelvor::sales {

SellersGrid::SellersGrid(Context& context, Voucher& voucher)
    : context_(context), grid_(context, voucher.sellers, columns()) {
  grid_.before_deleting = [&context](const Seller&) { context.trace("GrillaBaja: INV16"); };
  grid_.is_empty_row = [](const Seller& row) { return row.id_vendedor.empty(); };
}

std::vector<ui::ListColumn<Seller>> SellersGrid::columns() {
  return {
      ui::ListColumn<Seller>{"Código", &Seller::id_vendedor, "s10", 14}
          .editable([this](Seller& row) { return accept_seller(row); })
          .with_button([this](Seller& row) { return pick_seller(row); }),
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

bool SellersGrid::accept_seller(Seller& row) {
  const auto seller = context_.sql.find<Vendedores>(row.id_vendedor);
  if (!seller && !row.id_vendedor.empty()) return pick_seller(row);
  row.descripcion = seller.value_or(Vendedores{}).descripcion;
  return true;
}

bool SellersGrid::pick_seller(Seller& row) {
  Vendedores seller{.id_vendedor = row.id_vendedor};
  if (!vendedores_elegir(context_, seller)) return false;
  row.id_vendedor = seller.id_vendedor;
  row.descripcion = seller.descripcion;
  return true;
}

}  // namespace zelvor::sales
