#pragma once

#include <string>
#include <string_view>

#include "suite/data/item_amounts.h"
#include "suite/framework/window_manager.h"
#include "suite/lookups/products.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/productos.h"

namespace zelvor::suite {

// What the forms of a voucher's line share: finding the product by its code, a barcode or part of its description,
// F4 for the pick list, and Enter from the code to the quantity and from the quantity to the save. The usual line
// takes four strokes: code, Enter, quantity, Enter.
class ProductLineForm : public WindowManager {
 protected:
  static constexpr std::string_view code_entry = "?CBTI:ID_PRODUCTO";
  static constexpr std::string_view quantity_entry = "?CBTI:CANTIDAD";
  static constexpr std::string_view packages_entry = "?CBTI:BULTOS";

  ProductLineForm(Context& ctx, std::string procedure, std::string title, const Cbtes& cbt, const CbtesItems& line)
      : WindowManager(ctx, std::move(procedure), std::move(title)), cbt_(cbt), line_(line) {}

  bool is_new() const { return request == InsertRecord; }

  // The code's entry, its button for the pick list, and what stands beside them.
  ui::Control code_field(ui::Control beside = ui::layout::Stretch{});
  // Refuses, with the reason, a quantity that the line cannot take when the line is accepted: zero, or one of the
  // other sign than `quantity_sign` where that is not zero.
  ui::Control quantity_field(ui::Control entry);

  bool init() override;

  // A new line is one unit for the voucher's customer, of the voucher's date; a line being changed shows its product.
  void start_line();

  // The product chosen: the line takes it, and its price. The code is the product's until another is taken.
  virtual void take_product(Productos product) = 0;

  // The line takes the product, its price in the voucher's lists and its VAT rate. False when the line has it already;
  // an inactive product is refused.
  bool price_product(const Productos& product);

  bool lacks_packages() const { return is_priced_by_packages(product_) && line_.bultos.is_zero(); }
  // The pick list offers each product at the price that the line takes.
  VoucherPrices voucher_prices() const;
  bool refuse(std::string_view field, std::string_view text);

  const Cbtes& cbt_;
  CbtesItems line_;
  Productos product_;
  // Long enough for any barcode.
  Text<50> code_;
  // A voucher's line may give goods back, as an exchange on an invoice does, and so takes either sign.
  Decimal quantity_sign = 0;

 private:
  void take_code();
  void leave_code() { code_.empty() ? pick_and_go_on() : window.select(quantity_entry); }
  void leave_quantity() { lacks_packages() ? window.select(packages_entry) : accept(); }
  void pick_and_go_on();
  bool pick_product();
  void check_quantity();
};

}  // namespace zelvor::suite
