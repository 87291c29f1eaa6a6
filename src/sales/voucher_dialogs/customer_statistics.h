#pragma once

#include <string>

#include "suite/data/context.h"
#include "tables/clientes.h"

namespace zelvor::sales {

// What matters when selling to the customer of GLO:ID_CLIENTE: data, credit against balances, and contacts.
void clientes_estadistica(suite::Context& context);

// The statistics that a voucher form shows by itself whenever its customer is chosen, when the form's parameter is 1.
class CustomerStatisticsOpener {
 public:
  struct Options {
    // The window opens beside the form, on a thread of its own, and closes with the form; otherwise the form waits
    // until it is closed.
    bool beside = false;
  };

  CustomerStatisticsOpener(suite::Context& context, std::string parameter, Options options)
      : context_(context), parameter_(std::move(parameter)), options_(options) {}
  ~CustomerStatisticsOpener() { close(); }
  CustomerStatisticsOpener(const CustomerStatisticsOpener&) = delete;
  CustomerStatisticsOpener& operator=(const CustomerStatisticsOpener&) = delete;

  void show(int id_cliente);

 private:
  // The window beside the form, if one is open: a form shows one customer's at a time.
  void close();

  suite::Context& context_;
  std::string parameter_;
  Options options_;
  int thread_ = 0;
};

// Warns when the customer's tax registration has expired or has no date.
void check_cuit_registration(suite::Context& context, const Clientes& cli);

}  // namespace zelvor::sales
