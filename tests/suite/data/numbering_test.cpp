/*
 * Tests how transaction ids and voucher numbers are given out, alone and under competition. An id
 * is claimed by inserting its row in transacciones, so it returns to the pool if the surrounding
 * transaction is rolled back, and an id held by someone else is skipped. Voucher numbers come from
 * a counter kept in the voucher type, which may be borrowed from another type. Many tests use two
 * connections, db.sql for the rival and context().sql for the code under test. The last tests
 * cover what a form takes over when the user chooses a type.
 */
#include "suite/data/numbering.h"

#include <atomic>
#include <stdexcept>
#include <vector>

#include "support/program/program_test.h"
#include "tables/cbtes.h"

namespace zelvor::testing {
namespace {

using namespace suite;

class Numbering : public ProgramTest {
 protected:
  // Sets the counter of all types to 10, the first number that the tests below expect.
  Numbering() { db.execute("update cbtes_tipos set tipo_num = 'AUT', proximo_nro = 10"); }

  int counter(const char* type) {
    return db.sql.value<int>("select proximo_nro from cbtes_tipos where id_tipo_cbte = ?", type);
  }
};

TEST_F(Numbering, TransactionIdIsTheHighestPlusOneAndGoesWithItsTransaction) {
  EXPECT_EQ(new_transaction_id(context(), "primera"), 1);
  db.execute("insert into transacciones (id_trans) values (40)");
  {
    // Never committed, so the end of the block rolls it back and 41 is free to be given again.
    const db::Transaction abandoned(context().sql);
    EXPECT_EQ(new_transaction_id(context()), 41);
  }
  // User -1 is stored as NULL in the second row.
  restart(-1);
  EXPECT_EQ(new_transaction_id(context()), 41);
  EXPECT_EQ(db.rows("select id_trans, id_usuario, descripcion from transacciones where id_trans <> 40 order by 1"),
            (Rows{{"1", "1", "primera"}, {"41", "NULL", ""}}));
}

// The counter shows the last id given out; the other forms the one that their save would take now.
TEST_F(Numbering, ProvisionalIdIsTheNextOrTheLastGiven) {
  EXPECT_EQ(provisional_transaction_id(context()), 1);
  // With no transaction stored, the last id given is 0 and the next is 1.
  EXPECT_EQ(provisional_transaction_id(context(), ProvisionalId::last_given), 0);
  db.execute("insert into transacciones (id_trans) values (40)");
  EXPECT_EQ(provisional_transaction_id(context()), 41);
  EXPECT_EQ(provisional_transaction_id(context(), ProvisionalId::last_given), 40);
}

TEST_F(Numbering, IdThatAnOpenTransactionHoldsIsPassedOverWithoutWaitingForIt) {
  // Stays open to the end of the test, so the row of id 1 is held but not committed while the
  // other connection asks.
  db::Transaction stalled(db.sql);
  db.execute("insert into transacciones (id_trans) values (1)");
  EXPECT_EQ(new_transaction_id(context()), 2);
}

std::vector<int> values_of(const std::vector<TakenTransactionId>& ids) {
  std::vector<int> values;
  for (const TakenTransactionId& id : ids) values.push_back(id.value());
  return values;
}

// A save that stores several vouchers takes their ids at once, in one question where nobody else holds any of them.
// An id that another save holds is passed over without waiting for it, and no free one below it is.
TEST_F(Numbering, SeveralIdsAreTakenAtOnceAndGoWithTheirTransaction) {
  db.execute("insert into transacciones (id_trans) values (40)");
  // Taking several ids requires an open transaction on the caller's connection.
  EXPECT_THROW(new_transaction_ids(context(), 2), std::logic_error);
  std::atomic<int> probes = 0;
  // Counts the statements that ask for a range of ids, recognised by a piece of their text. Three
  // ids must cost one such question, not three.
  db.time_statements([&](const StatementMonitor::Timing& timing) {
    if (timing.statement.find(" between :k and :l ") != std::string_view::npos) ++probes;
  });
  {
    const db::Transaction abandoned(context().sql);
    EXPECT_EQ(values_of(new_transaction_ids(context(), 3, "plan")), (std::vector{41, 42, 43}));
  }
  EXPECT_EQ(probes, 1);
  // The monitor refers to a local counter, so it is taken off before that goes out of scope.
  db.time_statements(nullptr);

  {
    // The rival holds 42. The answer fills up with the free ids around it, 41, 43 and 44, and
    // since the rival never commits, 42 is missing from the rows below.
    db::Transaction stalled(db.sql);
    db.execute("insert into transacciones (id_trans) values (42)");
    db::Transaction transaction(context().sql);
    EXPECT_EQ(values_of(new_transaction_ids(context(), 3, "plan")), (std::vector{41, 43, 44}));
    transaction.commit();
  }
  EXPECT_EQ(db.rows("select id_trans, id_usuario, descripcion from transacciones order by 1"),
            (Rows{{"40", "0", ""}, {"41", "1", "plan"}, {"43", "1", "plan"}, {"44", "1", "plan"}}));
}

// Some take their ids before their transaction opens, some in it, and some three at a time, for three vouchers.
TEST_F(Numbering, EightWorkstationsShareNoIdAndNoNumberAndLeaveNoGap) {
  constexpr int workstations = 8;
  constexpr int saves = 25;
  for (int workstation = 0; workstation < workstations; ++workstation) {
    application().start([workstation](Context& own) {
      for (int save = 0; save < saves; ++save) {
        std::vector<int> ids;
        // Even workstations claim the id before their transaction opens, 1 and 5 inside it, and 3
        // and 7 take three inside it, so the ways of claiming compete with each other.
        if (workstation % 2 == 0) ids.push_back(new_transaction_id(own));
        db::Transaction transaction(own.sql);
        if (workstation % 4 == 1) ids.push_back(new_transaction_id(own));
        if (workstation % 4 == 3) ids = values_of(new_transaction_ids(own, 3));
        for (const int id : ids) {
          // The number is taken in the same transaction as the voucher that uses it, so both are
          // stored or neither.
          own.sql.execute("insert into cbtes (id_trans, comprobante_nro) values (?, ?)", id, take_number(own, "FAA"));
        }
        transaction.commit();
      }
    });
  }
  user.screen.wait_until_idle();
  // Six workstations store one voucher per save and two store three: (6 + 2 x 3) x 25 = 300.
  // Numbers start at 10, so 300 distinct ones without a gap end at 309.
  EXPECT_EQ(db.rows("select count(*), max(id_trans), count(distinct comprobante_nro), max(comprobante_nro) from cbtes"),
            (Rows{{"300", "300", "300", "309"}}));
}

TEST_F(Numbering, IdThatAnotherProgramTookFirstIsPassedOver) {
  // Acts as the other program: just before the claim is inserted it stores id 1 itself, and only
  // while the table is empty, so this happens once. It returns false because the clash of ids
  // should make the claim fail, not the hook.
  db.fail_when([this](std::string_view statement) {
    const bool about_to_claim = lower(statement).starts_with("insert into transacciones");
    if (about_to_claim && !db.sql.row("select 1 from transacciones")) {
      db.execute("insert into transacciones (id_trans) values (1)");
    }
    return false;
  });
  db.expect_failure();
  db::Transaction transaction(context().sql);
  // The first claim, for 1, fails inside the open transaction, which must remain usable for
  // claiming 2 and committing.
  EXPECT_EQ(new_transaction_id(context()), 2);
  transaction.commit();
  EXPECT_EQ(db.rows("select id_trans from transacciones order by 1"), (Rows{{"1"}, {"2"}}));
}

TEST_F(Numbering, DependentTypeSharesTheCounterOfAnother) {
  // The type's own counter is set to 1 to show that it is ignored in favour of the 10 of FAA.
  db.execute(
      "update cbtes_tipos set tipo_num = 'DEP', id_tipo_cbte_numerador = 'FAA', proximo_nro = 1 "
      "where id_tipo_cbte = 'NCA'");
  const ProposedNumber proposed = cbtes_tipos_traer_tipo_num(context(), "NCA");
  EXPECT_EQ(proposed.kind, "DEP");
  EXPECT_EQ(proposed.number, 10);

  EXPECT_EQ(take_number(context(), "NCA"), 10);
  // Taking 10 moves both the shared counter and that of the dependent type to 11, while FAB, which
  // is not involved, stays at 10.
  EXPECT_EQ(counter("FAA"), 11);
  EXPECT_EQ(counter("NCA"), 11);
  EXPECT_EQ(counter("FAB"), 10);
}

TEST_F(Numbering, CounterNeverGoesBackAndNeedsItsType) {
  // Passing 4 would mean 5, below the current 10, so nothing changes. Passing 10 gives 11.
  advance_counter_past(context(), "FAA", 4);
  EXPECT_EQ(counter("FAA"), 10);
  advance_counter_past(context(), "FAA", 10);
  EXPECT_EQ(counter("FAA"), 11);
  EXPECT_THROW(cbtes_tipos_numerar(context(), "ZZZ"), Error);
}

// What choosing a type does to a voucher that holds number 7 in the workstation's branch 2, where the type's counter
// stands at 10: each form's way, as it was written for that form.
TEST(TypeProposal, EachFormTakesTheNumberAndBranchItsOwnWay) {
  struct Case {
    const char* form;
    TypeProposalOptions options;
    // The number expected for each kind of numbering: 10 is the counter's, 7 the one that the
    // voucher already held, and 0 none. Receipts stand apart: they take the counter's number for
    // DEP as well and drop the old one for MAN.
    int aut, sem, dep, man;
    int branch_of_type_without_one;
  };
  const Case cases[] = {
      {"invoice", TypeProposalOptions::of_invoice(), 10, 10, 7, 7, 2},
      {"counter", TypeProposalOptions::of_counter_sale(), 10, 10, 7, 7, 0},
      {"quote", TypeProposalOptions::of_quote(), 10, 10, 7, 7, 0},
      {"receipt", TypeProposalOptions::of_receipt(), 10, 10, 10, 0, 2},
      {"exchange-difference receipt", TypeProposalOptions::of_exchange_receipt(), 10, 10, 7, 7, 0},
      {"value-exchange receipt", TypeProposalOptions::of_value_exchange(), 10, 10, 7, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const auto number = [&](const char* kind) { return number_from_type({kind, 10}, 7, c.options); };
    EXPECT_EQ(number("AUT"), c.aut);
    EXPECT_EQ(number("SEM"), c.sem);
    EXPECT_EQ(number("DEP"), c.dep);
    EXPECT_EQ(number("MAN"), c.man);
    // A type without a branch leaves the workstation's 2 in some forms and 0 in others. A type
    // that has one, 3 in the next line, prevails in each form.
    EXPECT_EQ(branch_from_type(0, 2, c.options), c.branch_of_type_without_one);
    EXPECT_EQ(branch_from_type(3, 2, c.options), 3);
  }
}

// With these options a dependent type does propose its number: 10 replaces the 7, which the
// invoice form above would keep. The warehouses come from the record of the type's branch.
TEST_F(Numbering, TypeProposesItsBranchWarehousesAndTheSharedCounter) {
  db.execute("update cbtes_tipos set tipo_num = 'DEP', id_tipo_cbte_numerador = 'FAA' where id_tipo_cbte = 'FAB'");
  const auto type = context().sql.find_or_blank<CbtesTipos>("FAB");
  const auto branch = context().sql.find_or_blank<EmpresasSuc>(type.id_sucursal);
  Cbtes cbt;
  int number = 7;
  const ProposedNumber proposed = propose_from_type(context(), type, cbt, number,
                                                    {.takes_branch_warehouses = true, .shared_counter_proposes = true});
  EXPECT_EQ(proposed.kind, "DEP");
  EXPECT_EQ(number, 10);
  EXPECT_EQ(cbt.id_sucursal, type.id_sucursal);
  EXPECT_EQ(cbt.id_dep_fisico, branch.id_deposito_fisico);
  EXPECT_EQ(cbt.id_dep_logico, branch.id_deposito_log);
}

}  // namespace
}  // namespace zelvor::testing
