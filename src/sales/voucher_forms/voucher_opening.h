#pragma once

#include "sales/voucher_forms/voucher_amounts.h"
#include "sales/voucher_forms/voucher_customer.h"
#include "sales/voucher_rules/instalments.h"
#include "suite/data/context.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

// What a new voucher starts from, whatever its form: one instalment, the VAT rates in force, the national currency at
// its rate where none was given, and today's date, unless the VAT period is still closed today: then the date is left
// empty and the clerk is told.
void take_new_voucher_terms(suite::Context& context, Cbtes& cbt);

// Reads the stored voucher of that transaction into the customer's voucher, with the customer as they stand now, its
// perceptions taken as they were accepted, and its first due date: the first instalment's, or the voucher's own where
// it has none, so that working the instalments out again keeps them where they fell. False, with the clerk told,
// where the voucher cannot be read.
bool load_stored_voucher(suite::Context& context, int id_trans, VoucherCustomer& customer, VoucherAmounts& amounts,
                         InstalmentPlan& plan);

struct PeriodGuardOptions {
  // The sales' (invoice, counter): the voucher's date, besides its period, must fall in open VAT and accounting
  // periods. The receipts' ask the books of the period alone.
  bool by_voucher_date = true;
};

// The voucher may be changed only while its VAT and accounting periods are open and no summary entry holds it.
// Otherwise the clerk is told, and the answer is false.
bool may_change_in_period(suite::Context& context, const Cbtes& cbt, PeriodGuardOptions options = {});

}  // namespace zelvor::sales
