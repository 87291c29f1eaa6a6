#pragma once

#include <map>
#include <string>

#include "suite/data/context.h"

// What the approval of quotes writes. Each change is one transaction on the quote's header, read under its lock,
// and its lines: a failure throws Error with the text to show, and then nothing has changed.
namespace zelvor::sales {

// Why the database's rule (QFU_Presup_Validar_Aprobacion) refuses the quote; empty when it may be approved. A rule
// that cannot be asked throws, and so approves nothing.
std::string quote_approval_refusal(suite::Context& context, int id_trans);

// The quote is pending, every line of it approved, unless the rule refuses it: then the refusal, and nothing written.
// Only a quote pending approval or partly approved is approved; any other throws Error.
std::string approve_quote(suite::Context& context, int id_trans);

// The quote takes the state that rejects it ("Id_Estado_Cbte_Recha"); its lines are left as they are.
void reject_quote(suite::Context& context, int id_trans, int rejected_state);

// The decision on the lines of a quote that the window showed, by item: approved ("A") or still pending ("P"). A line
// that was approved or rejected since keeps that. The quote is then pending when no line of it waits, else partly
// approved. Only a quote pending approval or partly approved is decided on; any other throws Error.
void decide_quote_lines(suite::Context& context, int id_trans, const std::map<int, bool>& shown_by_item);

}  // namespace zelvor::sales
