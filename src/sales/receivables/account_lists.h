#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/view.h"
#include "suite/data/context.h"
#include "suite/sales_reports/account_rows.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes_ctacte.h"
#include "tables/valores_monedas.h"
#include "ui/paged_list.h"

namespace zelvor::sales {

using suite::AccountRow;
using suite::AccountRows;

// Which part of a customer's account the lists show.
struct AccountScope {
  int id_cliente = 0;
  // The grouped account: the customer and those that refer to it.
  bool grouped = false;
  // One unit, or a parenthesised list of them; empty for all.
  std::string units;
  std::string national;
  // 'C' by the voucher's date, 'D' by description, 'T' by transaction, anything else by the due date.
  char orden = 'V';
  Date desde;
  Date hasta;
  bool cash_sales = false;
  // The totals summed over the account rows themselves rather than read from the sums that the database keeps of
  // them: the reference that the kept sums answer to.
  bool recounted = false;
};

struct ListTotals {
  Money debe;
  Money haber;
  Money saldo;
};

// A row of one of the account lists, with its place there.
struct ListedRow : AccountRow {
  // The instalment that the row lists or stands under, as the list read it.
  db::ViewRow instalment;
  // 0 for the instalment itself, then the rows under it.
  int part = 0;
  // The running balances after the row, in its own currency and in national currency.
  Decimal own_after;
  Decimal national_after;
  // In a list held whole, its place there.
  std::ptrdiff_t index = -1;
  // Its currency is not the national one.
  bool foreign = false;
};
using ListedRows = std::vector<ListedRow>;

// One of the account lists, read a page at a time along an index of the account rows: each instalment with the rows
// that stand under it, the running balances carried from row to row, and the totals asked of the database.
class AccountPages {
 public:
  virtual ~AccountPages() = default;

  ui::PageSource<ListedRow> source();
  // Every row, from the first.
  ListedRows all();
  virtual ListTotals totals() = 0;

 protected:
  struct Balances {
    Decimal own;
    Decimal national;
  };

  AccountPages(suite::Context& context, const AccountScope& scope);

  // The instalments, each with the rows under it, in list order; none are running yet.
  virtual std::vector<ListedRows> expand(const std::vector<db::ViewRow>& instalments) = 0;
  // What the row adds to the running balances, and how it shows them.
  virtual Balances added_by(const ListedRow& row) const = 0;
  virtual void show_running(ListedRow& row) const = 0;
  virtual Balances at_start() { return {}; }
  // How many instalments to read for so many rows: each listed instalment of some lists always has rows under it.
  virtual int instalments_for(int rows) const { return rows; }
  virtual Balances at_end() = 0;

  // The customers of the scope, as a condition on that column.
  db::Condition customers(std::string_view column = "clientes_ctacte.id_cliente") const;
  // Folds the kept sums of the scope's customers that have gathered many deltas, in a transaction of its own; given
  // up when it meets another fold, or when a transaction is open.
  void fold_kept_sums() const;
  // Lists the rows that the filter lets through, besides those of every list, in the order of the key, or of the
  // column when one is given; with a state, the key's second column, only the rows of that state are read.
  void select(const db::Key<ClientesCtacte>& key, db::Condition filter, std::optional<db::Field> sorted_by = {},
              std::optional<int> state = {});
  // The voucher types that every list shows, within the units, that `also` lets through.
  Values type_ids(const db::Condition& units, const db::Condition& also) const;
  // One row of aggregates, each of an expression over the account rows and their vouchers (no types), or over what
  // `from` names, with what `joins` adds, that `where` lets through; with branches, those of each branch in turn.
  struct Aggregate {
    std::string function;
    db::Condition of;
  };
  db::Row sums(const std::vector<Aggregate>& columns, const db::Condition& where, std::string_view joins = {},
               const std::vector<db::Condition>& branches = {}, std::string_view from = with_vouchers) const;
  // The same over the union of parts, each with an expression for every aggregate, over what `from` names.
  struct Part {
    std::vector<db::Condition> columns;
    std::string from;
    db::Condition where;
  };
  db::Row sums(const std::vector<std::string>& functions, const std::vector<Part>& parts) const;
  // The account rows joined to their vouchers (no types).
  static const std::string with_vouchers;

  suite::Context& context_;
  AccountScope scope_;
  ClientesCtacte a_;
  Cbtes c_;
  CbtesTipos t_;
  ValoresMonedas m_;
  db::View view_;
  db::Selection selection_;
  // The rows of every list and the listed ones, customers included, for the sums; `voucher_` is the part of
  // `counted_` that asks the voucher.
  db::Condition counted_;
  db::Condition voucher_;
  // The voucher types of every list, as a condition on the voucher, and their ids.
  db::Condition listed_types_;
  Values listed_ids_;
  db::Condition listed_;

 private:
  static db::Field key_field(const db::Key<ClientesCtacte>& key);
  // The groups of the instalments, each row knowing its place.
  std::vector<ListedRows> read_groups(const std::vector<db::ViewRow>& instalments);
  ListedRows from_end(bool forward, int limit);
  ListedRows beyond(const ListedRow& from, bool forward, int limit);
  // Reads the groups of the instalments after `last` until `groups` hold `limit` rows, or there are no more.
  void read_on(std::vector<ListedRows>& groups, db::ViewRow last, db::Direction direction, int limit);
  // Adds the groups' rows from `running` on, nearest first, until there are `limit`.
  void add(std::vector<ListedRows> groups, bool forward, Balances running, int limit, ListedRows& rows) const;
};

// The rows of a vector, as a source.
ui::PageSource<ListedRow> source_over(ListedRows rows);

// Open instalments, each followed by what has been applied to it.
std::unique_ptr<AccountPages> pending_pages(suite::Context& context, const AccountScope& scope);
// Instalments settled within the range, each followed by what settled it; without the cash sales.
std::unique_ptr<AccountPages> cancelled_pages(suite::Context& context, const AccountScope& scope);
// The account's entries of the range in date order, with the balance before it; without the cash sales.
struct StatementPages {
  std::unique_ptr<AccountPages> pages;
  Money saldo_anterior;
};
StatementPages statement_pages(suite::Context& context, const AccountScope& scope);

// The whole lists, as the window holds them when it converts them or adds to them.
struct PendingList {
  ListedRows rows;
  ListTotals totals;
};
PendingList load_pending(suite::Context& context, const AccountScope& scope);

// With the cash sales after the instalments when the scope asks for them.
struct CancelledList {
  ListedRows rows;
  ListTotals totals;
};
CancelledList load_cancelled(suite::Context& context, const AccountScope& scope);

ListedRows listed(const AccountRows& rows);

// The lists' own-currency columns become amounts in `target`, with their running balances and the rate noted in the
// observation. A row in the target currency converts its own amounts; any other, its national ones.
enum class Running { by_balance, by_movement };
Fixed<9, 4> convert_rows(suite::Context& context, ListedRows& rows, std::string_view target, Running running,
                         const Decimal& opening = 0, Date opening_date = {});

}  // namespace zelvor::sales
