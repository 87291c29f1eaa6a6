#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "db/connection.h"

// The driver for Firebird 3. Failures throw DatabaseError, with a text that tells the user what to do.
namespace zelvor::db::firebird {

struct Address {
  // "host" or "host/port". Empty for the embedded engine, which asks for no user or password.
  std::string server{};
  // A file of the machine that runs the engine, or an alias of the server.
  std::string database{};
  std::string user{};
  std::string password{};
};

struct CreateOptions {
  // Off, a commit does not wait for the disk: only for data that a power cut may lose.
  bool forced_writes = true;
};

std::unique_ptr<Connection> connect(const Address& address);
// An empty UTF-8 database. An existing one is never overwritten.
void create_database(const Address& address, const CreateOptions& options = {});
// Turns them on in a database that was loaded without them.
void force_writes(const Address& address);

// How many table rows the engine has read for a connection of this driver, by its own counters.
std::int64_t rows_read(Connection& connection);
// How many pages it has fetched from its cache for that connection.
std::int64_t page_fetches(Connection& connection);
// And the pages that it has written for it.
std::int64_t page_writes(Connection& connection);

}  // namespace zelvor::db::firebird
