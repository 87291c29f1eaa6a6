#pragma once

#include <functional>
#include <string_view>

#include "suite/data/context.h"
#include "tables/cbtes.h"

// What the orders browse and the approval store when an order changes state by hand. Each change is one transaction
// on the order's header, read under its lock; a failure rolls it back and throws Error with the text to show.
namespace zelvor::sales {

// Runs the change on the stored order and then stores its state and type, if the change answers true. The change may
// also void the order itself, or throw to leave it as it was.
Cbtes change_order(suite::Context& context, int id_trans, const std::function<bool(Cbtes&)>& change,
                   std::string_view write_failure = "Error al salvar el cbte.");

// A voided order gave back what it had taken from its origins, so it may not be pending again.
void refuse_voided(const Cbtes& order);

// A suspended order that resumes is partly served when one of its lines is.
int resumed_state(db::Sql& sql, int id_trans);

// These leave a voided order alone, and answer false for it.
bool suspend_order(suite::Context& context, int id_trans);
bool complete_order(suite::Context& context, int id_trans);

// Pending again. Where approval runs in a chain, only `authorised`, and only from fulfilled.
void reopen_order(suite::Context& context, int id_trans, bool authorised);

}  // namespace zelvor::sales
