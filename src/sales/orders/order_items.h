#pragma once

#include <string>
#include <vector>

#include "sales/orders/order_state.h"
#include "sales/voucher_forms/item_entry.h"
#include "sales/voucher_forms/item_grid.h"
#include "suite/sales_services/customer_points.h"
#include "tables/prod_listas_precios.h"

namespace zelvor::sales {

// The order's tab "Detalle": its price list, chosen once, the grid of its lines with the item form, imports from
// products and other orders, and quick quantities.
class OrderItems {
 public:
  explicit OrderItems(OrderState& state) : state_(state) {}

  ui::Control tab();
  // With "Pedir_LP_Ing_Ped", a new order asks for its list before anything else.
  void pick_price_list_once();

 private:
  // The lines' net, without the points products.
  Decimal items_subtotal() const;
  void accept_price_list();
  void add_line();
  void take_product_terms(const VoucherLine& line);
  void remove_line();
  void take_quick_quantity();
  void import_products();
  void import_other_order();
  void refresh_prices();

  OrderState& state_;
  Context& context_ = state_.context;
  Voucher& voucher_ = state_.voucher;
  Cbtes& cbt_ = state_.cbt;
  ItemGrid grid_{context_, voucher_, state_.amounts, state_.options,
                 ItemHeadings{.price = "Precio S/Iva", .origin = "Transac.Origen"}};
  ItemEntry entry_{context_, voucher_, state_.customer, state_.options, state_.amounts, grid_, {.show = [this] {
                     state_.window.display();
                   }}};
  std::vector<std::string> points_products_ = points_products(context_);
  ProdListasPrecios prolp_;
  Decimal cantidad_;
  bool list_locked_ = false;
};

}  // namespace zelvor::sales
