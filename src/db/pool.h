#pragma once

#include "db/sql.h"

namespace zelvor::db {

// A connector that keeps a few of the connections that are done with, and gives them out again. A new connection has
// to read the schema and prepare every statement, which takes many times as long as running those of a save.
//
// Its copies share the connections, from any thread, and the last one closes them.
Connector pooled(Connector connector);

}  // namespace zelvor::db
