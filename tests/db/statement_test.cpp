/*
 * Runs the record calls and hand-written statements of `Sql` against the sample tables and checks
 * what the engine stores and gives back. Values go in through `?` marks or record fields, and come
 * back as records, single values or raw rows, so that what a record hides, such as a NULL read as
 * zero, can be seen in the rows. Later steps of a test build on the rows that its earlier ones
 * left, so their order matters.
 */
#include "runtime/concat.h"
#include "sample_database.h"

namespace zelvor::db {
namespace {

class Statements : public SampleDatabase {
 protected:
  // Ids are joined without a separator, so "13" means sales 1 and 3. This is clear only while ids
  // have one digit, and the order in which the rows come counts too.
  std::string ids(const Condition& where) {
    std::string found;
    for (const Sale& sale : sql.select<Sale>(where)) found += std::to_string(sale.id);
    return found;
  }
};

TEST_F(Statements, ARecordComesBackAsItWasStored) {
  // The code is five characters but eight bytes in UTF-8, so it fills its column only if the width
  // counts characters. The loop below makes a note of 120,000 bytes.
  Sale sale{1, 7, Date(2026, 2, 28), Time(23, 59, 58, 76), "ñ'%_€", "Pérez", -9999999999999999.99_d};
  for (int i = 0; i < 30'000; ++i) sale.note += "año";
  sql.insert(sale);
  EXPECT_EQ(sql.find<Sale>(1), sale);
  EXPECT_EQ(sql.value<std::string>("select cast(sold as varchar(24)) from sale"), "2026-02-28 23:59:58.7600");

  // Every field not named here becomes empty. The shop is listed in the update so that its 0 is
  // stored as NULL; the empty date becomes NULL without being listed.
  sale = {.id = 1, .amount = 12};
  sql.update(sale, {col(&Sale::shop)});
  EXPECT_EQ(sql.find<Sale>(1), sale);
  EXPECT_EQ(sql.rows("select shop, sold from sale"), (Rows{{Value(), Value()}}));
  EXPECT_EQ(sql.value<Decimal>("select amount from sale").places(), 2);

  EXPECT_EQ(failure_of([&] { sql.insert(sale); }).kind(), DatabaseError::Kind::duplicate_key);
  sql.remove(sale);
  EXPECT_EQ(sql.find<Sale>(1), std::nullopt);
  EXPECT_THROW(sql.update(sale), DatabaseError);
}

TEST_F(Statements, BinaryBlobsKeepEveryByte) {
  // The length is given because the text starts with a zero byte, where a plain C string would
  // end.
  const std::string bytes("\0\xFF\xC3 ", 4);
  sql.execute("create table picture (image blob sub_type binary)");
  sql.execute("insert into picture values (?)", bytes);
  EXPECT_EQ(sql.value<std::string>("select image from picture"), bytes);
}

TEST_F(Statements, AValueIsNotCutOrRoundedToTheColumnBesideIt) {
  sql.insert(Sale{.id = 1, .shop = 1, .sold_d = Date(2026, 1, 1), .code = "ABCDE", .amount = 1.01_d});
  // Each count would differ if the value were first fitted to the column. With 1.01 stored, 1.005
  // rounded to 1.01 would make the first case find a row, and "ABCDEF" cut to five letters would
  // equal the stored code.
  const std::tuple<const char*, Value, int> cases[] = {
      {"amount = ?", 1.005_d, 0},
      {"amount > ?", 1.005_d, 1},
      {"amount = ?", "1.01", 1},
      {"amount * ? = 1.246845", 1.2345_d, 1},
      {"amount < ?", 1000000000000000000000000_d, 1},
      {"id = ?", 1000000000000000000000000_d, 0},
      {"id >= ?", 1.4_d, 0},
      {"shop < ?", 100'000, 1},
      {"code = ?", "ABCDEF", 0},
      {"code < ?", "ABCDEF", 1},
      {"code = ?", std::string(5'000, 'x'), 0},
      {"code = ?", std::string(50'000, 'x'), 0},
      {"code = ?", "\xFF' or ''='", 0},
      {"code <> '?' /* ? */ and code like ?", "%ABCDE%", 1},
      {"sold = ?", "2026-01-01", 1},
      {"sold < ?", Timestamp{Date(2026, 1, 1), Time(0, 0, 1)}, 1},
      {"? is null", Date(), 1},
  };
  for (const auto& [condition, value, count] : cases) {
    EXPECT_EQ(sql.value<int>(concat("select count(*) from sale where ", condition), value), count) << condition;
  }
  // No column stands beside the first mark, so the text has to bring its own type.
  EXPECT_EQ(sql.rows("select ?, ? * 2 from sale", "ñ", 1.25_d), (Rows{{"ñ", 2.5_d}}));
}

TEST_F(Statements, StoringRoundsADecimalAndRefusesWhatDoesNotFit) {
  sql.insert(Sale{.id = 1});
  // Halves round away from zero, and only once: 0.00499999999999 taken first to 0.005 would end as
  // 0.01 instead of 0.
  for (const auto& [given, stored] : {std::pair{-1.005_d, -1.01_d}, {2_d / 3, 0.67_d}, {0.00499999999999_d, 0}}) {
    EXPECT_EQ(sql.value<Decimal>("update sale set amount = ? returning amount", given), stored);
  }
  EXPECT_THROW(sql.execute("update sale set code = ?", "ABCDEF"), DatabaseError);
  EXPECT_THROW(sql.execute("update sale set shop = ?", 100'000), DatabaseError);
  EXPECT_THROW(sql.execute("update sale set amount = ?", "doce"), DatabaseError);
  EXPECT_THROW(sql.execute("update sale set amount = ?"), DatabaseError);
  // An update that meets no row answers with no row, and does not throw.
  EXPECT_EQ(sql.row("update sale set amount = 1 where id = 2 returning amount"), std::nullopt);
}

TEST_F(Statements, RoutinesAnswerAndMayWriteOutsideATransaction) {
  sql.execute("create procedure twice (n integer) returns (r integer) as begin r = 2 * n; end");
  sql.execute(
      "create procedure open_shops returns (id integer) as begin id = 0; while (id < 2) do begin id = id + 1;"
      " insert into shop values (:id, '', 0, 0); suspend; end end");
  sql.execute(
      "create function open_shop (id integer) returns integer as begin"
      " insert into shop values (:id, '', 0, 0); return id; end");

  EXPECT_EQ(sql.call("twice", {21}), (Rows{{42}}));
  EXPECT_EQ(sql.call("dbo.Open_Shops", {}), (Rows{{1}, {2}}));
  EXPECT_EQ(sql.value<int>(sql.dialect().select_function("open_shop", 1), 3), 3);
  // Two shops from the procedure and one from the function are visible to another connection, so
  // each call was committed without a transaction around it.
  EXPECT_EQ(another_workstation().value<int>("select count(*) from shop"), 3);

  const Dialect& dialect = sql.dialect();
  EXPECT_EQ(sql.value<Date>(dialect.select_expression(dialect.add_months("?", "?")), 1, Date(2026, 1, 31)),
            Date(2026, 2, 28));
}

TEST_F(Statements, OutlastTheCacheAndTheReadingTransaction) {
  // The 400 different texts come round about six times, each after 399 others.
  for (int i = 0; i < 2500; ++i) {
    ASSERT_EQ(sql.value<int>(concat("select ", i % 400, " from rdb$database")), i % 400);
  }
}

TEST_F(Statements, ConditionsTakeNullAsEmptyAndTextsLiterally) {
  const Date day(2026, 3, 10);
  sql.insert(Sale{.id = 1, .code = "5%_\\", .buyer = "Muñoz"}, {col(&Sale::shop), col(&Sale::note)});
  sql.insert(Sale{.id = 2, .shop = 4, .sold_d = day, .sold_t = Time(18, 30), .code = "50'", .note = "Señal"});
  sql.insert(Sale{.id = 3, .shop = -1, .sold_d = day + 1, .code = "6"});
  const Field shop = col(&Sale::shop);
  const Field sold = col(&Sale::sold_d);
  const Field code = col(&Sale::code);
  Values many(2000, 9);
  // Only the last of 2000 values matches a sale, so a long list that lost its tail would find
  // nothing.
  many.back() = 4;

  // Sale 1 has a NULL shop and date: it counts as shop 0, so `shop < 1` finds it beside shop -1,
  // and its date comes before every real one.
  const std::pair<Condition, const char*> cases[] = {
      {shop == 0, "1"},
      {shop != 4, "13"},
      {!(shop == 4), "13"},
      {shop < 1, "13"},
      {shop.between(0, 4), "12"},
      {shop.in({0, -1}), "13"},
      {shop.in(many), "2"},
      {shop.in({}), ""},
      {sold == day, "2"},
      {sold != day, "13"},
      {sold <= day, "12"},
      {sold > day, "3"},
      {sold == Date(), "1"},
      {sold > Date(), "23"},
      {sold >= Date() || shop == 4, "123"},
      {sold.between(Date(), day), "12"},
      {code.starts_with("5"), "12"},
      {code.starts_with("5%"), "1"},
      {code.contains("_\\"), "1"},
      {code.contains("'"), "2"},
      {code.contains(std::string(9000, '%')), ""},
      {code.contains(" "), "123"},
      {col(&Sale::buyer) == "Muñoz" + std::string(5000, ' ') + "x", ""},
      {col(&Sale::buyer).starts_with("MUÑ"), "1"},
      {col(&Sale::note).contains_ignoring_case("eÑa"), "2"},
      {col(&Sale::buyer).contains_ignoring_case("MÚÑoz"), "1"},
      {col(&Sale::note) == "", "13"},
      // A number or a date reads as ASCII, which the engine cannot compare with other characters.
      {shop.starts_with("-"), "3"},
      {shop.starts_with("ñ"), ""},
      {shop.contains_ignoring_case("4\xC3"), ""},
      {sold.contains("ß"), ""},
      {sold.contains_ignoring_case("' or '1'='1"), ""},
      {shop.contains_ignoring_case("o"), ""},
  };
  for (const auto& [condition, expected] : cases) EXPECT_EQ(ids(condition), expected) << condition.sql;

  // Sales 2 and 3 have dates; by shop, -1 comes before 4, so sale 3 is first.
  EXPECT_EQ(sql.first<Sale>(sold > Date(), Sale::by_shop)->id, 3);
  // The NULL shop of sale 1 is removed as a zero, along with the -1 of sale 3.
  EXPECT_EQ(sql.remove_where<Sale>(shop <= 0), 2);
  EXPECT_FALSE(sql.exists<Sale>(shop <= 0));
}

}  // namespace
}  // namespace zelvor::db
