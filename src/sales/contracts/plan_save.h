#pragma once

#include <string>
#include <vector>

#include "sales/contracts/plan.h"
#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// What the plan form hands to its save.
struct ContractPlan {
  // The header as the form left it, and the contract's products with their whole quantities.
  Voucher contract;
  std::vector<PlanInstalment> instalments;
  PlanPercent total_porcentaje;
  Money importe_total;
  // When not blank, each note after the first carries one line of this product for its share of the contract.
  Text<14> id_producto_pu;
  // The contract's value before taxes, which a regeneration takes from the contract: its line of the unifying product
  // is priced at it, so that a note of 30 % is worth 30 % of the contract. A new plan's value is that of its products.
  Decimal valor_contrato;
};

struct PlanSaveOptions {
  // The regeneration of a plan: the settled customer's pending notes of the plan's type are voided with the first
  // note; every note carries only the unifying product, and no contract is registered.
  bool regenerates = false;
  int settled_customer = 0;
};

// What became of a plan that passed its checks.
struct SavedPlan {
  // The notes stored, in the order of their instalments.
  std::vector<int> notes;
  // The first note's header as stored.
  Cbtes first;
  int id_contrato = 0;
};

// Refuses a plan without products (a regeneration has none), one without instalments, one whose percentages do not
// add up to 100 and, where the company asks for it, a first due date after today.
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
