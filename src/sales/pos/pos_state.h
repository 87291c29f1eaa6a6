#pragma once

#include <string>
#include <utility>

#include "sales/frame/procedure_window.h"
#include "sales/pos/pos_options.h"
#include "sales/voucher_forms/described_lookup.h"
#include "sales/voucher_forms/discount_entries.h"
#include "sales/voucher_forms/voucher_amounts.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "sales/voucher_rules/instalments.h"
#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// What the parts of the counter's form share: how the form was opened, the sale being edited with the shared parts
// that work on it, and what the sale keeps of its own while it is edited.
class PosState {
 public:
  // Takes the calling event that was handed over, so that no later window mistakes it for its own.
  explicit PosState(ProcedureWindow& form);

  bool is_new_sale() const { return form.request == InsertRecord; }
  // Until the save gives a new sale its own id, the last one given out.
  int shown_id_trans() const { return voucher.is_new() ? provisional_id_trans : cbt.id_trans; }
  // An empty due date, and with it the first instalment's, follows the payment condition.
  void fill_due_date();
  // What a type that the form chose by itself brings: its branch, the number it proposes, and its printing.
  void take_type_terms();

  // A code with its pick list, and the description of its record, as the counter's tabs show them.
  template <db::Record R>
  ui::Control described(ui::Control entry, std::string button, R& record, bool (*pick)(Context&, R&),
                        std::string description, auto& shown) {
    return described_lookup(form, {8, 24}, std::move(entry), std::move(button), record, pick, std::move(description),
                            shown);
  }

  ProcedureWindow& form;
  Context& context;
  ui::Window& window;
  const PosOptions options;

  Voucher voucher;
  Cbtes& cbt = voucher.cbt;
  // The header as it was loaded; clear for a new sale.
  Cbtes stored;
  VoucherAmounts amounts{context, voucher, AmountRules::of_counter_sale()};
  VoucherCustomer customer{context, voucher, form.request, options, amounts};
  InstalmentPlan plan;
  DiscountEntries discounts{context, window, voucher, stored, amounts};

  // The surcharge of the means of payment, until the save makes a line of it.
  Money imp_recargo;
  // The amount of the rejected cheque that is charged again.
  Money importe_valor;
  // Of the register's sector, for the sales of products that have none.
  Text<10> sector_cost_centre;
  int provisional_id_trans = 0;
  // The sector fixes the price list.
  bool list_locked = false;
  bool imprimir = false;
  // The save takes the number from the type's counter.
  bool number_from_counter = false;
  // The preview of the lines was seen, and found nothing wrong.
  bool vista_previa = false;
};

}  // namespace zelvor::sales
