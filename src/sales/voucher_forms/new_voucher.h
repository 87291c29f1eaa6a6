#pragma once

#include "suite/data/context.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

// What a new voucher starts from, whatever its form: one instalment, the VAT rates in force, the national currency at
// its rate where none was given, and today's date, unless the VAT period is still closed today: then the date is left
// empty and the clerk is told.
void take_new_voucher_terms(suite::Context& context, Cbtes& cbt);

// The voucher may be changed only while its VAT and accounting periods are open and no summary entry holds it.
// Otherwise the clerk is told, and the answer is false.
bool may_change_in_period(suite::Context& context, const Cbtes& cbt);

}  // namespace zelvor::sales
