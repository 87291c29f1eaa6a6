#pragma once

#include <string>
#include <string_view>

#include "db/sql.h"
#include "suite/data/audit.h"
#include "suite/data/context.h"
#include "suite/data/numbering.h"

namespace zelvor::suite {

// How the kind's steps want their work committed.
struct SaveCommit {
  // The id of a voucher that the save inserted; 0 for a change, which can be repeated without harm.
  int new_id_trans = 0;
  // Shown before the database's words when the commit fails.
  std::string_view failure;
};

// The outline of every save: a copy of the voucher, one transaction, the kind's own steps on the copy, the commit, and
// only then the copy handed back. So after any failure the voucher is as it was, to be saved again. When the connection
// is lost at the commit of a new voucher, the commit finds out whether it was stored. A window that ends with this save
// has its audit entry closed in the same transaction (ClosedBySave).
template <class Voucher>
void save_voucher(Context& context, Voucher& voucher, const auto& steps) {
  Voucher copy = voucher;
  db::Transaction transaction(context.sql);
  const SaveCommit commit = steps(copy);
  std::string closing = close_audit_in_save(context);
  try {
    commit.new_id_trans != 0 ? commit_new_voucher(context, transaction, commit.new_id_trans) : transaction.commit();
  } catch (const db::DatabaseError& error) {
    if (commit.failure.empty()) throw;
    throw db::DatabaseError(error.kind(), std::string(commit.failure) + "|" + error.what());
  }
  audit_closed_by_save(context, std::move(closing));
  context.screen.saved();
  voucher = std::move(copy);
}

}  // namespace zelvor::suite
