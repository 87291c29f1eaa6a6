#include <gmock/gmock.h>

#include <optional>

#include "db/pool.h"
#include "sample_database.h"
#include "support/server/firebird_server.h"

namespace zelvor::db {
namespace {

using ::testing::HasSubstr;
using Kind = DatabaseError::Kind;

// The sample database on a server of its own, as the workstations of a shop reach it.
class OnAServer : public SampleDatabase {
 protected:
  OnAServer() {
    sql.insert(Shop{.id = 1, .name = "Centro"});
    sql.disconnect();
    server.emplace(address.database);
  }

  Sql workstation(Connector connector) const { return {std::move(connector), Dialect(Engine::firebird)}; }
  Connector to_server() const {
    return [this] { return firebird::connect(server->address()); };
  }

  std::optional<testing::FirebirdServer> server;
};

// A server that ends a connection, as it does with all of them when it is stopped, fails the closing of the cursor
// that the client sends with its next request; if that request opens the same statement again, the server answers
// that its cursor is still open. The workstation has lost its connection all the same, and is told so, on a connection
// of its own or one lent by a pool, and the next statement connects again.
TEST_F(OnAServer, ACursorThatTheServerEndedTheConnectionWithoutClosingIsALostConnection) {
  Sql administrator = workstation(to_server());
  for (const Connector& connector : {to_server(), pooled(to_server())}) {
    Sql clerk = workstation(connector);
    const int attachment = clerk.value<int>("select current_connection from rdb$database");
    // The same statement twice, so that it is read from the connection's cache.
    for (int read = 0; read < 2; ++read) EXPECT_EQ(clerk.find<Shop>(1)->name, "Centro");
    ASSERT_EQ(administrator.execute("delete from mon$attachments where mon$attachment_id = ?", attachment), 1);

    const DatabaseError lost = failure_of([&] { clerk.find<Shop>(1); });
    EXPECT_EQ(lost.kind(), Kind::connection_lost);
    EXPECT_THAT(lost.what(), HasSubstr("Se perdió la conexión con la base de datos"));
    EXPECT_EQ(clerk.find<Shop>(1)->name, "Centro");
    EXPECT_NE(clerk.value<int>("select current_connection from rdb$database"), attachment);
  }
}

// A connection that a workstation holds between its transactions, as a form that stays open does, is lost when the
// server restarts meanwhile. Its next transaction begins on a new connection, without a word to the clerk; while the
// server is still down, the clerk is told that the connection is lost.
TEST_F(OnAServer, ATransactionAfterARestartBeginsOnANewConnection) {
  for (const Connector& connector : {to_server(), pooled(to_server())}) {
    Sql clerk = workstation(connector);
    EXPECT_EQ(clerk.find<Shop>(1)->name, "Centro");
    server->kill();
    const DatabaseError down = failure_of([&] { Transaction transaction(clerk); });
    EXPECT_EQ(down.kind(), Kind::connection_lost);
    server->start();
    EXPECT_EQ(clerk.find<Shop>(1)->name, "Centro");

    server->kill();
    server->start();
    Transaction transaction(clerk);
    clerk.insert(Shop{.id = 2, .name = "Norte"});
    transaction.commit();
    EXPECT_EQ(clerk.find<Shop>(2)->name, "Norte");
    clerk.execute("delete from shop where id = 2");
  }
}

}  // namespace
}  // namespace zelvor::db
