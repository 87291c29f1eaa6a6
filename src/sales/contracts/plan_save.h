#pragma once

#include <string>
#include <vector>

#include "sales/contracts/plan_notes.h"

namespace zelvor::sales {

// What became of a plan that passed its checks.
struct SavedPlan {
  // The notes stored, in the order of their instalments.
  std::vector<int> notes;
  // The first note's header as stored.
  Cbtes first;
  int id_contrato = 0;
};

// Refuses a plan without products (a regeneration has none), one without instalments, one whose percentages do not
// add up to 100, one whose instalments no longer quote what their notes would bill (the contract has changed since
// they were generated) and, where the company asks for it, a first due date after today.
std::optional<PlanRefusal> plan_refusal(suite::Context& context, const ContractPlan& plan,
                                        const PlanSaveOptions& options = {});

// Writes one pending delivery note for each instalment, each with its share of the contract's quantities, open for
// that share alone. It is all or nothing: the notes, the plan's batch, the contract that closes the customer's active
// ones and, in a regeneration, the voiding of the pending notes are one transaction. When it fails nothing is
// written, the error is thrown saying so, and the plan is as it was to be saved again.
SavedPlan save_plan(suite::Context& context, const ContractPlan& plan, const PlanSaveOptions& options = {});

// What the plan windows' "Aceptar" does: the checks, each refusal shown; the save, its failed notes told; the first
// note handed back in the buffer. Answers whether the plan was stored.
bool store_plan(suite::Context& context, const ContractPlan& plan, const PlanSaveOptions& options = {});

// The delivery-note types a plan's notes may take: the one of "Cbte_Remito", else every type that moves notes.
std::optional<db::Condition> plan_note_types(suite::Context& context);

// The batch of a plan whose first note has that id and first due date: the id as eight digits, "-" and the date as
// yyyymmdd; and, when a batch of that date alone exists, "-" and the time as hh:mm:s, the last digit of the seconds
// cut to keep within 25 characters.
std::string plan_batch_code(int id_trans, Date first_due, bool date_batch_exists, Time moment);

}  // namespace zelvor::sales
