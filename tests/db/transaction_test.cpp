#include <optional>
#include <thread>
#include <vector>

#include "sample_database.h"

namespace zelvor::db {
namespace {

using Kind = DatabaseError::Kind;

class Transactions : public SampleDatabase {
 protected:
  Rows stored_shops() { return other.rows("select id from shop order by id"); }

  Sql other = another_workstation();
};

TEST_F(Transactions, AScopeLeftWithoutCommitUndoesOnlyItsOwnWork) {
  Transaction outer(sql);
  sql.insert(Shop{.id = 1});
  {
    Transaction undone(sql);
    sql.insert(Shop{.id = 2});
    Transaction inner(sql);
    sql.insert(Shop{.id = 3});
    inner.commit();
  }
  Transaction kept(sql);
  sql.insert(Shop{.id = 4});
  EXPECT_THROW(sql.insert(Shop{.id = 4}), DatabaseError);
  kept.commit();
  EXPECT_EQ(stored_shops(), Rows{});
  outer.commit();
  {
    Transaction undone(sql);
    sql.insert(Shop{.id = 5});
  }
  EXPECT_FALSE(sql.in_transaction());
  EXPECT_EQ(stored_shops(), (Rows{{1}, {4}}));
}

// What the bench reads of the engine's counters: a commit writes the pages of its rows and their index.
TEST_F(Transactions, TheEngineCountsThePagesThatACommitWrites) {
  EXPECT_EQ(sql.rows("select id from shop"), Rows{});
  const std::int64_t before = firebird::page_writes(*connection);
  Transaction transaction(sql);
  for (int id = 1; id <= 100; ++id) sql.insert(Shop{.id = id});
  transaction.commit();
  EXPECT_GE(firebird::page_writes(*connection) - before, 2);
}

// Each writer goes through every way of waiting for a row that the others change: a lock of its key, a locking read of
// rows by a condition, and updates in and out of a transaction. None misses the row, and no write is lost.
TEST_F(Transactions, WritersOfOneRowQueueAndNoneIsLost) {
  constexpr int workstations = 8;
  constexpr int rounds = 60;
  sql.insert(Shop{.id = 1});
  const auto count_up = [&] {
    Sql own = another_workstation();
    for (int i = 0; i < rounds; ++i) {
      Transaction locking(own);
      Shop shop = own.lock<Shop>(1).value();
      ++shop.parent;
      own.update(shop);
      locking.commit();

      Transaction selecting(own);
      const Rows locked = own.rows("select parent from shop where parent >= 0 with lock");
      ASSERT_EQ(locked.size(), 1U);
      own.execute("update shop set parent = ? where id = 1", locked.front().front().as<int>() + 1);
      selecting.commit();

      Transaction updating(own);
      own.execute("update shop set parent = parent + 1 where id = 1");
      updating.commit();

      own.execute("update shop set parent = parent + 1");
    }
  };
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < workstations; ++i) threads.emplace_back([&] { EXPECT_NO_THROW(count_up()); });
  }
  EXPECT_EQ(sql.find<Shop>(1)->parent, 4 * workstations * rounds);
}

// An engine that answers the first locks of a row, or all of them, as if there were no such row.
class MissingLocks final : public Connection {
 public:
  MissingLocks(std::unique_ptr<Connection> real, int misses) : real_(std::move(real)), misses_(misses) {}
  Result execute(std::string_view statement, std::span<const Value> values) override {
    Result result = real_->execute(statement, values);
    if (statement.ends_with("with lock") && locks_++ < misses_) result.rows.clear();
    return result;
  }
  void begin() override { real_->begin(); }
  void commit() override { real_->commit(); }
  void rollback() noexcept override { real_->rollback(); }
  void set_options(const TransactionOptions& options) override { real_->set_options(options); }

  int locks() const { return locks_; }

 private:
  std::unique_ptr<Connection> real_;
  int misses_;
  int locks_ = 0;
};

// A workstation on such an engine, which `engine` is set to once it connects.
Sql missing_locks(const firebird::Address& address, int misses, MissingLocks*& engine) {
  return Sql(
      [&address, misses, &engine] {
        auto opened = std::make_unique<MissingLocks>(firebird::connect(address), misses);
        engine = opened.get();
        return opened;
      },
      Dialect(Engine::firebird));
}

TEST_F(Transactions, ALockThatFindsNoRowIsBelievedOnlyWhereThereIsNone) {
  constexpr int always = 1000;
  const struct {
    int key;
    int misses;
    std::optional<int> found;
    std::optional<Kind> failure;
  } cases[] = {
      {.key = 1, .misses = 0, .found = 7}, {.key = 1, .misses = 1, .found = 7},
      {.key = 1, .misses = 3, .found = 7}, {.key = 2, .misses = 0},
      {.key = 2, .misses = always},        {.key = 1, .misses = always, .failure = Kind::lock_timeout},
  };
  sql.insert(Shop{.id = 1, .parent = 7});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << ", misses " << c.misses);
    MissingLocks* engine = nullptr;
    Sql own = missing_locks(address, c.misses, engine);
    Transaction locking(own);
    if (c.failure) {
      EXPECT_EQ(failure_of([&] { own.lock<Shop>(c.key); }).kind(), *c.failure);
      continue;
    }
    const std::optional<Shop> shop = own.lock<Shop>(c.key);
    EXPECT_EQ(shop ? std::optional(shop->parent) : std::nullopt, c.found);
    // A lock that found its row was not run again, nor one of a row that is not there.
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->locks(), c.found ? c.misses + 1 : 1);
  }
}

// Rows locked by a condition come in one statement, unless the engine answers it without some of them: then each row
// that a plain read finds is locked by its key, as a lone row is.
TEST_F(Transactions, RowsLockedByAConditionAreLockedInOneStatementOrEachByItsKey) {
  constexpr int always = 1000;
  const struct {
    int parent;
    int misses;
    std::vector<int> found;
    int locks;
    std::optional<Kind> failure;
  } cases[] = {
      {.parent = 7, .misses = 0, .found = {1, 2, 3}, .locks = 1},
      {.parent = 7, .misses = 1, .found = {1, 2, 3}, .locks = 4},
      {.parent = 7, .misses = 2, .found = {1, 2, 3}, .locks = 5},
      {.parent = 8, .misses = 0, .found = {}, .locks = 1},
      {.parent = 8, .misses = always, .found = {}, .locks = 1},
      {.parent = 7, .misses = always, .failure = Kind::lock_timeout},
  };
  for (const int id : {3, 1, 2}) sql.insert(Shop{.id = id, .parent = 7});
  sql.insert(Shop{.id = 4, .parent = 9});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "parent " << c.parent << ", misses " << c.misses);
    MissingLocks* engine = nullptr;
    Sql own = missing_locks(address, c.misses, engine);
    Transaction locking(own);
    const Condition where{"parent = ?", {c.parent}};
    if (c.failure) {
      EXPECT_EQ(failure_of([&] { own.lock_where<Shop>(where); }).kind(), *c.failure);
      continue;
    }
    std::vector<int> found;
    for (const Shop& shop : own.lock_where<Shop>(where)) found.push_back(shop.id);
    EXPECT_EQ(found, c.found);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->locks(), c.locks);
    // They are held: another's write waits for this transaction.
    if (!c.found.empty()) {
      other.set_options({.lock_timeout_seconds = 0});
      EXPECT_EQ(failure_of([&] { other.execute("update shop set name = 'otro' where id = 2"); }).kind(),
                Kind::lock_timeout);
    }
  }
}

TEST_F(Transactions, AHeldRowCanBeReadButItsWritersTimeOut) {
  sql.insert(Shop{.id = 1, .name = "antes"});
  Transaction holder(sql);
  sql.update(Shop{.id = 1, .name = "después"});

  EXPECT_EQ(other.find<Shop>(1)->name, "antes");
  for (const int seconds : {0, 1}) {
    other.set_options({.lock_timeout_seconds = seconds});
    EXPECT_EQ(failure_of([&] { other.execute("delete from shop"); }).kind(), Kind::lock_timeout);
    Transaction waiter(other);
    EXPECT_EQ(failure_of([&] { other.lock<Shop>(1); }).kind(), Kind::lock_timeout);
  }
}

// A turn that writes no row: while one transaction reserves the table, another that would reserve it waits, and its
// writers wait, but its readers do not.
TEST_F(Transactions, AReservedTableHoldsOffOtherReservationsAndWritersButNoReaders) {
  sql.insert(Shop{.id = 1, .name = "antes"});
  sql.set_options({.reserved_table = "shop"});
  std::optional<Transaction> turn(std::in_place, sql);

  EXPECT_EQ(other.find<Shop>(1)->name, "antes");
  other.set_options({.lock_timeout_seconds = 0});
  EXPECT_EQ(failure_of([&] { other.update(Shop{.id = 1, .name = "después"}); }).kind(), Kind::lock_timeout);
  other.set_options({.lock_timeout_seconds = 0, .reserved_table = "shop"});
  EXPECT_EQ(failure_of([&] { Transaction next(other); }).kind(), Kind::lock_timeout);
  EXPECT_FALSE(other.in_transaction());

  // One that waits begins when the first ends.
  other.set_options({.lock_timeout_seconds = 5, .reserved_table = "shop"});
  std::jthread ending([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    turn.reset();
  });
  Transaction next(other);
  ending.join();
  other.update(Shop{.id = 1, .name = "después"});
  next.commit();
  EXPECT_EQ(sql.find<Shop>(1)->name, "después");
}

TEST_F(Transactions, AClaimOfAKeyTellsWhetherAnotherHoldsItWithoutWaitingOrFailing) {
  sql.execute("create table claimed (id integer not null constraint claimed_id primary key)");
  const std::string claim = sql.dialect().claim_key("claimed", "id");
  sql.execute("insert into claimed (id) values (1)");
  Transaction holder(sql);
  sql.execute("insert into claimed (id) values (2)");

  other.set_options({.lock_timeout_seconds = 0});
  Transaction claims(other);
  EXPECT_EQ(other.value<int>(claim, 1), 1);
  EXPECT_EQ(other.value<int>(claim, 2), 1);
  EXPECT_EQ(other.value<int>(claim, 3), 0);
  EXPECT_EQ(other.rows("select id from claimed order by id"), (Rows{{1}, {3}}));
}

// The probe for a free key, which writes nothing; the same connection with the usual options reads as before.
TEST_F(Transactions, AReaderOfLatestVersionsIsToldOfTheKeysThatAnotherHoldsUntilItsCommit) {
  const std::string is_held = sql.dialect().key_range_is_held("shop", "id");
  sql.insert(Shop{.id = 1, .name = "antes"});
  Transaction holder(sql);
  sql.insert(Shop{.id = 2});
  sql.update(Shop{.id = 1, .name = "después"});

  other.set_options({.lock_timeout_seconds = 0, .isolation = Isolation::latest});
  struct Range {
    int from, to, held;
  };
  for (const Range& range : {Range{1, 1, 1}, {2, 2, 1}, {3, 3, 0}, {3, 9, 0}, {0, 5, 1}}) {
    EXPECT_EQ(other.value<int>(is_held, range.from, range.to), range.held) << range.from << " to " << range.to;
  }
  EXPECT_EQ(failure_of([&] { other.find<Shop>(2); }).kind(), Kind::lock_timeout);
  other.set_options({});
  EXPECT_EQ(other.find<Shop>(1)->name, "antes");
  EXPECT_FALSE(other.find<Shop>(2));

  holder.commit();
  other.set_options({.lock_timeout_seconds = 0, .isolation = Isolation::latest});
  EXPECT_EQ(other.find<Shop>(1)->name, "después");
  EXPECT_EQ(other.value<int>(is_held, 2, 2), 1);
  EXPECT_EQ(stored_shops(), (Rows{{1}, {2}}));
}

TEST_F(Transactions, ASnapshotNeitherSeesNorOverwritesALaterChange) {
  sql.insert(Shop{.id = 1});
  sql.set_options({.isolation = Isolation::snapshot});
  Transaction snapshot(sql);
  other.update(Shop{.id = 1, .active = 1});
  EXPECT_EQ(sql.find<Shop>(1)->active, 0);
  EXPECT_EQ(failure_of([&] { sql.update(Shop{.id = 1}); }).kind(), Kind::lock_timeout);
}

TEST_F(Transactions, NothingOfALostTransactionIsStoredAndTheNextOneReconnects) {
  {
    Transaction lost(sql);
    sql.insert(Shop{.id = 1});
    other.execute("delete from mon$attachments where mon$attachment_id = ?",
                  sql.value<int>("select current_connection from rdb$database"));
    // The engine ends the connection in its own time.
    const auto keep_reading = [&] {
      while (true) sql.find<Shop>(1);
    };
    EXPECT_EQ(failure_of(keep_reading).kind(), Kind::connection_lost);
    EXPECT_EQ(failure_of([&] { sql.insert(Shop{.id = 2}); }).kind(), Kind::connection_lost);
    EXPECT_EQ(failure_of([&] { lost.commit(); }).kind(), Kind::connection_lost);
  }
  sql.insert(Shop{.id = 3});
  EXPECT_EQ(stored_shops(), (Rows{{3}}));
}

// A server that is starting, or ending its connections, refuses one with words of its own: to a workstation that had
// the database, that is a lost connection all the same; to one that never had it, the refusal it is.
TEST_F(Transactions, ADatabaseThatCannotBeReachedAgainIsLost) {
  int connections = 0;
  Sql lost(
      [&]() -> std::unique_ptr<Connection> {
        if (++connections > 1) throw DatabaseError(Kind::other, "No se puede abrir la base de datos.");
        return firebird::connect(address);
      },
      Dialect(Engine::firebird));
  lost.insert(Shop{.id = 1});
  lost.disconnect();
  const DatabaseError again = failure_of([&] { lost.find<Shop>(1); });
  EXPECT_EQ(again.kind(), Kind::connection_lost);
  EXPECT_STREQ(again.what(), "No se puede abrir la base de datos.");

  Sql never(
      []() -> std::unique_ptr<Connection> { throw DatabaseError(Kind::other, "No se puede abrir la base de datos."); },
      Dialect(Engine::firebird));
  EXPECT_EQ(failure_of([&] { never.find<Shop>(1); }).kind(), Kind::other);
}

}  // namespace
}  // namespace zelvor::db
