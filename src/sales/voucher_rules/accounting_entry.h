#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "sales/voucher_rules/entry_rules.h"
#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

struct EntryOptions {
  // As for the totals.
  bool keep_line_vat = false;
  // As for the totals: the point of sale's total charges the internal taxes that the entry books.
  bool charges_internal_taxes = false;
  // The point of sale posts a negative sale on the other side, adds a line to the one of its account whatever that
  // holds, and balances the entry on the side that is short; the invoice keeps both on the side of the sales, as
  // negative amounts where they are.
  bool sides_by_sign = false;
  // The point of sale's accounts: a sale on account owes on the customer's debtors account alone when he has one,
  // even one that no account answers, and otherwise on the products' cost accounts with his concept taking the rest;
  // products have no debtors or advance-sale accounts of their own.
  bool counter_accounts = false;
  // Every sales line takes its product's cost centre, or else, with "POS_CC_Emp_Sed_Sec", this one (the sector's of
  // the register); a result account without one takes the voucher's, and any other keeps it without description.
  // Otherwise a product's cost centre goes only where its account demands one.
  bool products_cost_centre = false;
  Text<10> sector_cost_centre = {};

  static EntryOptions of_counter_sale(const Text<10>& sector_cost_centre, bool keep_line_vat) {
    return {.keep_line_vat = keep_line_vat,
            .charges_internal_taxes = true,
            .sides_by_sign = true,
            .counter_accounts = true,
            .products_cost_centre = true,
            .sector_cost_centre = sector_cost_centre};
  }
};

// What a form holds for its entry, so that building it reads only what is new.
struct EntrySources {
  KeptEntryRules* kept = nullptr;
  // The products of the lines as the caller has just read them; otherwise they are read.
  const LineProducts* products = nullptr;
};

// Generar_Asiento_Factura: runs the totals and replaces the entry. Its lines come in this order: what is received or
// owed, VAT, sales, perceptions, and one that balances the rest.
void generar_asiento_factura(suite::Context& context, Voucher& voucher, const EntryOptions& options = {},
                             const EntrySources& sources = {});

struct EntryTotals {
  Decimal debe;
  Decimal haber;

  bool balanced() const { return debe == haber; }
};

EntryTotals entry_totals(std::span<const EntryLine> entry);

// An empty line, dated with the voucher.
EntryLine new_entry_line(const Cbtes& cbt);

// For a credit just typed: a line that carries a debit cannot take one.
void accept_credit(EntryLine& line);

// Replaces one line by its shares under a prorating key, at the end of the entry, and renumbers the lines. A key
// without shares changes nothing.
void prorratear(db::Sql& sql, Voucher& voucher, std::size_t position, int id_prorrateo);

}  // namespace zelvor::sales
