#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/invoicing/invoicing_test.h"

namespace zelvor::sales {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Rows;

// The form's entry in the audit trail is closed by the save that ends the form, in that save's own transaction.
class InvoiceAudit : public testing::InvoicingTest {
 protected:
  void begin() {
    start_voucher("FAA", "Corralón Norte");
    add_line("TOR-10", 1);
  }
  // Its response, or "open".
  Rows trail() {
    return db.rows(
        "select iif(fin is null, 'open', respuesta) from seg_auditoria where procedimiento = 'Facturas:Ficha'");
  }
  // Fails the save's commit, the first after the closing has been written.
  void fail_the_commit() {
    db.fail_when([closing = false](std::string_view statement) mutable {
      if (statement.starts_with("update seg_auditoria")) closing = true;
      return closing && statement == "commit";
    });
  }
};

TEST_F(InvoiceAudit, TheClosingIsTheLastStatementBeforeTheCommitOfTheSave) {
  begin();
  struct Seen {
    std::string statement;
    bool in_transaction;
  };
  std::vector<Seen> seen;
  db.time_statements([&](const testing::StatementMonitor::Timing& timing) {
    seen.push_back({std::string(timing.statement), timing.in_transaction});
  });
  save();
  db.time_statements({});

  // The closing, and what next writes or ends a transaction on the form's connection.
  std::vector<std::string> from_closing;
  for (auto at = seen.begin(); at != seen.end(); ++at) {
    if (!at->statement.starts_with("update seg_auditoria")) continue;
    EXPECT_TRUE(at->in_transaction);
    from_closing.push_back(at->statement);
    const auto next =
        std::find_if(at + 1, seen.end(), [](const Seen& later) { return !later.statement.starts_with("select"); });
    if (next != seen.end()) from_closing.push_back(next->statement);
  }
  EXPECT_THAT(from_closing, ElementsAre(HasSubstr("update seg_auditoria"), "commit"));
  EXPECT_EQ(trail(), (Rows{{"1"}}));
}

// Nothing says "completed" for a voucher that was not stored; the form then closes its entry with its own answer.
TEST_F(InvoiceAudit, AFailedCommitLeavesTheEntryToTheForm) {
  const int before = newest_voucher();
  for (const bool saved_again : {true, false}) {
    SCOPED_TRACE(saved_again ? "saved again" : "abandoned");
    db.execute("delete from seg_auditoria");
    begin();
    fail_the_commit();
    user.press("?OK");
    EXPECT_THAT(user.answer(), HasSubstr("Error al grabar el comprobante."));
    db.stop_failing();
    EXPECT_EQ(trail(), (Rows{{"open"}}));

    if (saved_again) {
      save();
    } else {
      abandon();
    }
    EXPECT_EQ(trail(), (Rows{{saved_again ? "1" : "2"}}));
  }
  EXPECT_EQ(newest_voucher(), before + 1);
}

}  // namespace
}  // namespace zelvor::sales
