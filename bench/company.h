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
  // Makes the file, unless an earlier run has left it. A company that grew keeps its indexes up while it is loaded, as
  // saves do, so that their leaves are part empty; otherwise they are built after the load, with every leaf full, as
  // after a restore.
  Company(std::string file, int vouchers, bool grown = false);

  const std::string& file() const { return address_.database; }
  db::Connector connector() const;
  db::Sql connect() const;
  // Throws Error unless the books pass their audit.
  void audit() const;

 private:
  void fill(int vouchers, bool grown) const;

  db::firebird::Address address_;
};

// The customer with the most history: 49,504 vouchers in the company of 1,000,000.
inline constexpr int heaviest_customer = 2;
inline constexpr const char* heaviest_name = "Ferretería del Sur";

// A parameter of the company set for what is measured, and put back as it was after it.
class Parameter {
 public:
  Parameter(const Company& company, std::string name, const Value& value);
  ~Parameter();
  Parameter(const Parameter&) = delete;
  Parameter& operator=(const Parameter&) = delete;

 private:
  db::Sql sql_;
  std::string name_;
  std::string column_;
  Value was_;
};

// The companies of a run, each made when a figure first asks for it.
class Companies {
 public:
  Companies(std::string folder, bool quick, bool grown = false)
      : folder_(std::move(folder)), quick_(quick), grown_(grown) {}

  // A tenth of it in a quick run.
  int scaled(int rows) const { return quick_ ? rows / 10 : rows; }

  // Of 1,000 vouchers, made anew, so that no figure finds what another has stored.
  Company small() const;
  // A copy of the small company as it is made, beside it under that name: where a save's floor is written.
  Company small_beside(const std::string& name) const;
  // The same, whose triggers keep no sums: where the floor of a save's rows alone is written, and where the same save
  // is made without them.
  Company small_without_sums(const std::string& name = "small-without-sums") const;
  // Of 1,000,000, shared by all figures.
  Company large() const;

 private:
  std::string folder_;
  bool quick_;
  bool grown_;
};

}  // namespace zelvor::bench
