#include "db/pool.h"

#include <set>

#include "sample_database.h"

namespace zelvor::db {
namespace {

class Pool : public SampleDatabase {
 protected:
  static int number_of(Connection& connection) {
    return connection.execute("select current_connection from rdb$database", {}).rows.at(0).front().as<int>();
  }

  const Connector connect = pooled([this] { return firebird::connect(address); });
};

TEST_F(Pool, LendsAConnectionToOneUserAtATimeAndKeepsNothingOfTheirWork) {
  std::unique_ptr<Connection> first = connect();
  const int number = number_of(*first);
  EXPECT_NE(number_of(*connect()), number);

  first->begin();
  first->execute("insert into shop values (1, 'Centro', 1, 0)", {});
  first.reset();

  const std::unique_ptr<Connection> again = connect();
  EXPECT_EQ(number_of(*again), number);
  EXPECT_TRUE(again->execute("select id from shop", {}).rows.empty());
}

// A form that saves a new voucher uses its own, one aside and one that probes; the next form finds them all.
TEST_F(Pool, KeepsTheThreeConnectionsOfAFormForTheNext) {
  std::set<int> numbers;
  {
    std::vector<std::unique_ptr<Connection>> form;
    for (int i = 0; i < 3; ++i) numbers.insert(number_of(*form.emplace_back(connect())));
  }
  std::vector<std::unique_ptr<Connection>> next;
  std::set<int> again;
  for (int i = 0; i < 3; ++i) again.insert(number_of(*next.emplace_back(connect())));
  EXPECT_EQ(again, numbers);
}

TEST_F(Pool, ReplacesAConnectionThatWasLostWhileIdle) {
  const int lost = number_of(*connect());
  ASSERT_EQ(sql.execute("delete from mon$attachments where mon$attachment_id = ?", lost), 1);
  // The engine ends it in the background.
  while (another_workstation().value<int>("select count(*) from mon$attachments where mon$attachment_id = ?", lost)) {
  }
  EXPECT_NE(number_of(*connect()), lost);
}

// Told by a statement that it was lost, a connection is not lent again, even though it still answers: what it was doing
// may be left behind in it.
TEST_F(Pool, DropsAConnectionThatItsUserFoundLost) {
  class Failing final : public Connection {
   public:
    explicit Failing(std::unique_ptr<Connection> real) : real_(std::move(real)) {}
    Result execute(std::string_view statement, std::span<const Value> values) override {
      if (statement == "lost") throw DatabaseError(DatabaseError::Kind::connection_lost, "lost");
      return real_->execute(statement, values);
    }
    void begin() override { real_->begin(); }
    void commit() override { real_->commit(); }
    void rollback() noexcept override { real_->rollback(); }
    void set_options(const TransactionOptions& options) override { real_->set_options(options); }
    void ping() override { real_->ping(); }

   private:
    std::unique_ptr<Connection> real_;
  };
  const Connector failing = pooled([this] { return std::make_unique<Failing>(firebird::connect(address)); });

  std::unique_ptr<Connection> first = failing();
  const int number = number_of(*first);
  EXPECT_THROW(first->execute("lost", {}), DatabaseError);
  first.reset();
  EXPECT_NE(number_of(*failing()), number);
}

}  // namespace
}  // namespace zelvor::db
