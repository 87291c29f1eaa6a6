#pragma once

#include <string>
#include <string_view>

#include "db/connection.h"

namespace zelvor::sales {

// Runs one step of a write. When the database fails, the user is told the step's text and then the database's.
decltype(auto) save_step(std::string_view failure, const auto& step) {
  try {
    return step();
  } catch (const db::DatabaseError& error) {
    throw db::DatabaseError(error.kind(), std::string(failure) + "|" + error.what());
  }
}

}  // namespace zelvor::sales
