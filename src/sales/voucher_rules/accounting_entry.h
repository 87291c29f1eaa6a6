#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// Generar_Asiento_Factura: runs the totals and replaces the entry. Its lines come in this order: what is received or
// owed, VAT, sales, perceptions, and one that balances the rest.
void generar_asiento_factura(suite::Context& context, Voucher& voucher, bool keep_line_vat = false);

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
