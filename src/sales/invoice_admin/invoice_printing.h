#pragma once

#include "suite/data/context.h"
#include "tables/cbtes.h"

// What the invoice browses print, with the checks and questions that come first.
namespace zelvor::sales {

// Asks first, unless the voucher has never been printed.
void reprint(suite::Context& context, const Cbtes& cbt);
// The same, refusing an electronic voucher that has no authorisation code.
void reprint_if_authorised(suite::Context& context, const Cbtes& cbt);

// An electronic voucher needs its authorisation code, and goes its own way.
void make_pdf(suite::Context& context, const Cbtes& cbt);
// Knows an electronic voucher only by its type's initial state, and treats it as any other once it is authorised.
void make_plain_pdf(suite::Context& context, const Cbtes& cbt);

void print_labels(suite::Context& context, const Cbtes& cbt);
// The last coupon that the invoice earned, if any.
void print_coupon(suite::Context& context, const Cbtes& cbt);
// By the suite's report, or by the outside report program.
void print_invoicing_detail(suite::Context& context);

}  // namespace zelvor::sales
