#pragma once

#include "suite/data/context.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

struct BranchOptions {
  // A user who leaves the pick list without a branch is asked once more.
  bool asks_twice = true;
  // The address of a branch's carrier stands for the branch's own; otherwise the branch's, with its province.
  bool carrier_address = true;
  // The carrier of the branch, or else the customer's, carries the goods; a customer without branches brings only
  // their own.
  bool takes_carrier = false;
};

// Gives the voucher its customer's branch: the only one, or the one that the user picks among several. A voucher
// without a delivery address takes the branch's.
void elegir_sucursal_cliente(suite::Context& context, Cbtes& cbt, const BranchOptions& options = {});
struct CarrierOptions {
  // Where neither the branch nor the customer names a carrier, the voucher keeps the one it has (a quote's); otherwise
  // it is left without one, never with that of a branch or customer chosen before.
  bool keeps_carrier_when_none = false;
};

// The voucher's carrier is that of its branch, else its customer's.
void asignar_transporte(db::Sql& sql, Cbtes& cbt, CarrierOptions options = {});

}  // namespace zelvor::sales
