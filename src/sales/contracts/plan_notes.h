#pragma once

#include <vector>

#include "db/sql.h"
#include "sales/contracts/plan.h"
#include "sales/delivery_notes/note_save.h"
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

// How the plan's notes are stored: each keeps the periods and the lines' states that the plan gives it, and is worth
// what its lines come to, the VAT of each rate what they carry.
NoteSaveOptions plan_note_options();

// The notes that a plan is made of, one for each instalment in its order, each worth what its lines come to, before
// their save gives them an id, a number and the plan's batch. The form quotes each instalment at its note's total and
// the save writes these very notes, so that the clerk is quoted what the notes bill.
//
// A note carries the contract's products for its share, or one line of the unifying product, priced at the contract's
// value before taxes, at that product's rate. The last note takes what the others have left: of each product its
// quantity, net and VAT, or of the contract's value its net. Every line is rated under the contract's VAT category.
std::vector<Voucher> plan_notes(db::Sql& sql, const ContractPlan& plan, const PlanSaveOptions& options = {});

// What each instalment's note comes to, in their order.
std::vector<Money> plan_note_totals(db::Sql& sql, const ContractPlan& plan, const PlanSaveOptions& options = {});

}  // namespace zelvor::sales
