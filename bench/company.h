#pragma once

#include <string>

#include "db/firebird/firebird.h"
#include "db/sql.h"

namespace zelvor::bench {

// A database with the trade of trade.sql, and forced writes on.
class Company {
 public:
  explicit Company(std::string file) : address_{.database = std::move(file)} {}
  // On a server.
  explicit Company(db::firebird::Address address) : address_(std::move(address)) {}
  // Makes the file, unless an earlier run has left it.
  Company(std::string file, int vouchers);

  const std::string& file() const { return address_.database; }
  db::Connector connector() const;
  db::Sql connect() const;
  // Throws Error unless the books pass their audit.
  void audit() const;

 private:
  void fill(int vouchers) const;

  db::firebird::Address address_;
};

// The companies of a run, each made when a figure first asks for it.
class Companies {
 public:
  Companies(std::string folder, bool quick) : folder_(std::move(folder)), quick_(quick) {}

  // A tenth of it in a quick run.
  int scaled(int rows) const { return quick_ ? rows / 10 : rows; }

  // Of 1,000 vouchers, made anew, so that no figure finds what another has stored.
  Company small() const;
  // Of 1,000,000, shared by all figures.
  Company large() const;

 private:
  std::string folder_;
  bool quick_;
};

}  // namespace zelvor::bench
