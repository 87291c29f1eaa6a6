#pragma once

#include <string>

#include "suite/data/context.h"
#include "tables/cbtes.h"

// How an order that waits for approval moves on or back. Each change is one transaction on the order's header, read
// under its lock; a failure rolls it back and throws Error with the text to show, so the order keeps its state.
namespace zelvor::sales {

// Parameter "Cliente_Omrel" 130 approves in a chain of states, 5, 13, 14 and 1, with a laboratory step; any other
// value in one step, which the database's rule must allow.
enum class ApprovalScheme { single_step, chain };
ApprovalScheme approval_scheme(suite::Context& context);
// The installations of the chain and of "Cliente_Omrel" 377 keep pending orders as they are: only new ones and those
// awaiting approval may be changed.
bool keeps_pending_orders(suite::Context& context);

// The chain's next state, and the one before; any other state stays.
int chain_approved(int state);
int chain_unapproved(int state);

// The database's rule, QFU_Pedidos_Validar_Aprobacion: empty allows the order, any other text is the reason why not.
std::string approval_refusal(suite::Context& context, int id_trans);

struct Approval {
  // The rule's reason, when it refused; the order is then unchanged.
  std::string refusal;
  // The order as stored now.
  Cbtes cbt;
  // The chain's second step prints the order.
  bool prints = false;
};

// Approves in one step, or moves one step along the chain. A voided order is refused, since it gave back what it
// had taken from its origins.
Approval approve_order(suite::Context& context, int id_trans);

// In one step it voids the order, with no key. In the chain it steps back, and only `authorised`.
void unapprove_order(suite::Context& context, int id_trans, bool authorised);

// The laboratory's approval: in the chain, only once the first line has its finishing date.
Approval approve_in_laboratory(suite::Context& context, int id_trans);

// True when parameter "Moddle_Activo" asks for it and some line is a course of the learning platform.
bool enrols_courses(suite::Context& context, int id_trans);

}  // namespace zelvor::sales
