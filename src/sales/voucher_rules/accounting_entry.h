#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

struct EntryOptions {
  // As for the totals.
  bool keep_line_vat = false;
  // The point of sale posts a negative sale on the other side, and balances the entry on the side that is short;
  // the invoice keeps both on the side of the sales, as negative amounts where they are.
  bool sides_by_sign = false;
};

// Generar_Asiento_Factura: runs the totals and replaces the entry. Its lines come in this order: what is received or
// owed, VAT, sales, perceptions, and one that balances the rest.
void generar_asiento_factura(suite::Context& context, Voucher& voucher, const EntryOptions& options = {});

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
