#include "db/view.h"

#include <algorithm>
#include <random>

#include "runtime/concat.h"
#include "sample_database.h"

namespace zelvor::db {
namespace {

using Ids = std::vector<int>;
constexpr Direction forward = Direction::forward;
constexpr Direction backward = Direction::backward;

class Views : public SampleDatabase {
 protected:
  Views() {
    view.join(shop, sale.shop).join(parent, shop.parent);
    sql.insert(Shop{1, "Centro", 1, 2});
    sql.insert(Shop{2, "Norte", 0, 0});
    sql.insert(Shop{3, "anexo", 1, 1});
  }

  // Few distinct values, so that every page ends among duplicates. Shop 4 does not exist.
  void add_awkward_sales() {
    std::mt19937 random(7);
    const auto one_of = [&](const Values& values) { return values[random() % values.size()]; };
    Transaction transaction(sql);
    for (int id = 1; id <= 120; ++id) {
      sql.execute("insert into sale values (?, ?, ?, ?, ?, ?, ?)", id, one_of({Value(), 0, 1, 2, 3, 4, 32767}),
                  one_of({Value(), "2026-03-09 23:59:59.9999", "2026-03-10", "2026-03-10 00:00:00.0001",
                          "2026-03-10 00:00:00.0002", "2026-03-11"}),
                  one_of({"", "A", "A B", "A!", "AB", "B", "%", "'", "ñ", "ñññññ"}),
                  one_of({"", "perez", "PEREZ", "Pérez", "perez a", "pereÿ", "pereƴ", "cliente 10", "cliente 1",
                          "cliente 19", "a", "9", "Ñandú", "nube", "O'Brien"}),
                  one_of({-0.01_d, 0, 0.01_d, 0.02_d, 9999999999999999.99_d}), one_of({Value(), "b", "A"}));
    }
    transaction.commit();
  }

  static Ids ids_of(const std::vector<ViewRow>& rows) {
    Ids ids;
    for (const ViewRow& row : rows) ids.push_back(row.primary_key.front().integer());
    return ids;
  }

  Ids page_through(const Selection& selection, Direction direction) {
    constexpr int page_size = 4;
    std::vector<ViewRow> all;
    for (auto page = view.read(sql, selection, direction, page_size); !page.empty() && all.size() < 500;
         page = view.read_beyond(sql, selection, all.back(), direction, page_size)) {
      all.insert(all.end(), page.begin(), page.end());
    }
    if (direction == backward) std::ranges::reverse(all);
    return ids_of(all);
  }

  // By one statement that sorts the whole table.
  Ids sorted_ids(const std::string& where, const std::string& order) {
    Ids ids;
    for (const Row& row : sql.rows("select s.id from sale s left join shop h on h.id = s.shop"
                                   " left join shop p on p.id = h.parent where " +
                                   where + " order by " + order + ", s.id + 0")) {
      ids.push_back(row.front().integer());
    }
    return ids;
  }

  int located(const Selection& selection, const Value& value) {
    const std::optional<ViewRow> row = view.locate(sql, selection, value);
    return row ? row->primary_key.front().integer() : 0;
  }

  Sale sale;
  Shop shop;
  Shop parent;
  View view{sale};
};

TEST_F(Views, PagesGiveEveryRowOnceAndInOrder) {
  add_awkward_sales();
  const Date day(2026, 3, 10);
  const std::tuple<Selection, const char*, const char*> cases[] = {
      {{}, "1 = 1", "s.id + 0"},
      {{&Sale::by_shop}, "1 = 1", "s.shop, s.sold"},
      {{&Sale::by_date}, "1 = 1", "s.sold, s.amount"},
      {{&Sale::by_code}, "1 = 1", "s.code"},
      {{&Sale::by_buyer}, "1 = 1", "upper(s.buyer)"},
      {{&Sale::by_shop, {2}}, "s.shop = 2", "s.sold"},
      {{&Sale::by_shop, {0}}, "coalesce(s.shop, 0) = 0", "s.shop, s.sold"},
      {{&Sale::by_date, {day}}, "cast(s.sold as date) = '2026-03-10'", "s.sold, s.amount"},
      {{&Sale::by_date, {Date()}}, "s.sold is null", "s.amount"},
      {{&Sale::by_code, {"'"}}, "s.code = ''''", "s.code"},
      {{&Sale::by_id, {7}}, "s.id = 7", "s.code"},
      {{&Sale::by_date, {}, col(&Sale::sold_d) <= day}, "s.sold is null or s.sold < '2026-03-11'", "s.sold, s.amount"},
      {{&Sale::by_code, {}, col(&Shop::active) != 1}, "h.active is distinct from 1", "s.code"},
      {{&Sale::by_shop, {}, col(&Shop::name, 2) == "Norte"}, "p.name = 'Norte'", "s.shop, s.sold"},
      {{&Sale::by_shop, {}, col(&Shop::active) == 1 && col(&Sale::code) >= "A"},
       "h.active = 1 and s.code >= 'A'",
       "s.shop, s.sold"},
      {{&Sale::by_shop, {}, col(&Shop::active) == 0}, "h.active is distinct from 1", "s.shop, s.sold"},
      {{&Sale::by_shop, {}, col(&Shop::active) == 1 || col(&Sale::id) < 50},
       "h.active = 1 or s.id < 50",
       "s.shop, s.sold"},
      {{&Sale::by_code, {}, col(&Sale::shop).in({1, 2, 3})}, "s.shop in (1, 2, 3)", "s.code"},
      {{&Sale::by_buyer, {}, col(&Sale::shop).in({1, 2}) && col(&Sale::sold_d) == day},
       "s.shop in (1, 2) and cast(s.sold as date) = '2026-03-10'",
       "upper(s.buyer)"},
      {{.sorted_by = col(&Shop::name)}, "1 = 1", "upper(coalesce(h.name, ''))"},
      {{.sorted_by = col(&Sale::buyer)}, "1 = 1", "upper(s.buyer)"},
      {{.sorted_by = col(&Sale::note)}, "1 = 1", "upper(cast(s.note as varchar(5)))"},
      {{.key = &Sale::by_code, .range = {"A"}, .sorted_by = col(&Sale::sold_d)}, "s.code = 'A'", "s.sold"},
  };
  for (auto [selection, where, order] : cases) {
    SCOPED_TRACE(std::string(where) + " by " + order);
    Ids expected = sorted_ids(where, order);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(page_through(selection, forward), expected);
    EXPECT_EQ(page_through(selection, backward), expected);
    selection.descending = true;
    std::ranges::reverse(expected);
    EXPECT_EQ(page_through(selection, forward), expected);
  }
}

TEST_F(Views, LocatesTheFirstRowThatDoesNotComeBefore) {
  const Date day(2026, 3, 10);
  sql.insert(Sale{.id = 1, .shop = 1, .code = "A", .buyer = "Zapata"});
  sql.insert(Sale{.id = 2, .shop = 1, .sold_d = day, .sold_t = Time(9, 0), .code = "ABCDE", .buyer = "álvarez"});
  sql.insert(Sale{.id = 3, .shop = 2, .sold_d = day + 5, .code = "C", .buyer = "Benítez"});

  EXPECT_EQ(located({&Sale::by_code}, "AB"), 2);
  EXPECT_EQ(located({&Sale::by_code}, "ABCDE" + std::string(20'000, 'x')), 3);
  EXPECT_EQ(located({&Sale::by_code}, "%' or '\xFF"), 1);
  EXPECT_EQ(located({&Sale::by_code}, "D"), 0);
  EXPECT_EQ(located({&Sale::by_buyer}, "b"), 3);
  EXPECT_EQ(located({}, 1.5_d), 2);
  EXPECT_EQ(located({}, "99999999999999999999999"), 0);
  EXPECT_EQ(located({&Sale::by_date}, Date()), 1);
  EXPECT_EQ(located({&Sale::by_shop, {1}}, day), 2);
  EXPECT_EQ(located({&Sale::by_shop, {1}}, day + 1), 0);
  EXPECT_EQ(located({.key = &Sale::by_date, .descending = true}, day), 2);
  EXPECT_EQ(located({.key = &Sale::by_date, .descending = true}, day - 1), 1);
  EXPECT_EQ(located({.sorted_by = col(&Shop::name)}, "n"), 3);
}

TEST_F(Views, LoadsJoinedRecordsAndGoesOnFromADeletedRow) {
  sql.insert(Sale{.id = 1, .shop = 1, .note = "frágil"});
  sql.insert(Sale{.id = 2, .shop = 9});
  const Selection active{.key = &Sale::by_code, .filter = col(&Shop::active) == 1};
  const ViewRow first = view.find(sql, active, {1}).value();
  EXPECT_FALSE(view.find(sql, active, {2}));

  view.load(first);
  EXPECT_EQ(sale.note + shop.name + parent.name, "frágilCentroNorte");
  EXPECT_EQ(view.field_of(parent.name)->sql(), "SHOP2.NAME");

  sql.remove(sale);
  view.load(view.read_beyond(sql, {&Sale::by_code}, first, forward, 1).at(0));
  EXPECT_EQ(view.current_key(), Values{2});
  EXPECT_EQ(sale.note + shop.name + parent.name, "");
}

TEST_F(Views, APageCostsTheSameAnywhereInALargeTable) {
  sql.execute(
      "execute block as declare i integer = 0; begin while (i < 12000) do begin i = i + 1;"
      " insert into sale values (:i, nullif(mod(:i, 4), 0), iif(mod(:i, 5) = 0, null, date '2026-01-01' + :i / 3000),"
      " trim(decode(mod(:i, 3), 0, '', 1, 'FA', 'NC')), iif(mod(:i, 3) = 0, 'Consumidor Final', 'Cliente ' || mod(:i, "
      "499)),"
      " mod(:i, 7), null); end end");
  constexpr int page = 20;
  const Condition filter = col(&Shop::name) != "Norte";
  const Date day(2026, 1, 3);
  const std::pair<Selection, Value> cases[] = {
      {{nullptr, {}, filter}, 6000},
      {{&Sale::by_date, {}, filter}, day},
      {{nullptr, {}, col(&Sale::id).between(2000, 9000)}, 6000},
      {{&Sale::by_shop}, 2},
      {{&Sale::by_shop, {}, col(&Shop::active) == 1}, 2},
      {{&Sale::by_code, {}, col(&Sale::buyer) == "Cliente 7"}, "FA"},
      {{.sorted_by = col(&Sale::sold_d)}, day},
      {{&Sale::by_code, {}, col(&Sale::code) >= "FA"}, "NC"},
      {{&Sale::by_shop, {3}, filter}, day},
      {{&Sale::by_shop, {0}}, day},
      {{&Sale::by_code, {}, filter}, "FA"},
      {{&Sale::by_code, {"FA"}, filter}, 6000},
      {{&Sale::by_code, {}, col(&Sale::code) == "FA"}, "FA"},
      {{nullptr, {}, col(&Sale::code) == "FA"}, 6000},
      {{&Sale::by_buyer, {}, filter}, "consumidor"},
  };
  for (const auto& [selection, middle] : cases) {
    SCOPED_TRACE(view.leading_field(selection).sql() + " where " + selection.filter.sql);
    const auto measured = [&](const char* action, const auto& read) {
      const std::int64_t before = firebird::rows_read(*connection);
      const auto result = read();
      const std::int64_t rows = firebird::rows_read(*connection) - before;
      EXPECT_LT(rows, 10 * page) << action;
      return result;
    };
    const std::int64_t at_start = firebird::rows_read(*connection);
    const ViewRow places[] = {
        measured("open", [&] { return view.read(sql, selection, forward, page); }).at(0),
        measured("end", [&] { return view.read(sql, selection, backward, page); }).at(0),
        measured("locate", [&] { return view.locate(sql, selection, middle); }).value(),
    };
    EXPECT_GE(firebird::rows_read(*connection) - at_start, 2 * page) << "The counters do not count";
    for (const ViewRow& place : places) {
      SCOPED_TRACE(::testing::PrintToString(place.position));
      measured("down", [&] { return view.read_beyond(sql, selection, place, forward, page); });
      measured("up", [&] { return view.read_beyond(sql, selection, place, backward, page); });
    }
  }
}

// An index that finds the rows of a condition which most rows meet only adds them all up again for every page.
TEST_F(Views, AConditionThatMostRowsMeetCostsAPageNoMoreInALargerTable) {
  const auto add_sales = [&](int first, int last) {
    sql.execute(concat(
        "execute block as declare i integer = ", first, "; begin while (i < ", last,
        ") do begin i = i + 1;"
        " insert into sale values (:i, nullif(mod(:i, 4), 0), date '2026-01-01' + mod(:i, 300),"
        " trim(decode(mod(:i, 3), 0, '', 1, 'FA', 'NC')), 'Cliente ' || mod(:i, 499), mod(:i, 7), null); end end"));
  };
  constexpr int page = 20;
  const Selection most_shops{&Sale::by_code, {}, col(&Sale::shop).in({1, 2, 3})};
  const auto fetched = [&] {
    const std::int64_t before = firebird::page_fetches(*connection);
    const std::vector<ViewRow> first = view.read(sql, most_shops, forward, page);
    const std::vector<ViewRow> last = view.read(sql, most_shops, backward, page);
    view.read_beyond(sql, most_shops, first.back(), forward, page);
    view.read_beyond(sql, most_shops, last.back(), backward, page);
    view.locate(sql, most_shops, "FA");
    return firebird::page_fetches(*connection) - before;
  };
  add_sales(0, 1'000);
  fetched();
  const std::int64_t in_small = fetched();
  add_sales(1'000, 40'000);
  fetched();
  EXPECT_LE(fetched(), in_small * 11 / 10 + 10) << in_small << " pages in the small table";
}

// The last thirty sales are all of the shop asked for, which one older sale in a hundred has: a page that starts among
// them and goes on among the older ones reads about what it shows, and not a hundred rows for each older one.
TEST_F(Views, AWalkThatLeavesRowsThatMeetTheFilterReadsNoFurtherAlone) {
  sql.execute(
      "execute block as declare i integer = 0; begin while (i < 20000) do begin i = i + 1;"
      " insert into sale values (:i, iif(mod(:i, 100) = 0, 2, 1), date '2026-01-01' + :i / 100, 'FA',"
      " 'Cliente ' || mod(:i, 499), mod(:i, 7), null); end end");
  sql.execute(
      "execute block as declare i integer = 100000; begin while (i < 100030) do begin i = i + 1;"
      " insert into sale values (:i, 2, date '2026-12-31', 'FA', 'Cliente ' || :i, mod(:i, 7), null); end end");
  constexpr int page = 20;
  const Selection selection{&Sale::by_code, {}, col(&Sale::shop) == 2};
  const std::vector<ViewRow> last = view.read(sql, selection, backward, page);
  ASSERT_EQ(std::ssize(last), page);
  const std::int64_t before = firebird::rows_read(*connection);
  const std::vector<ViewRow> older = view.read_beyond(sql, selection, last.back(), backward, page);
  EXPECT_LT(firebird::rows_read(*connection) - before, 10 * page);

  const Ids expected = sorted_ids("s.shop = 2", "s.code");
  ASSERT_EQ(std::ssize(expected), 230);
  EXPECT_EQ(ids_of(older), Ids(expected.rbegin() + page, expected.rbegin() + 2 * page));
  EXPECT_EQ(page_through(selection, forward), expected);
  EXPECT_EQ(page_through(selection, backward), expected);
}

// Most sales are of the shops asked for, but none of those of the last code, as where the latest rows are of other
// kinds: the pages read after a locate among the others, which the walk along the key finds soon, cost what they do in
// a small table.
TEST_F(Views, APageAmongRowsThatMostlyMeetAConditionCostsTheSameWhateverTheEndHolds) {
  const auto add_sales = [&](int first, int last) {
    sql.execute(concat(
        "execute block as declare i integer = ", first, "; begin while (i < ", last,
        ") do begin i = i + 1;"
        " insert into sale values (:i, nullif(mod(:i, 4), 0), date '2026-01-01' + mod(:i, 300),"
        " trim(decode(mod(:i, 3), 0, '', 1, 'FA', 'NC')), 'Cliente ' || mod(:i, 499), mod(:i, 7), null); end end"));
  };
  const auto add_others = [&](int first) {
    sql.execute(concat("execute block as declare i integer = ", first, "; begin while (i < ", first + 100,
                       ") do begin i = i + 1;"
                       " insert into sale values (:i, null, date '2026-01-01', 'X', 'Cliente 1', 1, null); end end"));
  };
  constexpr int page = 20;
  const Selection most_shops{&Sale::by_code, {}, col(&Sale::shop).in({1, 2, 3})};
  const auto fetched = [&] {
    const std::int64_t before = firebird::page_fetches(*connection);
    const ViewRow found = view.locate(sql, most_shops, "FA").value();
    view.read_beyond(sql, most_shops, found, forward, page);
    view.read_beyond(sql, most_shops, found, backward, page);
    return firebird::page_fetches(*connection) - before;
  };
  add_sales(0, 1'000);
  add_others(1'000'000);
  fetched();
  const std::int64_t in_small = fetched();
  add_sales(1'000, 40'000);
  add_others(2'000'000);
  fetched();
  EXPECT_LE(fetched(), in_small * 11 / 10 + 10) << in_small << " pages in the small table";
}

// Half of the sales are of the shops asked for, but only a twentieth of the first and the last: too few for a walk
// along the key alone to find a page soon at either end.
TEST_F(Views, APageOfAFewValuesCostsTheSameInALargerTable) {
  const auto add_sales = [&](int first, int last) {
    sql.execute(concat("execute block as declare i integer = ", first, "; begin while (i < ", last,
                       ") do begin i = i + 1;"
                       " insert into sale values (:i, iif(:i <= 100 or :i > ",
                       last - 100,
                       ", iif(mod(:i, 20) = 0, 1 + mod(:i / 20, 2), 3), 1 + mod(:i, 4)),"
                       " iif(mod(:i, 40) = 0, null, date '2026-01-01' + :i / 100), 'FA', 'Cliente ' || mod(:i, 499),"
                       " mod(:i, 7), null); end end"));
  };
  constexpr int page = 20;
  const Selection cases[] = {
      {nullptr, {}, col(&Sale::shop).in({1, 2})},
      {&Sale::by_date, {}, col(&Sale::shop).in({1, 2})},
  };
  const auto fetched = [&](const Selection& selection) {
    const std::int64_t before = firebird::page_fetches(*connection);
    const std::vector<ViewRow> first = view.read(sql, selection, forward, page);
    const std::vector<ViewRow> last = view.read(sql, selection, backward, page);
    view.read_beyond(sql, selection, first.back(), forward, page);
    view.read_beyond(sql, selection, last.back(), backward, page);
    view.read_beyond(sql, selection, last.back(), forward, page);
    view.locate(sql, selection, selection.key ? Value(Date(2026, 6, 1)) : Value(700));
    return firebird::page_fetches(*connection) - before;
  };
  add_sales(0, 1'000);
  // In the order of the key, as one statement over the whole table gives it.
  EXPECT_EQ(page_through(cases[0], forward), sorted_ids("s.shop in (1, 2)", "s.id"));
  EXPECT_EQ(page_through(cases[1], backward), sorted_ids("s.shop in (1, 2)", "s.sold, s.amount"));
  std::vector<std::int64_t> in_small;
  for (const Selection& selection : cases) {
    fetched(selection);
    in_small.push_back(fetched(selection));
  }
  add_sales(1'000, 40'000);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(view.leading_field(cases[i]).sql() + " where " + cases[i].filter.sql);
    fetched(cases[i]);
    EXPECT_LE(fetched(cases[i]), in_small[i] * 11 / 10 + 10) << in_small[i] << " pages in the small table";
  }
}

// A shop's sales are mostly of the codes asked for, but a hundred in a row are not, as a customer's orders among its
// delivery notes. A page that starts among those finds the codes of that shop alone, and not those of every shop: it
// costs the same however many sales the other shops have.
TEST_F(Views, APageOfAFewValuesWithinARangeCostsTheSameWhateverTheRestOfTheTableHolds) {
  const auto add_sales = [&](int first, int last, const std::string& of_shop, const std::string& code) {
    sql.execute(concat("execute block as declare i integer = ", first, "; begin while (i < ", last,
                       ") do begin i = i + 1; insert into sale values (:i, ", of_shop,
                       ", date '2026-01-01' + :i / 100, ", code,
                       ", 'Cliente ' || mod(:i, 499), mod(:i, 7), null);"
                       " end end"));
  };
  const std::string fa_or_nc = "iif(mod(:i, 2) = 0, 'FA', 'NC')";
  add_sales(0, 1'000, "1", fa_or_nc);
  add_sales(1'000, 1'100, "1", "'X'");
  add_sales(1'100, 2'000, "1", fa_or_nc);
  constexpr int page = 20;
  const Selection selection{&Sale::by_shop, {1}, col(&Sale::code).in({"FA", "NC"})};
  const ViewRow before_the_others = view.find(sql, selection, {1'000}).value();
  const Ids all = sorted_ids("s.shop = 1 and s.code in ('FA', 'NC')", "s.sold");
  const auto next = std::ranges::find(all, 1'101);
  ASSERT_LE(next + page, all.end());
  const Ids expected(next, next + page);
  const auto fetched = [&] {
    const std::int64_t before = firebird::page_fetches(*connection);
    const std::vector<ViewRow> rows = view.read_beyond(sql, selection, before_the_others, forward, page);
    EXPECT_EQ(ids_of(rows), expected);
    return firebird::page_fetches(*connection) - before;
  };
  add_sales(100'000, 101'000, "2 + mod(:i, 2)", fa_or_nc);
  fetched();
  const std::int64_t in_small = fetched();
  add_sales(101'000, 220'000, "2 + mod(:i, 2)", fa_or_nc);
  fetched();
  EXPECT_LE(fetched(), in_small * 11 / 10 + 10) << in_small << " pages in the small table";
}

// The codes asked for start with N, and the shops asked for have most sales: a page up from the first of those codes
// has nothing to show, and costs the same however many sales lie before it.
TEST_F(Views, APageBeyondTheFiltersBoundOnTheKeyCostsTheSameWhateverLiesBeyond) {
  const auto add_sales = [&](int first, int last, const std::string& code) {
    sql.execute(
        concat("execute block as declare i integer = ", first, "; begin while (i < ", last,
               ") do begin i = i + 1; insert into sale values (:i, 1 + mod(:i, 3), date '2026-01-01' + :i / 100,"
               " '",
               code, "', 'Cliente ' || mod(:i, 499), mod(:i, 7), null); end end"));
  };
  add_sales(0, 100, "NC");
  add_sales(1'000, 2'000, "FA");
  constexpr int page = 20;
  const Selection selection{&Sale::by_code, {}, col(&Sale::code).starts_with("N") && col(&Sale::shop).in({1, 2})};
  const ViewRow first = view.read(sql, selection, forward, 1).at(0);
  const auto fetched = [&] {
    const std::int64_t before = firebird::page_fetches(*connection);
    EXPECT_TRUE(view.read_beyond(sql, selection, first, backward, page).empty());
    return firebird::page_fetches(*connection) - before;
  };
  fetched();
  const std::int64_t in_small = fetched();
  add_sales(2'000, 120'000, "FA");
  fetched();
  EXPECT_LE(fetched(), in_small * 11 / 10 + 10) << in_small << " pages in the small table";
}

// A twentieth of the sales of the shops asked for have the amount asked for, and every buyer's name starts as asked:
// a walk of each shop's sales finds a page within some twenty times its rows, and needs no index of the buyers, whose
// sales are those of the whole table.
TEST_F(Views, APageOfAFewValuesThatAnotherConditionThinsCostsTheSameInALargerTable) {
  const auto add_sales = [&](int first, int last) {
    sql.execute(concat("execute block as declare i integer = ", first, "; begin while (i < ", last,
                       ") do begin i = i + 1; insert into sale values (:i, 1 + mod(:i, 3),"
                       " date '2026-01-01' + :i / 100, 'FA', 'Cliente ' || :i, mod(:i, 20), null); end end"));
  };
  constexpr int page = 20;
  const Selection selection{
      nullptr, {}, col(&Sale::shop).in({1, 2}) && col(&Sale::buyer).starts_with("Cliente") && col(&Sale::amount) == 0};
  const auto fetched = [&] {
    const std::int64_t before = firebird::page_fetches(*connection);
    const std::vector<ViewRow> first = view.read(sql, selection, forward, page);
    const std::vector<ViewRow> last = view.read(sql, selection, backward, page);
    EXPECT_EQ(std::ssize(first), page);
    view.read_beyond(sql, selection, first.back(), forward, page);
    view.read_beyond(sql, selection, last.back(), backward, page);
    return firebird::page_fetches(*connection) - before;
  };
  add_sales(0, 2'000);
  EXPECT_EQ(page_through(selection, forward), sorted_ids("s.shop in (1, 2) and s.amount = 0", "s.id"));
  fetched();
  const std::int64_t in_small = fetched();
  add_sales(2'000, 120'000);
  fetched();
  EXPECT_LE(fetched(), in_small * 11 / 10 + 10) << in_small << " pages in the small table";
}

// The shops asked for have sixty sales, the latest, and the codes are texts: where the other shops' sales of a code
// come first, a walk along the codes would pass them all. Each shop's sales are walked by code instead, and merged in
// the order of their bytes, as the index keeps them, so that a page costs the same whatever the other shops sell.
TEST_F(Views, APageOfAFewValuesInTheOrderOfATextCostsTheSameInALargerTable) {
  const auto add_sales = [&](int first, int last, const std::string& of_shop) {
    sql.execute(concat("execute block as declare i integer = ", first, "; begin while (i < ", last,
                       ") do begin i = i + 1; insert into sale values (:i, ", of_shop,
                       ", date '2026-01-01' + mod(:i, 300), decode(mod(:i, 7), 0, 'A', 1, 'A B', 2, 'A!', 3, 'AB',"
                       " 4, 'ñ', 5, '%', 'b'), 'Cliente ' || :i, mod(:i, 20), null); end end"));
  };
  constexpr int page = 20;
  const Selection selection{&Sale::by_code, {}, col(&Sale::shop).in({1, 2})};
  const auto fetched = [&] {
    const std::int64_t before = firebird::page_fetches(*connection);
    const std::vector<ViewRow> first = view.read(sql, selection, forward, page);
    const std::vector<ViewRow> last = view.read(sql, selection, backward, page);
    EXPECT_EQ(std::ssize(first), page);
    view.read_beyond(sql, selection, first.back(), forward, page);
    view.read_beyond(sql, selection, last.back(), backward, page);
    view.locate(sql, selection, "AB");
    return firebird::page_fetches(*connection) - before;
  };
  add_sales(0, 2'000, "3");
  add_sales(1'000'000, 1'000'060, "1 + mod(:i, 2)");
  EXPECT_EQ(page_through(selection, forward), sorted_ids("s.shop in (1, 2)", "s.code"));
  EXPECT_EQ(page_through(selection, backward), sorted_ids("s.shop in (1, 2)", "s.code"));
  fetched();
  const std::int64_t in_small = fetched();
  add_sales(2'000, 100'000, "3");
  fetched();
  EXPECT_LE(fetched(), in_small * 11 / 10 + 10) << in_small << " pages in the small table";
}

// The newest sales of shops 1 and 2 of codes A and B with no amount, newest first. The table's newest sales are of
// code Z, so few of the rows where the key's walk starts are of those codes; each shop's own newest are or are not, as
// the case gives. A page reads each shop's own rows, or where few of them are of the codes finds those by the index of
// a code within a shop, and never adds up the codes' sales of the whole table, which its older history swells: the
// index's pages of those would be read for every page.
TEST_F(Views, APageOfAFewValuesGoesByTheirOwnRowsAndNotByTheWholeTablesOfTheirCodes) {
  const auto add = [&](int first, int last, const char* shops, const char* sold, const char* code, const char* amount) {
    sql.execute(concat("execute block as declare i integer = ", first, "; begin while (i < ", last,
                       ") do begin i = i + 1; insert into sale values (:i, ", shops, ", ", sold, ", ", code,
                       ", 'Cliente', ", amount, ", null); end end"));
  };
  constexpr int page = 20;
  const Selection selection{
      &Sale::by_date, {}, col(&Sale::shop).in({1, 2}) && col(&Sale::code).in({"A", "B"}) && col(&Sale::amount) == 0};
  const auto fetched = [&] {
    const std::int64_t before = firebird::page_fetches(*connection);
    const std::vector<ViewRow> last = view.read(sql, selection, backward, page);
    EXPECT_EQ(std::ssize(last), page);
    view.read_beyond(sql, selection, last.back(), backward, page);
    return firebird::page_fetches(*connection) - before;
  };
  // The shops of the newest sales, and of the older history that the larger table adds.
  const std::pair<const char*, const char*> cases[] = {{"3", "1 + mod(:i, 3)"}, {"1 + mod(:i, 2)", "3"}};
  for (const auto& [newest, older] : cases) {
    SCOPED_TRACE(concat("newest of shop ", newest, ", older of ", older));
    sql.execute("delete from sale");
    add(0, 2'000, "1 + mod(:i, 2)", "date '2026-01-01' + :i / 100", "iif(mod(:i, 3) = 0, 'A', 'B')", "mod(:i, 7)");
    add(2'000, 2'300, newest, "date '2026-06-01' + :i / 100", "'Z'", "0");
    EXPECT_EQ(page_through(selection, backward),
              sorted_ids("s.shop in (1, 2) and s.code in ('A', 'B') and s.amount = 0", "s.sold, s.amount"));
    fetched();
    const std::int64_t in_small = fetched();
    add(10'000, 70'000, older, "date '2020-01-01' + :i / 1000", "iif(mod(:i, 2) = 0, 'A', 'B')", "1");
    fetched();
    EXPECT_LE(fetched(), in_small * 101 / 100 + 10) << in_small << " pages in the small table";
  }
}

// The sales of shops 1 and 2 of code A, newest first, where one sale in forty of a day is of that code and the older
// history is all of it. A page that goes on within the day finds the code's sales of that day, and not those of each
// shop, which the history swells.
TEST_F(Views, APageWithinADayFindsTheListsRowsOfThatDayWhateverTheHistoryHolds) {
  const auto add = [&](int first, int last, const char* sold, const char* code, const char* amount) {
    sql.execute(concat("execute block as declare i integer = ", first, "; begin while (i < ", last,
                       ") do begin i = i + 1; insert into sale values (:i, 1 + mod(:i, 2), ", sold, ", ", code,
                       ", 'Cliente', ", amount, ", null); end end"));
  };
  constexpr int page = 20;
  const Selection selection{&Sale::by_date, {}, col(&Sale::shop).in({1, 2}) && col(&Sale::code).in({"A", "C"})};
  add(0, 1'200, "date '2026-06-01'", "iif(mod(:i, 80) in (0, 41), 'A', 'Z')", "mod(:i, 7)");
  EXPECT_EQ(page_through(selection, backward),
            sorted_ids("s.shop in (1, 2) and s.code in ('A', 'C')", "s.sold, s.amount"));
  const ViewRow newest = view.read(sql, selection, backward, 1).front();
  const auto fetched = [&] {
    const std::int64_t before = firebird::page_fetches(*connection);
    EXPECT_EQ(std::ssize(view.read_beyond(sql, selection, newest, backward, page)), page);
    return firebird::page_fetches(*connection) - before;
  };
  fetched();
  const std::int64_t in_small = fetched();
  add(10'000, 130'000, "date '2020-01-01' + :i / 1000", "'A'", "0");
  fetched();
  EXPECT_LE(fetched(), in_small * 102 / 100 + 10) << in_small << " pages in the small table";
}

}  // namespace
}  // namespace zelvor::db
