#pragma once

#include <optional>

#include "suite/data/context.h"
#include "suite/framework/browse.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {

// Beside a list of vouchers, the lines of the one that `cbt` holds.
class SelectedVoucherLines : public suite::Browse {
 public:
  SelectedVoucherLines(suite::Context& context, CbtesItems& cbti, const Cbtes& cbt);
};

// How the pick lists of vouchers answer: a Picker has a constructor (Context&, int id_cliente, more...) and
// selected().
template <class Picker, class... More>
std::optional<Cbtes> picked_voucher(suite::Context& context, int id_cliente, const More&... more) {
  context.request = suite::SelectRecord;
  Picker picker(context, id_cliente, more...);
  if (picker.run() != suite::RequestCompleted) return std::nullopt;
  return picker.selected();
}
// As an exported pick list, which leaves the voucher in the CBTES3 buffer.
template <class Picker, class... More>
void leave_picked_voucher(suite::Context& context, int id_cliente, const More&... more) {
  Picker picker(context, id_cliente, more...);
  if (picker.run() == suite::RequestCompleted && picker.request == suite::SelectRecord)
    context.record<Cbtes, 3>() = picker.selected();
}

// Lets the user pick one of a customer's earlier invoices, delivery notes or orders.
std::optional<Cbtes> pick_customer_voucher(suite::Context& context, int id_cliente);

// The same as an exported pick list, which leaves the voucher in the CBTES3 buffer.
void cbtes3_seleccionar(suite::Context& context, int id_cliente);

}  // namespace zelvor::sales
