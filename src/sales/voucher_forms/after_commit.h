#pragma once

#include <functional>

#include "suite/data/context.h"

namespace zelvor::sales {

// Runs a step that follows the commit of a new voucher. Told only of a failure, a clerk would enter the voucher a
// second time: so a failure says that the voucher of `id_trans` is stored, and the form goes on as saved.
void after_commit(suite::Context& context, int id_trans, const std::function<void()>& step);

// As a voucher form closes: where something that it called has asked, by the calling event, for the voucher's entry
// to be made again, the entry is made in a process of its own.
void remake_entry_when_asked(suite::Context& context, int id_trans);

}  // namespace zelvor::sales
