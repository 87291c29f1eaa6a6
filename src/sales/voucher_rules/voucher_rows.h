#pragma once

#include "sales/voucher_rules/voucher.h"
#include "suite/data/numbering.h"

// The steps that write a voucher's own rows, inside the save's transaction.
namespace zelvor::sales {

// Gives a new voucher its transaction id and its user.
void start_transaction_row(suite::Context& context, Cbtes& cbt, std::string_view description = {});
// The same for an id that the caller took beforehand, with others, in one turn.
void start_transaction_row(suite::Context& context, Cbtes& cbt, const suite::TakenTransactionId& id);

// The stored header, locked. Throws Error when there is none.
Cbtes lock_header(db::Sql& sql, int id_trans);

// Makes the instalments those of the account: the voucher's, with its sign and description, wholly open. A sale on
// account that has none gets one for its total, and a cash sale has none and no balance. Throws Error when they
// do not add up to the total.
void prepare_instalments(Voucher& voucher);

// The destination branch and the user are stored as null when empty, and so are the columns in
// `also_null_when_empty`.
void insert_header(db::Sql& sql, const Cbtes& cbt, const db::NullWhenEmpty& also_null_when_empty = {});
void update_header(db::Sql& sql, const Cbtes& cbt);

// Lines, instalments, perceptions, sellers and entry. The lines must be numbered already. Perceptions without an
// amount are dropped, and so are blank and repeated sellers.
void insert_rows(db::Sql& sql, Voucher& voucher);
void delete_rows(db::Sql& sql, int id_trans);

}  // namespace zelvor::sales
