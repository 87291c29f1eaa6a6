#pragma once

#include <string>
#include <vector>

#include "record_generator/schema.h"

namespace zelvor::generator {

// The header that declares a table's record.
std::string record_header(const Table& table);
// The one source file that describes every table and key to the database layer.
std::string descriptors_source(const std::vector<Table>& tables);

}  // namespace zelvor::generator
