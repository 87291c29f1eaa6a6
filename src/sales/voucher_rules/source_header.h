#pragma once

#include "sales/voucher_rules/voucher.h"

// What the header of a new voucher takes from the voucher that it fulfils.
namespace zelvor::sales {

// Customer, seller, terms, delivery data, notes and currency.
void take_terms_of(suite::Context& context, Cbtes& cbt, const Cbtes& origin);

// The numbers by which the customer knows the order and the delivery note.
void take_references_of(suite::Context& context, Cbtes& cbt, const Cbtes& origin, bool origin_is_order);

// Where the company invoices in national currency whatever was ordered in another, the voucher takes that.
void apply_national_invoicing(suite::Context& context, Cbtes& cbt);

// Adds the sellers of that voucher.
void take_sellers_of(suite::Context& context, Voucher& voucher, int id_trans);

}  // namespace zelvor::sales
