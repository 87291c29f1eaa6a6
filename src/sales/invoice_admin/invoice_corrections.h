#pragma once

#include "suite/data/context.h"
#include "tables/cbtes.h"

// What the invoice browses do to a stored invoice. Each asks its own questions and tells the user why it refuses.
namespace zelvor::sales {

// Whether its form may be opened to change it.
bool may_change(suite::Context& context, const Cbtes& cbt);

void renumber(suite::Context& context, const Cbtes& cbt);
void change_seller(suite::Context& context, const Cbtes& cbt);
// Issues it again today, under another type.
void reissue(suite::Context& context, const Cbtes& cbt);
void regenerate_delivery(suite::Context& context, const Cbtes& cbt);

}  // namespace zelvor::sales
