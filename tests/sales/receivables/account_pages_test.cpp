#include <algorithm>
#include <tuple>
#include <vector>

#include "application_test.h"
#include "runtime/concat.h"
#include "sales/receivables/account_lists.h"
#include "sales/receivables/account_unapplication.h"
#include "suite/sales_reports/customer_statement.h"

namespace zelvor::testing {
namespace {

using sales::AccountPages;
using sales::AccountScope;
using sales::ListedRow;
using sales::ListedRows;
using suite::AccountRows;

auto shown(const ListedRow& row) {
  return std::tuple(row.id_trans, row.nro_cuota, row.part, row.debe.to_string(), row.haber.to_string(),
                    row.saldo.to_string(), row.acumulado.to_string(), row.debe_mc.to_string(), row.haber_mc.to_string(),
                    row.saldo_mc.to_string(), row.acumulado_mc.to_string(), row.descripcion.str(),
                    row.observacion.str());
}

std::vector<decltype(shown(ListedRow{}))> shown(const ListedRows& rows) {
  std::vector<decltype(shown(ListedRow{}))> all;
  for (const ListedRow& row : rows) all.push_back(shown(row));
  return all;
}

// Read from the end back, a few rows at a time, and put in order again.
ListedRows read_backwards(AccountPages& pages) {
  const ui::PageSource<ListedRow> source = pages.source();
  ListedRows rows = source.from_end(false, 3);
  for (ListedRows more = rows; !more.empty();) {
    more = source.beyond(more.back(), false, 3);
    rows.insert(rows.end(), more.begin(), more.end());
  }
  std::ranges::reverse(rows);
  return rows;
}

class AccountPagesTest : public ApplicationTest {
 protected:
  // Invoices in pesos and dollars, some collected in part or whole.
  void add_account() {
    for (int i = 0; i < 6; ++i) add_invoice({100 + i, 50}, "FAA", 40 - 2 * i);
    collect({100, 50, 30});
    add_invoice({10}, "FAA", 35, "DOL");
    add_invoice({7}, "FAA", 2, "DOL");
    take_scope();
  }

  void take_scope() {
    scope.id_cliente = 2;
    scope.national = "PES";
    scope.desde = today() - 60;
    scope.hasta = today();
  }

  // The rows of the company's tables that the lists' connection has read so far, by the engine's counts, each read in
  // a transaction of its own, which sees them anew.
  std::int64_t rows_read() { return db.rows_read_by(context().sql); }

  void expect_same_either_way(AccountPages& pages) {
    const ListedRows forward = pages.all();
    ASSERT_GT(forward.size(), 1);
    EXPECT_EQ(shown(read_backwards(pages)), shown(forward));
  }

  AccountScope scope;
};

TEST_F(AccountPagesTest, EachListReadsTheSameRowsAndBalancesEitherWayAndEndsOnItsTotals) {
  add_account();
  for (const char order : {'V', 'C', 'D', 'T'}) {
    scope.orden = order;
    const auto pending = sales::pending_pages(context(), scope);
    expect_same_either_way(*pending);
    const sales::ListTotals totals = pending->totals();
    const ListedRows rows = pending->all();
    Decimal open = 0;
    for (const ListedRow& row : rows) open += row.saldo_mc.value();
    EXPECT_EQ(totals.saldo.to_string(), Money(open).to_string()) << order;
    if (order == 'V') {
      EXPECT_EQ(rows.back().acumulado_mc.to_string(), totals.saldo.to_string());
    }
  }

  const auto cancelled = sales::cancelled_pages(context(), scope);
  expect_same_either_way(*cancelled);
  EXPECT_EQ(cancelled->all().back().saldo_mc.to_string(), cancelled->totals().saldo.to_string());

  sales::StatementPages statement = sales::statement_pages(context(), scope);
  expect_same_either_way(*statement.pages);
  const sales::ListTotals totals = statement.pages->totals();
  EXPECT_EQ(statement.pages->all().back().saldo_mc.to_string(), totals.saldo.to_string());
  EXPECT_EQ(statement.saldo_anterior.to_string(), "0.00");
}

// What every list shows and totals, read from the sums that the database keeps and recounted over the account rows.
auto every_list(suite::Context& context, AccountScope scope, bool recounted) {
  scope.recounted = recounted;
  const auto totals_of = [](const sales::ListTotals& totals) {
    return std::tuple(totals.debe.to_string(), totals.haber.to_string(), totals.saldo.to_string());
  };
  const auto pending = sales::pending_pages(context, scope);
  const auto pending_totals = totals_of(pending->totals());
  const auto cancelled = sales::cancelled_pages(context, scope);
  sales::StatementPages statement = sales::statement_pages(context, scope);
  return std::tuple(pending_totals, shown(pending->all()), totals_of(cancelled->totals()), shown(cancelled->all()),
                    statement.saldo_anterior.to_string(), totals_of(statement.pages->totals()),
                    shown(statement.pages->all()));
}

// The kept sums follow every change of the rows, the vouchers and the links, and a fold changes none of them: in each
// scope, by due date and by date, whole or cut by the range, grouped or not, the lists read them as the recount says.
TEST_F(AccountPagesTest, TheKeptSumsTotalAsTheAccountRowsDoThroughEveryChange) {
  add_account();
  add_invoice({30}, "NDA", 20);
  pay_on_account(25);
  pay_on_account(3, "DOL", Decimal::from_scaled(9125, 1));
  const int voided = add_invoice({70, 20}, "FAA", 15);
  const int dollars = add_invoice({11, 4}, "FAA", 25, "DOL");
  const int at_zero = add_invoice({9}, "FAA", 8, "DOL");
  collect({40});

  std::vector<AccountScope> scopes;
  for (const char order : {'V', 'C'}) {
    for (const int cut : {60, 13}) {
      for (const bool grouped : {false, true}) {
        AccountScope cut_scope = scope;
        cut_scope.orden = order;
        cut_scope.desde = today() - cut;
        cut_scope.hasta = today() - (cut == 60 ? 0 : 4);
        cut_scope.grouped = grouped;
        scopes.push_back(cut_scope);
      }
    }
  }
  // A range that ends before it starts.
  AccountScope inverted = scope;
  inverted.desde = today() - 4;
  inverted.hasta = today() - 13;
  scopes.push_back(inverted);
  const auto expect_same = [&](std::string_view when) {
    for (const AccountScope& each : scopes) {
      EXPECT_EQ(every_list(context(), each, false), every_list(context(), each, true))
          << when << " " << each.orden << " " << each.desde.to_string() << " " << each.grouped;
    }
  };
  const auto kept_rows = [&] { return db.sql.value<int>("select count(*) from ctacte_sumas where id_cliente = 2"); };
  expect_same("written");

  db.execute("update cbtes set id_estado_cbte = 3 where id_trans = ?", voided);
  db.execute("update cbtes set cotizacion = 987.6543 where id_trans = ?", dollars);
  db.execute("update cbtes set cotizacion = 0 where id_trans = ?", at_zero);
  expect_same("voided, and rates changed");

  const int deltas = kept_rows();
  db.execute("execute procedure ctacte_sumas_plegar(2)");
  EXPECT_LT(kept_rows(), deltas);
  expect_same("folded");

  sales::unapply_account(context(), 2);
  expect_same("unapplied");

  // Built anew, as for a company that had none.
  db.execute("execute procedure ctacte_sumas_construir");
  expect_same("built");
}

// Opening an account, its totals and first page in each list, reads as many rows after two years of settled invoices
// as before them: the sums of the whole account are kept without the day, the ranges read only their days, and the
// pending list walks past no settled instalment.
TEST_F(AccountPagesTest, AnAccountOpensReadingAsManyRowsWhateverItsSettledHistory) {
  add_account();
  const auto opening = [&] {
    db.execute("execute procedure ctacte_sumas_plegar(2)");
    const std::int64_t before = rows_read();
    for (const char order : {'V', 'C'}) {
      scope.orden = order;
      const auto pending = sales::pending_pages(context(), scope);
      pending->totals();
      EXPECT_FALSE(pending->source().from_end(true, 10).empty());
    }
    const auto cancelled = sales::cancelled_pages(context(), scope);
    cancelled->source().from_end(true, 10);
    sales::StatementPages statement = sales::statement_pages(context(), scope);
    EXPECT_FALSE(statement.pages->source().from_end(true, 10).empty());
    return rows_read() - before;
  };
  const auto shown_before = every_list(context(), scope, false);
  opening();  // Its statements prepared.
  const std::int64_t before = opening();

  // Written settled, as a company's old trade is: instalments settled since would leave the entries of their open
  // state in the indexes until the engine collects their old versions, which the test's open transactions hold.
  for (int i = 0; i < 60; ++i) add_invoice({20}, "FAA", 100 + 12 * i, "PES", suite::Est_Cbte_Cumplido);
  const std::int64_t after = opening();
  EXPECT_GT(before, 20) << "The counters do not count";
  EXPECT_LE(after, before + 12) << before;
  EXPECT_GT(db.sql.value<int>("select count(*) from ctacte_sumas where id_cliente = 2"), 60);
  EXPECT_EQ(every_list(context(), scope, false), every_list(context(), scope, true));
  EXPECT_NE(every_list(context(), scope, false), shown_before);
}

// A save and a fold of the same customer's sums, each begun while the other is open, neither waits nor loses the
// other's deltas; a second fold that meets an open one fails alone, and the sums still add up.
TEST_F(AccountPagesTest, AFoldAndASaveOfTheSameCustomerNeitherWaitNorLoseEachOthersSums) {
  add_account();
  db::Sql folding(db.connector(), db::Dialect(db::Engine::firebird));
  db::Sql other_fold(db.connector(), db::Dialect(db::Engine::firebird));
  folding.set_options({.lock_timeout_seconds = 1});
  other_fold.set_options({.lock_timeout_seconds = 1});
  const auto expect_same = [&](std::string_view when) {
    EXPECT_EQ(every_list(context(), scope, false), every_list(context(), scope, true)) << when;
    EXPECT_THAT(audit_books(db.sql), ::testing::IsEmpty()) << when;
  };

  {
    db::Transaction save(context().sql);
    collect({10});
    folding.execute("execute procedure ctacte_sumas_plegar(2)");
    save.commit();
  }
  expect_same("folded while a save was open");

  {
    db::Transaction fold(folding);
    folding.execute("execute procedure ctacte_sumas_plegar(2)");
    collect({10});
    db.expect_failure();
    EXPECT_THROW(other_fold.execute("execute procedure ctacte_sumas_plegar(2)"), db::DatabaseError);
    fold.commit();
  }
  expect_same("saved while a fold was open");
  EXPECT_GT(db.sql.value<int>("select count(*) from ctacte_sumas where id_cliente = 2 and plegado is null"), 0);
}

// By due date, or by date, the instalments come in that order, each followed by what was applied to it, which
// keeps its own dates; read backwards, the same.
TEST_F(AccountPagesTest, ThePendingListIsInTheOrderOfItsInstalmentsEitherWay) {
  add_account();
  for (const char order : {'V', 'C'}) {
    scope.orden = order;
    const auto pending = sales::pending_pages(context(), scope);
    const ListedRows rows = pending->all();
    EXPECT_EQ(shown(read_backwards(*pending)), shown(rows)) << order;
    std::vector<std::tuple<Date, int, int>> instalments;
    int applied = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const ListedRow& row = rows[i];
      if (row.part == 0) {
        instalments.emplace_back(order == 'C' ? row.fecha : row.fecha_vence, row.id_trans, row.nro_cuota);
        continue;
      }
      ++applied;
      ASSERT_GT(i, 0);
      EXPECT_EQ(row.part, rows[i - 1].part + 1) << order << i;
    }
    EXPECT_GT(instalments.size(), 10) << order;
    EXPECT_GT(applied, 0) << order;
    EXPECT_TRUE(std::ranges::is_sorted(instalments)) << order;
  }
}

// A payment on account has no due date, so it heads the list by due date: the walk that the totals bound to the listed
// rows still starts from it, whichever way it reads.
TEST_F(AccountPagesTest, APaymentOnAccountWithoutADueDateStaysInThePendingList) {
  add_account();
  const int payment = pay_on_account(25);
  for (const char order : {'V', 'C'}) {
    scope.orden = order;
    const auto pending = sales::pending_pages(context(), scope);
    const sales::ListTotals totals = pending->totals();
    const ListedRows rows = pending->all();
    ASSERT_FALSE(rows.empty()) << order;
    EXPECT_EQ(std::ranges::count(rows, payment, &ListedRow::id_trans), 1) << order;
    if (order == 'V') {
      EXPECT_EQ(rows.front().id_trans, payment);
    }
    EXPECT_EQ(shown(read_backwards(*pending)), shown(rows)) << order;
    Decimal open = 0;
    for (const ListedRow& row : rows) open += row.saldo_mc.value();
    EXPECT_EQ(totals.saldo.to_string(), Money(open).to_string()) << order;
  }
}

// A dollar invoice that a receipt collected whole at a higher rate is settled by the receipt and by the exchange
// difference, in the customer's debit, that the currency application booked for what the receipt took beyond the
// invoice: under the invoice the three come to nothing, in the list and in its totals.
TEST_F(AccountPagesTest, AnInstalmentSettledWithADifferenceInTheCustomersDebitComesToNothing) {
  const int invoice = add_invoice({100}, "FAA", 6, "DOL");
  db.execute("update cbtes set cotizacion = 1000 where id_trans = ?", invoice);
  collect_on_exchange_receipt("1100", "110000");
  open("NC:ZELVOR:APLICAR:DIFCAMBIO");
  user.type("?CBT:ID_CLIENTE", "2");
  user.close();
  user.answer();
  user.double_click("?QP:PROV_CTACTE", 0);
  user.press("?OK");
  ASSERT_FALSE(user.has_window());
  ASSERT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"100.00", "0.00", "2"}}));

  take_scope();
  const auto cancelled = sales::cancelled_pages(context(), scope);
  Rows rows;
  for (const ListedRow& row : cancelled->all()) {
    rows.push_back({db.rows("select id_tipo_cbte from cbtes where id_trans = ?", row.id_trans).at(0).at(0),
                    row.debe_mc.to_string(), row.haber_mc.to_string(), row.saldo_mc.to_string()});
  }
  EXPECT_EQ(rows, (Rows{{"FAA", "100000.00", "0.00", "100000.00"},
                        {"REC", "0.00", "110000.00", "-10000.00"},
                        {"DCP", "10000.00", "0.00", "0.00"}}));
  const sales::ListTotals totals = cancelled->totals();
  EXPECT_EQ(std::tuple(totals.debe.to_string(), totals.haber.to_string(), totals.saldo.to_string()),
            std::tuple("110000.00", "110000.00", "0.00"));
  expect_same_either_way(*cancelled);
}

// A cancelled instalment is listed by its own date: on the range's last day it is, a day after the range it is not.
TEST_F(AccountPagesTest, TheCancelledListIncludesTheLastDayOfItsRange) {
  const int invoice = add_invoice({500}, "FAA", 10);
  collect({500});
  take_scope();
  for (const auto& [hasta, listed] : {std::pair{today() - 10, true}, std::pair{today() - 11, false}}) {
    scope.hasta = hasta;
    const auto cancelled = sales::cancelled_pages(context(), scope);
    const ListedRows rows = cancelled->all();
    EXPECT_EQ(std::ranges::any_of(rows, [&](const ListedRow& row) { return row.id_trans == invoice; }), listed);
    EXPECT_EQ(cancelled->totals().debe.to_string(), listed ? "500.00" : "0.00");
  }
}

// The statement of a later range starts from what the earlier entries left, as the whole statement says.
TEST_F(AccountPagesTest, TheStatementAgreesWithTheWholeOneOfTheSalesReports) {
  add_account();
  scope.desde = today() - 37;
  sales::StatementPages statement = sales::statement_pages(context(), scope);
  const suite::Statement whole =
      suite::cargar_comp_saldo_cli(context(), {.id_cliente = 2, .desde = scope.desde, .hasta = scope.hasta});
  EXPECT_EQ(statement.saldo_anterior.to_string(), whole.saldo_anterior.to_string());
  const sales::ListTotals totals = statement.pages->totals();
  EXPECT_EQ(std::tuple(totals.debe.to_string(), totals.haber.to_string(), totals.saldo.to_string()),
            std::tuple(whole.total_debe.to_string(), whole.total_haber.to_string(), whole.total_saldo.to_string()));
  ListedRows paged = statement.pages->all();
  ASSERT_EQ(paged.size(), whole.rows.size());
  for (std::size_t i = 0; i < paged.size(); ++i) {
    ListedRow expected = sales::listed(AccountRows{whole.rows[i]}).front();
    expected.part = paged[i].part;
    EXPECT_EQ(shown(paged[i]), shown(expected)) << i;
  }
}

// Over three months and the one before them, the statement and the cancelled list total as worked by hand, whether a
// range takes whole months, which the kept sums give by month, or cuts them, whose days they give by day:
//   before the range  invoice 1,000
//   month -2, day 5   invoice 500
//   month -1, day 3   invoice 150
//   month -1, day 10  receipt 1,650, which settles the three invoices
//   month -1, day 20  credit note 200
//   this month, day 1 invoice 300
TEST_F(AccountPagesTest, TheStatementAndTheCancelledTotalOverMonthsAsWorkedByHand) {
  const Date month = today().first_of_month();
  const auto days_ago = [&](int months_back, int day) { return today() - (month.plus_months(-months_back) + day - 1); };
  add_invoice({1000}, "FAA", days_ago(3, 15));
  add_invoice({500}, "FAA", days_ago(2, 5));
  add_invoice({150}, "FAA", days_ago(1, 3));
  const int receipt = collect({1000, 500, 150});
  const Date received = month.plus_months(-1) + 9;
  db.execute("update cbtes set fecha = ? where id_trans = ?", received, receipt);
  db.execute("update clientes_ctacte set fecha = ? where id_trans = ?", received, receipt);
  add_invoice({200}, "NCA", days_ago(1, 20));
  add_invoice({300}, "FAA", days_ago(0, 1));
  take_scope();
  db.execute("execute procedure ctacte_sumas_plegar(2)");
  ASSERT_GT(db.sql.value<int>("select count(*) from ctacte_sumas_mes where id_cliente = 2"), 3);

  struct Case {
    Date desde;
    Date hasta;
    // Balance before, debit, credit and balance of the statement; debit and credit of the cancelled list.
    std::vector<std::string> shown;
  };
  const Date third_day_of_month_2 = month.plus_months(-2) + 2;
  for (const Case& each : {
           // Cuts month -2, takes month -1 whole, cuts this month (or takes it whole on its last day).
           Case{third_day_of_month_2, today(), {"1000.00", "950.00", "1850.00", "100.00", "650.00", "650.00"}},
           // Month -1 alone, whole.
           Case{month.plus_months(-1),
                month.plus_months(-1).last_of_month(),
                {"1500.00", "150.00", "1850.00", "-200.00", "150.00", "150.00"}},
           // Cuts month -2 and month -1: the receipt in, the credit note out.
           Case{third_day_of_month_2,
                month.plus_months(-1) + 13,
                {"1000.00", "650.00", "1650.00", "0.00", "650.00", "650.00"}},
           // Months -2 and -1 whole, and all that came after them.
           Case{month.plus_months(-2),
                month.plus_months(2),
                {"1000.00", "950.00", "1850.00", "100.00", "650.00", "650.00"}},
       }) {
    SCOPED_TRACE(concat(each.desde.to_string(), " to ", each.hasta.to_string()));
    scope.desde = each.desde;
    scope.hasta = each.hasta;
    sales::StatementPages statement = sales::statement_pages(context(), scope);
    const sales::ListTotals totals = statement.pages->totals();
    const sales::ListTotals cancelled = sales::cancelled_pages(context(), scope)->totals();
    EXPECT_EQ((std::vector<std::string>{statement.saldo_anterior.to_string(), totals.debe.to_string(),
                                        totals.haber.to_string(), totals.saldo.to_string(), cancelled.debe.to_string(),
                                        cancelled.haber.to_string()}),
              each.shown);
    EXPECT_EQ(every_list(context(), scope, false), every_list(context(), scope, true));
  }
}

// A statement and a cancelled list of half a year read the kept sums of its whole months by month: entries on every
// day of two of them add a few rows to what they read, not one for each day.
TEST_F(AccountPagesTest, ARangeReadsItsWholeMonthsByMonth) {
  add_account();
  const Date month = today().first_of_month();
  scope.desde = month.plus_months(-6) + 9;
  const auto totals = [&] {
    db.execute("execute procedure ctacte_sumas_plegar(2)");
    const std::int64_t before = rows_read();
    sales::statement_pages(context(), scope).pages->totals();
    sales::cancelled_pages(context(), scope)->totals();
    return rows_read() - before;
  };
  totals();  // Its statements prepared.
  const std::int64_t before = totals();
  for (int day = 0; day < 56; ++day) add_invoice({20}, "FAA", today() - (month.plus_months(-4) + day));
  const std::int64_t after = totals();
  EXPECT_GT(before, 5) << "The counters do not count";
  EXPECT_LE(after, before + 12) << before;
  EXPECT_EQ(every_list(context(), scope, false), every_list(context(), scope, true));
}

// A fold rewrites the days that its deltas touch alone: the folded rows of the other days stay as they were, so that
// it costs what the deltas do however long the account's history; and the lists total as the rows do.
TEST_F(AccountPagesTest, AFoldRewritesOnlyTheDaysThatItsDeltasTouch) {
  add_account();
  for (int day = 0; day < 30; ++day) add_invoice({20}, "FAA", 100 + day, "PES", suite::Est_Cbte_Cumplido);
  const auto folded_days = [&](std::string_view which) {
    return db.rows(concat("select fecha, id from ctacte_sumas where id_cliente = 2 and fecha ", which,
                          " union all select fecha, id from ctacte_sumas_aplica where id_cliente = 2 and fecha ", which,
                          " order by 1, 2"));
  };
  db.execute("execute procedure ctacte_sumas_plegar(2)");
  const Rows history = folded_days("< current_date - 90");
  const Rows recent = folded_days(">= current_date - 90");
  ASSERT_GE(history.size(), 30);
  add_invoice({30}, "FAA", 3);
  collect({30});
  db.execute("execute procedure ctacte_sumas_plegar(2)");
  EXPECT_EQ(folded_days("< current_date - 90"), history);
  EXPECT_NE(folded_days(">= current_date - 90"), recent);
  EXPECT_EQ(db.sql.value<int>("select count(*) from ctacte_sumas where id_cliente = 2 and plegado is null"), 0);
  EXPECT_EQ(every_list(context(), scope, false), every_list(context(), scope, true));
}

}  // namespace
}  // namespace zelvor::testing
