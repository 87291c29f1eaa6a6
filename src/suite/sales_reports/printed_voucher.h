#pragma once

#include <string>
#include <vector>

#include "suite/sales_reports/letterhead.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"
#include "tables/iva.h"
#include "tables/valores_monedas.h"

namespace zelvor::suite {

// A stored voucher with the rows that every print-out of it reads.
struct PrintedVoucher {
  Cbtes cbt;
  CbtesTipos type;
  std::vector<CbtesItems> lines;
  // The occasional customer has only the name and tax id typed into the voucher.
  Clientes customer;
  Iva vat_category;
  ValoresMonedas currency;
  bool in_foreign_currency = false;
  Letterhead letterhead;

  // "0001-00000123"
  std::string number() const;
  // "FAC A 0001-00000123"
  std::string name() const;
  // "$ 1.234,50"
  std::string money(const Decimal& amount) const;
};

// Both throw when there is no such voucher.
Cbtes existing_voucher(Context& context, int id_trans);
PrintedVoucher load_voucher(Context& context, int id_trans);

// Sends it to the printer, and tells the user if that fails. Answers whether it was printed.
bool print_or_tell(Context& context, ui::Report report);
// Writes it as a PDF into the folder "comprobantes" of the workstation, named after the voucher and `kind`, and opens
// it. A failure is only told.
void keep_pdf(Context& context, const PrintedVoucher& voucher, ui::Report report, std::string_view kind = {});

// "1.234,50"; with more places than `least_places` only when the number has them.
std::string show_number(const Decimal& number, int least_places = 2);
// The lot, serial and the like of a line, as one text.
std::string traceability(const CbtesItems& line);

}  // namespace zelvor::suite
