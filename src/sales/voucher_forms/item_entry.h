#pragma once

#include "sales/voucher_forms/form_options.h"
#include "sales/voucher_forms/item_grid.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "sales/voucher_rules/new_lines.h"
#include "suite/data/pending_units.h"
#include "suite/sales_services/item_form.h"

namespace zelvor::sales {

// What of an imported voucher's header the clerk is offered, besides its lines.
struct ImportOffers {
  bool terms = true;
  bool observation = true;
  bool email = true;

  static ImportOffers none() { return {false, false, false}; }
  static ImportOffers observation_only() { return {false, true, false}; }
};

// The lines that the clerk enters: one by one through the item form, or many at once. Each entry leaves the
// amounts current.
class ItemEntry {
 public:
  // What the form does at points of an entry.
  struct Hooks {
    // After a line has been added or changed through the item form.
    ui::Handler entered = [] {};
    // Shows the lines taken so far, before the clerk is asked about the rest.
    ui::Handler show = [] {};
    // The voucher took the payment condition of one whose terms were imported.
    ui::Handler payment_condition_changed = [] {};
  };

  // Imported products take the price list of the voucher's `customer`.
  ItemEntry(Context& context, Voucher& voucher, const VoucherCustomer& customer, const FormOptions& options,
            VoucherAmounts& amounts, ItemGrid& grid, Hooks hooks)
      : context_(context),
        voucher_(voucher),
        customer_(customer),
        options_(options),
        amounts_(amounts),
        grid_(grid),
        hooks_(std::move(hooks)) {}

  void add();
  // The selected line.
  void change();
  // A line without a quantity for each product that the clerk marks.
  void import_products();
  // A line for each place that goods were taken from, with its lot, serial and quantity, at the lists' price.
  void add_from_places(const suite::GqUbicacion& places);
  // A line for each component of a formula of the product that the clerk picks, with the component's quantity.
  void import_components();
  // The lines of an earlier voucher of the customer and, if the clerk wants them, what `offers` of its header.
  // Answers the voucher, if one was chosen.
  std::optional<Cbtes> import_voucher(ImportOffers offers = {});

  // A line made elsewhere, such as at the counter, split over the lots in stock as one entered here would be. False
  // when none of it went in.
  bool add_made_line(VoucherLine line);

  // New lines are split over the lots in stock.
  bool asigno_lote = false;

 private:
  bool takes_stock_out() const;
  void add_entered(const EnteredItem& entered);
  Decimal append(VoucherLines lines, bool with_lots);
  void add_components(const VoucherLine& parent, const Decimal& quantity);
  void offer_terms_of(const Cbtes& source, ImportOffers offers);
  // The customer's price list, which a sale at the counter leaves to the sale's own.
  int customer_list() const;
  void finish_entry();

  Context& context_;
  Voucher& voucher_;
  const VoucherCustomer& customer_;
  const FormOptions& options_;
  VoucherAmounts& amounts_;
  ItemGrid& grid_;
  Hooks hooks_;
};

}  // namespace zelvor::sales
