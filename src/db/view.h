#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/condition.h"
#include "db/sql.h"

namespace zelvor::db {

// Which rows of a view, and in which order.
struct Selection {
  // A key of the view's first table; its primary key when null.
  const Index* key = nullptr;
  // Values that the leading columns of the key must have.
  Values range;
  Condition filter;
  // Orders by this column of any of the view's tables in place of the key; the range still applies.
  std::optional<Field> sorted_by;
  bool descending = false;

  // The same rows in the same order.
  bool same_as(const Selection& other) const;
};

// One row of a view: its place in the order that it was read in, and whatever load() needs.
struct ViewRow {
  // Tells the row from every other.
  Values primary_key;
  Values position;
  std::shared_ptr<const void> records;
};

enum class Direction { forward, backward };

// A table with the rows that it refers to, read a page at a time into records that the caller owns.
//
//   View{cbt}.join(cbtt, cbt.id_tipo_cbte).join(cli, cbt.id_cliente).join(cli2, cbt.id_cliente_ref)
//
// Pages are found by key, never by offset, so a page costs the same wherever it lies in however large a table.
class View {
 public:
  template <Record R>
  explicit View(R& record) : tables_{bind(record, {})} {}

  // Outer join by the primary key of the record's table, whose values are fields of records joined earlier.
  template <Record R, class... Fields>
  View& join(R& record, Fields&... key) {
    tables_.push_back(bind(record, {Variable(key)...}));
    return *this;
  }

  const Table& table() const { return *tables_.front().table; }
  // The column behind a field of one of the view's records.
  std::optional<Field> field_of(const Variable& variable) const;

  // Up to `limit` rows from the first one on, or from the last one back.
  std::vector<ViewRow> read(Sql& sql, const Selection& selection, Direction direction, int limit) const;
  // Up to `limit` rows beyond `from`, nearest first. `from` need not exist any more.
  std::vector<ViewRow> read_beyond(Sql& sql, const Selection& selection, const ViewRow& from, Direction direction,
                                   int limit) const;
  // The first row whose leading ordered column (the first after the range) does not come before `value`.
  std::optional<ViewRow> locate(Sql& sql, const Selection& selection, const Value& value) const;
  // The row with that primary key as it is now, if it is among the selected ones.
  std::optional<ViewRow> find(Sql& sql, const Selection& selection, const Values& primary_key) const;
  int count(Sql& sql, const Selection& selection) const;
  // Counts a piece at a time, along a key: up to `limit` rows whose leading column lies beyond `after`, which is NULL
  // at first and is moved on. Where that column repeats, some rows go uncounted.
  int count_beyond(Sql& sql, const Selection& selection, Value& after, int limit) const;

  // The column that locate() looks at.
  Field leading_field(const Selection& selection) const;
  // The primary key now in the first record.
  Values current_key() const;

  // Fills every record of the view; one that has no matching row is cleared.
  void load(const ViewRow& row) const;
  void clear() const;

 private:
  friend class ViewQuery;
  class Reader;

  struct Joined {
    const Table* table;
    void* record;
    std::vector<Variable> key;
  };

  template <Record R>
  static Joined bind(R& record, std::vector<Variable> key) {
    return {&R::table, &record, std::move(key)};
  }

  // How many of the tables up to that one are the same table.
  int occurrence(std::size_t table) const;

  std::vector<Joined> tables_;
};

}  // namespace zelvor::db
