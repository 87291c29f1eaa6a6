#pragma once

#include "sales/receivables/account_lists.h"
#include "ui/layout.h"
#include "ui/queue_list.h"

namespace zelvor::sales {

// The instalments marked for a collection claim, which survive refreshes and changes of customer, and the claim
// recorded from them as a CRM contact.
class AccountClaims {
 public:
  explicit AccountClaims(suite::Context& context);

  ui::Control tab();
  ui::List& list() { return list_; }
  // Adds a pending row, once.
  void mark(const AccountRow* row);
  // The claim goes to that customer.
  void set_customer(int id_cliente) { id_cliente_ = id_cliente; }

 private:
  void remove();
  void record_claim();
  void payment_link();
  void history();

  suite::Context& context_;
  int id_cliente_ = 0;
  AccountRows rows_;
  ui::QueueList<AccountRow> list_;
  Money total_;
};

}  // namespace zelvor::sales
