#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "sales/receivables/account_lists.h"
#include "suite/data/voucher_words.h"

// The three lists behind account_lists.h, for this folder alone: account_lists.cpp reads their rows, account_totals.cpp
// their totals.

namespace zelvor::sales {

class PendingPages : public AccountPages {
 public:
  PendingPages(suite::Context& context, const AccountScope& scope);

  ListTotals totals() override;

 protected:
  std::vector<ListedRows> expand(const std::vector<db::ViewRow>& instalments) override;
  // Only the instalment's own row runs, on what is open of it.
  Balances added_by(const ListedRow& row) const override;
  void show_running(ListedRow& row) const override;
  Balances at_end() override;

 private:
  // The debit and credit of the open instalments and of what was applied to them, in national currency, what is open
  // in foreign currency and in national, and the first and last ordered dates with the count of instalments without
  // one.
  db::Row recounted_sums();
  // The same, from the sums that the database keeps, and then the open instalments of each open state, pending and
  // partly settled.
  db::Row kept_sums();
  // The first and last ordered dates of the open instalments, and not 0 when some have none.
  db::Row open_bounds() const;
  // The types of the instalments that take applications.
  Values taker_ids() const;
  // The date of the last contact about each voucher.
  std::map<int, Date> last_contacts(const std::set<int>& transactions);

  const db::Condition open_ = suite::in_open_state(col(&ClientesCtacte::id_estado_cbte));
  const db::Key<ClientesCtacte>& key_;
  db::Field ordered_;
  std::optional<db::Field> sorted_by_;
  std::optional<Balances> end_;
};

class CancelledPages : public AccountPages {
 public:
  CancelledPages(suite::Context& context, const AccountScope& scope);

  ListTotals totals() override { return totals_; }

 protected:
  std::vector<ListedRows> expand(const std::vector<db::ViewRow>& instalments) override;
  Balances added_by(const ListedRow& row) const override { return {row.debe - row.haber, row.debe_mc - row.haber_mc}; }
  void show_running(ListedRow& row) const override;
  Balances at_end() override { return end_; }

 private:
  // Of the settled instalments of the range: the first and last due dates, the count of those without one, their
  // national amount and their foreign one. Of what settled them: the debit, the credit and the foreign amount.
  std::pair<db::Row, db::Row> recounted_sums(const db::Condition& in_range) const;
  // The same, from the sums that the database keeps.
  std::pair<db::Row, db::Row> kept_sums() const;
  // The first and last due date of the kept rows that `rows` lets through within the range, and the count of those
  // without one.
  struct DueDates {
    Value first;
    Value last;
    int undated = 0;
  };
  DueDates due_dates(const db::Condition& rows) const;

  ListTotals totals_;
  Balances end_;
};

// The statement of the range, as the sales reports print it when it has no cash sales.
class StatementList : public AccountPages {
 public:
  StatementList(suite::Context& context, const AccountScope& scope);

  Money saldo_anterior() const { return before_; }
  ListTotals totals() override { return totals_; }

 protected:
  std::vector<ListedRows> expand(const std::vector<db::ViewRow>& instalments) override;
  Balances added_by(const ListedRow& row) const override { return {row.debe - row.haber, row.debe_mc - row.haber_mc}; }
  void show_running(ListedRow& row) const override;
  Balances at_start() override { return {0, before_.value()}; }
  Balances at_end() override { return end_; }

 private:
  // Before the range, in national currency; within it, the debit, the credit and the foreign balance.
  db::Row recounted_sums(const db::Condition& entries) const;
  // The same, from the sums that the database keeps.
  db::Row kept_sums() const;

  Money before_;
  ListTotals totals_;
  Balances end_;
};

}  // namespace zelvor::sales
