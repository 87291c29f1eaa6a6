#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/condition.h"
#include "suite/data/products.h"
#include "tables/eventos_grupos.h"
#include "tables/prod_familias.h"
#include "tables/prod_formulas.h"
#include "tables/prod_listas_precios.h"
#include "tables/productos.h"
#include "tables/tab_colores.h"

// Pick lists of products and price lists; pick_list.h says how they behave.
namespace zelvor::suite {

class Context;

// For a voucher: beside each product, the price that its line would take, net of VAT, in the voucher's currency.
struct VoucherPrices {
  PriceLists lists;
  std::string currency;
};

// Each product shows its stock, and its price when the list is for a voucher.
bool productos_elegir(Context& context, Productos& pro, const std::optional<VoucherPrices>& voucher = std::nullopt);
bool productos_elegirconfiltro(Context& context, Productos& pro, const Condition& filter);
// The codes that the user marks among the active products for sale, ascending. None: cancelled.
std::vector<std::string> productos_vend_elegircontag(Context& context,
                                                     const std::optional<VoucherPrices>& voucher = std::nullopt);
// Among the formulas of that product.
bool prod_formulas_pack_elegir(Context& context, ProdFormulas& pfor, std::string_view id_producto,
                               const Condition& filter = {});
// FORMULAS:ELEGIRCONFILTRO: among all the formulas of that product, whatever their dates.
bool formulas_elegirconfiltro(Context& context, ProdFormulas& pfor, std::string_view id_producto);
bool prod_familias_elegir(Context& context, ProdFamilias& profam);
bool prod_colores_elegir(Context& context, TabColores& tcol);
bool prod_listas_precios_elegir(Context& context, ProdListasPrecios& prolp);
bool eventos_grupos_elegir(Context& context, EventosGrupos& eveg);

}  // namespace zelvor::suite
