#pragma once

#include "sales/voucher_rules/voucher.h"

// A line taken from an order or a delivery note lowers that line's open quantity, and a link in CBTES_APLICA records
// by how much. All of these run inside the caller's transaction. Origin lines are locked in the order of their key,
// so two vouchers that share some never wait for each other.
namespace zelvor::sales {

struct ConsumeOptions {
  // The lines of an origin line may take no more than it has open now: where lines may not exceed their source.
  bool refuse_beyond_open = false;
  // Lines that would take some of what another workstation took from their origin line since they were taken from
  // it (LineOrigin::open_when_taken) are refused, also where lines may exceed their source. What they take beyond
  // what was open then never was open, and nobody else can have taken it.
  bool refuse_taken_meanwhile = false;
  // Each whole unit of a line lowers by one the first line of its product in its origin voucher that is still open,
  // and is linked to that one; what is below a unit lowers nothing. The refusals above go by the line's own origin.
  bool unit_by_unit = false;
};

// For a new voucher whose lines are numbered: lowers their origins, writes the links, and leaves in each line's
// cantidad_equiv what it took. A component of the origin's product takes its quantity times its share in it. An
// origin voucher voided since its lines were taken is refused.
void consume_origins(db::Sql& sql, Voucher& voucher, ConsumeOptions options = {});

// For a changed voucher whose lines are renumbered: the links follow their lines, and the origin of a line that was
// removed gets its quantity back. Refuses the removal of a line that a live voucher has drawn on.
void relink_lines(db::Sql& sql, const Voucher& voucher);

// For a voucher just voided: its origins get their quantities back and are pending again. The links stay.
void give_back_origins(db::Sql& sql, int id_trans);

// What a voucher took from its origins passes to the one that replaces it, line by line of the same number, unless it
// is void, which gave it back.
void hand_over_origins(db::Sql& sql, int replaced, int replacement);

// Undoes give_back_origins().
void take_origins_again(db::Sql& sql, int id_trans);

}  // namespace zelvor::sales
