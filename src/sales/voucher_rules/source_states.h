#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>
#include "suite/data/transitions.h"

#include "suite/data/constants.h"
#include "suite/data/context.h"
#include "tables/cbtes_items.h"

// Once a new voucher has drawn on the lines of orders, quotes or delivery notes, each of those takes the state that its
// lines give: partly fulfilled while a line is still open, fulfilled when none is.
namespace zelvor::sales {

struct SourceStateRule {
  // A voucher none of whose lines has been drawn on keeps the state that it has.
  bool skips_untouched = false;
  // Its lines are closed whatever was taken of them, and so is the voucher.
  bool closes_lines = false;
  // The voucher is fulfilled whatever its lines have open; they keep what the links leave them.
  bool fulfils = false;
  // Asked for the state of a voucher that stays partly fulfilled, before anything is locked: none keeps the state it
  // has. Without it such a voucher is partly fulfilled.
  std::function<std::optional<suite::Target>()> choose_partial;
};

// The state that those lines give, or none when the voucher is to keep its own.
std::optional<suite::VoucherState> state_from_lines(const std::vector<CbtesItems>& lines, SourceStateRule rule = {});

// Stores the state that its lines give, all in one transaction, with the voucher and then its lines read under their
// locks, so that of two workstations that draw on it the later always counts the other's lines. Answers the state
// stored; none when the voucher is gone or void, or keeps its state. Throws Error with `failure` and the database's
// text, and then nothing has changed.
std::optional<suite::VoucherState> update_source_state(db::Sql& sql, int id_trans, SourceStateRule rule = {},
                                                       std::string_view failure = "Error al actualizar cbtes.");

// The vouchers whose lines that voucher took.
std::set<int> sources_drawn_by(db::Sql& sql, int id_trans);

}  // namespace zelvor::sales
