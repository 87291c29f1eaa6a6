#pragma once

#include "suite/data/context.h"
#include "tables/cbtes_items.h"

namespace zelvor::sales {

// CBTES_ITEMS_OBSERVA:FICHA: the observation and the dates of one order line, shown or changed as the request says;
// it never inserts or deletes. A change writes those four fields and leaves `line` with them.
suite::Response cbtes_items_observa_ficha(suite::Context& context, CbtesItems& line);

// The same on the line in the thread's CBTES_ITEMS buffer.
void cbtes_items_observa_ficha_on_buffer(suite::Context& context);

}  // namespace zelvor::sales
