#pragma once

#include <functional>
#include <string_view>

#include "suite/framework/window_manager.h"
#include "suite/sales_services/receipt.h"
#include "ui/queue_list.h"

namespace zelvor::suite {

// The part of the receipts form where the clerk says which instalments are collected, and how much of each.
class DebtList {
 public:
  DebtList(Context& context, Receipt& receipt);

  ui::Control layout();

  // Reads the customer's debts again. What was marked stays so, as far as it is still open.
  void reload(std::string_view id_unid_negocio);
  // Collects the whole of that voucher.
  void mark_voucher(int id_trans);
  // Also sets the currency's current rate. Debts in any other are no longer collected.
  void set_currency(const Text<3>& id_moneda);

 private:
  std::vector<ui::ListColumn<Debt>> columns();
  // The first debt to be collected decides the receipt's currency. False, and the user is told, for one in another.
  bool admit(const Debt& debt);
  bool take_amount(Debt& debt);
  void flip_selected();
  void mark_all(bool marked);
  Money owed() const;

  Context& context_;
  Receipt& receipt_;
  ui::QueueList<Debt> list_;
};

}  // namespace zelvor::suite
