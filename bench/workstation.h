#pragma once

#include <functional>
#include <string>

#include "company.h"
#include "suite/data/application.h"
#include "suite/data/context.h"
#include "support/user/scripted_user.h"

namespace zelvor::bench {

// The program on a company, with a scripted user at the keyboard.
class Workstation {
 public:
  // Remembers what its windows keep in a folder beside that path, the company's file when none is given.
  explicit Workstation(const Company& company, const std::string& beside = {}, int clerk = 1);

  // Runs a procedure on a thread of its own, as a menu does, until it waits for the user.
  void start(std::function<void(suite::Context&)> procedure);
  // Throws Error if a window or a message is still open.
  void expect_no_window();
  // Opens the invoice form as from the menu and types a voucher of that type and customer, of lines of 3 units of
  // products that it takes in turn from `first_product` on. Stops short of "Aceptar".
  void type_voucher(std::string_view type, std::string_view customer, int lines);
  // The same for a new order of the company's type, in the order form.
  void type_order(std::string_view customer, int lines);
  // The same for a new quote, in the quote form.
  void type_quote(std::string_view customer, int lines);
  // The same for a contract plan in equal instalments a month apart, planned and ready to be accepted.
  void type_plan(std::string_view customer, int lines, int instalments);

  int first_product = 0;

  testing::ScriptedUser user;

 private:
  // And its first branch, where it has some.
  void pick_customer(std::string_view customer);
  void type_lines(int lines);

  suite::Application application_;
  int products_sold_ = 0;
};

}  // namespace zelvor::bench
