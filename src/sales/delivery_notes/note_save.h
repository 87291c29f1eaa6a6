#pragma once

#include <functional>
#include <optional>

#include "sales/voucher_rules/voucher.h"
#include "suite/data/context.h"
#include "suite/data/extra_fields.h"
#include "suite/data/numbering.h"

namespace zelvor::sales {

// Stores a delivery note that has passed its form's checks: a new one when it has no id yet.
//
// The lines of a new note taken from orders lower what those lines have open, and are linked to them, so that the
// note's void gives it back. A line added by hand has no order line, and so neither.
//
// It is all or nothing. A failure throws Error with the text to show, and leaves `note` as it was, to be saved
// again. After the commit `note` is what was stored: a new one has its state and, unless its printing numbers it,
// its number, taken under the type's counter; a change keeps what was already invoiced of each line.
struct NoteSaveOptions {
  // The company's extra fields of the note, stored with it.
  const suite::ExtraFields* extra_fields = nullptr;
  // A billing order only prepares the goods that a later note or invoice delivers: it takes no process stage, nor
  // gives one to the vouchers upstream of its orders.
  bool prepares_only = false;
  // A line that would take more than its order line still has open, because another workstation took part of it
  // meanwhile, is refused.
  bool refuses_beyond_open = false;
  // A change of a line's quantity changes by as much what its order line has open, and the link between them.
  bool follows_changed_quantities = false;
  // The periods are the ones the note was given, not its date: a contract plan's notes all declare the VAT of the
  // plan's first due date, and keep the index period the contract starts from.
  bool keeps_periods = false;
  // A line that comes with a state of its own keeps it, in place of being written delivered.
  bool keeps_line_states = false;
  // The VAT of each rate is what its lines carry, added up; only a bonification works it out again, on the
  // discounted base: the billing order's, and a contract plan's notes, each worth what its lines come to.
  bool adds_up_line_vat = false;
  // The parameter that names the type of a new voucher left without one.
  std::string_view type_parameter = "Cbte_Remito";
  // Completes a new note once it has its transaction id and its defaults, before any of its rows is written: a
  // contract plan's batch is named after its first note's id.
  std::function<void(Voucher& note)> on_new_id;
  // The id of a new note that its caller took beforehand with those of the notes stored beside it, after their type's
  // counter (lock_new_note_counter): a contract plan takes all of its notes' ids in one turn. Without it, the save
  // takes one.
  std::optional<suite::TakenTransactionId> id_trans;
};
void save_delivery_note(suite::Context& context, Voucher& note, const NoteSaveOptions& options = {});

// What the save of a new note locks first: its type's counter, where the save numbers it, the type set from the
// options' parameter where the note has none. For a caller that takes more before its notes' saves, in the order of
// every save.
void lock_new_note_counter(suite::Context& context, Voucher& note, const NoteSaveOptions& options = {});

// The header's totals as the save works them out, from the lines with the note's own rates, under a VAT category that
// charges VAT or not: what the note is worth. The declared value is the clerk's, and counts in the total.
void total_note(Voucher& note, bool charges_vat, const NoteSaveOptions& options);

// What follows the commit of a new note: a type that prints at once prints it, which gives the note its number
// where the save left it without one, and then the forms of its products.
void finish_saved_note(suite::Context& context, const Voucher& note);

}  // namespace zelvor::sales
