#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "sales/voucher_rules/entry_rules.h"
#include "sales/voucher_rules/voucher.h"

namespace zelvor::sales {

// The entry of a voucher whose totals are current, in this order: what is received or owed, VAT, sales, perceptions,
// and a line that balances the rest.
std::vector<EntryLine> entry_of(const Voucher& voucher, const EntryRules& rules, const Trace& trace = {});

// Generar_Asiento_Factura: runs the totals and replaces the entry.
void generar_asiento_factura(suite::Context& context, Voucher& voucher, bool keep_line_vat = false);

struct EntryTotals {
  Money debe;
  Money haber;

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
