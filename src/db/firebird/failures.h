#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "db/firebird/client.h"
#include "db/firebird/firebird.h"

// From Firebird's status codes to messages that tell the user what to do.
namespace zelvor::db::firebird {

bool has_code(const fb::FbException& failure, std::initializer_list<std::intptr_t> codes);

// Why a database cannot be opened or created.
enum class Obstacle {
  missing,
  exists,
  not_created,
  forbidden,
  // The file, or its disk, may be read and not written.
  read_only,
  locked,
  damaged,
  wrong_password,
  // The server took the connection and then refused to open the database, as it does while it stops or starts (the
  // login refused without a reason, the connection ended, the character sets not yet read), and as it does when its
  // own configuration is wrong.
  server_refused,
  unreachable,
  unknown
};

DatabaseError open_failure(Obstacle obstacle, const Address& address);
DatabaseError open_failure(const fb::FbException& failure, const Address& address);
DatabaseError statement_failure(const fb::FbException& failure);
DatabaseError commit_failure(const fb::FbException& failure);

}  // namespace zelvor::db::firebird
