#pragma once

#include <functional>
#include <string>
#include <vector>

#include "suite/sales_reports/bands.h"
#include "suite/sales_reports/printed_voucher.h"

// The A4 sheet that invoices, delivery notes and receipts share.
namespace zelvor::suite {

constexpr int sheet_width = 190;

// What a sheet says that it is.
struct SheetTitle {
  // "FACTURA"
  std::string name;
  // "ORIGINAL"
  std::string copy;
  // Only a fiscal document has a letter, and then the tax agency's code under it.
  std::string letter = "X";
  std::string code;
  std::string notice = "DOCUMENTO NO VÁLIDO COMO FACTURA";
};

struct SheetField {
  std::string label;
  std::string value;
};

// The page header and footer: issuer, letter, number and date; the customer, with `terms` beside it; page numbers.
// A voided voucher says so in place of the title's notice.
ui::Report voucher_sheet(const PrintedVoucher& voucher, const SheetTitle& title, const std::vector<SheetField>& terms);

// A title in the body of a sheet, with room above it.
ui::Band section(const std::string& title);
// A section of running text; none when the text is blank.
void add_section(ui::Report& report, const std::string& title, const std::string& text);
// The stored total in a frame at the right, and in words below.
ui::Band total_band(const PrintedVoucher& voucher);
// Room to sign over a rule for each caption.
ui::Band signatures(const std::vector<std::string>& captions);

// Prints as many copies as the voucher's type asks for and at least one, from "ORIGINAL" on.
void print_copies(Context& context, const PrintedVoucher& voucher,
                  const std::function<ui::Report(const std::string& copy)>& make);

}  // namespace zelvor::suite
