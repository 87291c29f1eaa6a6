#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "db/firebird/firebird.h"
#include "db/sql.h"

// Two small tables, described by hand so that these tests do not follow the real schema.
namespace zelvor::db {

struct Shop {
  int id{};
  Text<10> name;
  int active{};
  int parent{};

  static const Table table;
  static const Key<Shop> by_id;
};

struct Sale {
  int id{};
  // May be NULL, as may the date and the note.
  int shop{};
  Date sold_d;
  Time sold_t;
  Text<5> code;
  // In dictionary order.
  Text<20> buyer;
  Money amount;
  std::string note;

  static const Table table;
  static const Key<Sale> by_id;
  static const Key<Sale> by_shop;  // shop sold id
  static const Key<Sale> by_date;  // sold amount id
  static const Key<Sale> by_code;
  static const Key<Sale> by_buyer;
  // The orders of by_id, by_date and by_code for each shop.
  static const Key<Sale> by_shop_id;
  static const Key<Sale> by_shop_date;
  static const Key<Sale> by_shop_code;
  // A code's sales of each shop, which does not follow by_shop.
  static const Key<Sale> by_code_shop;  // code shop id
  // A code's sales by date.
  static const Key<Sale> by_code_date;  // code sold id

  bool operator==(const Sale&) const = default;
};

// The DatabaseError that an action throws; the test fails when there is none.
DatabaseError failure_of(const std::function<void()>& action);

class SampleDatabase : public ::testing::Test {
 protected:
  SampleDatabase();
  ~SampleDatabase() override;

  Sql another_workstation() const;

  const std::string folder;
  const firebird::Address address;
  // The one that `sql` opened last.
  Connection* connection = nullptr;
  Sql sql;
};

}  // namespace zelvor::db
