#pragma once

#include <string>
#include <vector>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "tables/dep_fisicos.h"
#include "tables/dep_logicos.h"
#include "tables/proveedores.h"

// What the delivery-note form shares with the forms made like it, such as the billing order's.
namespace zelvor::sales {

// The records that the delivery tab's look-ups show, and the names of their buttons.
struct DeliveryLookups {
  std::string carrier_button;
  std::string physical_button;
  std::string logical_button;
  Proveedores carrier;
  DepFisicos physical;
  DepLogicos logical;
};

// "&2) Datos de Entrega": carrier, with `vehicle` after it, the estimated delivery, declared value, who receives,
// the warehouses and the address.
ui::Control delivery_tab(ProcedureWindow& form, Cbtes& cbt, DeliveryLookups& lookups,
                         std::vector<ui::Control> vehicle = {});

// "&3) Observaciones": the two particular-data notes, whose prompts the company may name, `more`, and the observation.
ui::Control observations_tab(suite::Context& context, Cbtes& cbt, std::vector<ui::Control> more = {});

// A new voucher starts from what its caller primed in the CBTES buffer, unless that is a stored voucher; one to change
// or view is loaded from it, and any other request views. False, after telling the user, when it cannot be read.
bool prime_voucher(suite::Context& context, Request& request, Voucher& voucher, Cbtes& stored,
                   VoucherCustomer& customer);

}  // namespace zelvor::sales
