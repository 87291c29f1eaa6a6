#pragma once

#include <map>
#include <string>

#include "suite/data/context.h"
#include "tables/clientes.h"

namespace zelvor::sales {

// The "Titular" of the orders of a list: the reference customer of each order's customer, and the price list that
// the order goes by, the holder's when there is one. Each is read once while the list is shown.
class Holders {
 public:
  explicit Holders(suite::Context& context) : context_(context) {}

  // Blank when the customer has no reference customer.
  const Clientes& of(const Clientes& cli);
  const std::string& price_list(const Clientes& cli);

  // After a change that the user may have made elsewhere.
  void forget();

 private:
  suite::Context& context_;
  Clientes none_;
  std::map<int, Clientes> holders_;
  std::map<int, std::string> lists_;
};

}  // namespace zelvor::sales
