#pragma once

#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// Whether the value is a financing whose card asks for a credit in the customer's account.
bool needs_financing_credit(db::Sql& sql, const suite::PaymentValue& value);

// When the instalments of a financing fall due after the first: on the same day of each month (the invoice's, with
// the value's own day when it names one), or every 30 days (the point of sale's).
enum class FinancingTerms { monthly, every_30_days };

// Credito Automatico: stores a second voucher, a copy of a saved invoice and its lines, that the customer owes in the
// value's instalments, and answers its id. The values of `id_trans_orig_valor`, the voucher from which the invoice
// took its own, stop counting. All or nothing; a failure throws Error with the text to show.
int credito_automatico(suite::Context& context, const Voucher& invoice, const suite::PaymentValue& value,
                       int id_trans_orig_valor = 0, FinancingTerms terms = FinancingTerms::monthly);

}  // namespace zelvor::sales
