#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"
#include "ui/report.h"

namespace zelvor::suite {

class Context;

// The current company as its print-outs name it. What it has not stored is blank.
struct Letterhead {
  std::string name;
  std::string address;
  std::string town;
  std::string contact;
  std::string vat_condition;
  std::string cuit;
  std::string gross_income_id;
  Date trading_since;
  // What every page must warn of: a demonstration company's print-outs have no fiscal validity.
  std::string caveat;
};

// With the address of that branch, when it has one of its own.
Letterhead load_letterhead(Context& context, int id_sucursal = 0);

ui::Band page_footer(int width, const std::string& caveat, const std::string& page_number);

// The pieces that are not blank, with the separator between them.
std::string join_filled(const std::vector<std::string>& pieces, const std::string& separator);
// "(1870) Avellaneda, Buenos Aires"
std::string show_town(const std::string& postal_code, const std::string& town, const std::string& province);
// Eleven digits as a CUIT, "30-71234567-1"; any other document as it is, and zeros as blank.
std::string show_tax_id(const std::string& stored);

}  // namespace zelvor::suite
