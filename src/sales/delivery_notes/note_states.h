#pragma once

#include "suite/data/context.h"

// What the delivery-note browse stores when it closes a note or opens it again. Each change is one transaction: a
// failure rolls it back and throws Error with the text to show. A voided note has given its origins back, so none of
// them touches it: they answer false.
namespace zelvor::sales {

struct Completion {
  // The estimated delivery becomes this moment.
  bool stamps_delivery = false;
  // What is still open on the lines is not to be delivered: it leaves their quantity.
  bool drops_open_quantities = false;
};

// Fulfilled.
bool complete_note(suite::Context& context, int id_trans, Completion completion);

// Pending, each line as open as the vouchers that live on it leave it.
bool reopen_note(suite::Context& context, int id_trans);

// Pending its documentation; the lines stay as they are.
bool await_documentation(suite::Context& context, int id_trans);

}  // namespace zelvor::sales
