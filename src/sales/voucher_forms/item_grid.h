#pragma once

#include <string>

#include "sales/voucher_forms/form_options.h"
#include "sales/voucher_forms/voucher_amounts.h"
#include "suite/data/pending_units.h"
#include "ui/queue_list.h"

namespace zelvor::sales {

// The headings that a form words its own way.
struct ItemHeadings {
  // The line's quality date is a period on an invoice and the quality check's date on a delivery note.
  std::string quality_date = "Período";
  std::string price = "Precio";
  std::string origin = "Transacción Origen";
  // The picture of the quantity: an invoice's has two places, a delivery note's four.
  std::string quantity_picture = "n-16.2";
  // The price, discount, final amount, customs dispatch and origin are typed; a billing order takes them from its
  // orders.
  bool prices_typed = true;
};

// The list of a voucher's lines, with the rules of the cells that are typed into. Every change leaves the amounts
// current.
class ItemGrid : public ui::QueueList<VoucherLine> {
 public:
  ItemGrid(Context& context, Voucher& voucher, VoucherAmounts& amounts, ItemHeadings headings = {});
  ItemGrid(Context& context, Voucher& voucher, VoucherAmounts& amounts, std::string quality_date)
      : ItemGrid(context, voucher, amounts, ItemHeadings{.quality_date = std::move(quality_date)}) {}
  // With the form's own rules for a changed price and for the lines' period.
  ItemGrid(Context& context, Voucher& voucher, VoucherAmounts& amounts, const FormOptions& options,
           ItemHeadings headings = {})
      : ItemGrid(context, voucher, amounts, std::move(headings)) {
    price_change_ = options.price_change;
    line_rules_ = options.line_rules();
  }

  // These act on the selected line.
  void remove();
  void move(int step);
  void assign_lots();
  // Detallar Despachos: a copy of it for each place that goods were taken from, with its lot, expiry, serial,
  // dispatch and quantity. What the places do not cover stays on it.
  void split_by_places(const suite::GqUbicacion& places);
  // Gives it that quantity and selects the next. False when it was the last.
  bool take_quantity(const Decimal& quantity);
  // Where lines may not exceed their source ("Super_Cant_Pedi" off), a line given more than its source had open is
  // told so and takes what was open: typed in its cell, typed down the lines or changed in the item form.
  void keep_to_open_quantity(VoucherLine& line);
  // The quantity typed to go down the lines: the selected one takes it, and after the last the clerk is told and
  // the quantity cleared.
  void take_quick_quantity(Fixed<11, 2>& quantity);

 private:
  static std::vector<Column> columns_of(ItemGrid* grid, ItemHeadings headings);
  void calcular_item(VoucherLine& line);
  void quantity_edited(VoucherLine& line);
  void price_edited(VoucherLine& line, const Value& previous);
  void final_amount_edited(VoucherLine& line, const Value& previous);
  bool may_charge(const VoucherLine& line);
  bool takes_key_for_low_price();

  Context& context_;
  Voucher& voucher_;
  VoucherAmounts& amounts_;
  bool may_change_prices_ = false;
  PriceChange price_change_ = PriceChange::by_right;
  suite::LineRules line_rules_;
};

}  // namespace zelvor::sales
