/*
 * Gathers the company data that print-outs carry and shapes its texts. load_letterhead reads the
 * company, then lets the branch replace the address. The text helpers share one convention, that a
 * missing piece is an empty string, so join_filled can drop it together with its separator.
 */
#include "suite/sales_reports/letterhead.h"

#include <algorithm>
#include <iterator>

#include "suite/data/context.h"
#include "suite/sales_reports/bands.h"
#include "tables/empresas.h"
#include "tables/empresas_suc.h"
#include "tables/iva.h"

namespace zelvor::suite {

Letterhead load_letterhead(Context& context, int id_sucursal) {
  const auto company = context.sql.find_or_blank<Empresas>(context.glo.id_empresa.get());
  Letterhead letterhead{
      .name = company.razon_social,
      .address = company.direccion,
      .town = show_town(company.cp, company.localidad_descrip, company.provincia_descrip),
      .contact = join_filled({company.telefono.empty() ? "" : "Tel. " + company.telefono, company.email}, " - "),
      .vat_condition = context.sql.find_or_blank<Iva>(company.id_iva).descripcion,
      .cuit = show_tax_id(company.cuit),
      .gross_income_id = company.nro_iibb,
      .trading_since = company.fecha_inicio_act,
      .caveat = company.flag_demo != 0 ? "EMPRESA DE DEMOSTRACIÓN - SIN VALIDEZ FISCAL" : "",
  };
  const auto branch = context.sql.find_or_blank<EmpresasSuc>(id_sucursal);
  // A branch address that merely begins with the company's, such as "Mitre 100 PB" against "Mitre
  // 100", counts as the same place and changes nothing.
  if (!branch.direccion.empty() && !branch.direccion.str().starts_with(letterhead.address)) {
    letterhead.address = branch.direccion;
    // The town was the company's and need not be that of the branch address, so it is not printed
    // beside it.
    letterhead.town.clear();
  }
  return letterhead;
}

// The caveat keeps 35 free on both sides, so it is centred on the page and clear of the number.
// With a width of 190 it takes 120 from position 35, and the number starts at 155.
ui::Band page_footer(int width, const std::string& caveat, const std::string& page_number) {
  constexpr int number_width = 35;
  ui::Band band;
  Pen(band, number_width, 2, width - 2 * number_width).text(caveat, {.bold = true, .align = ui::Align::center});
  Pen(band, width - number_width, 2, number_width).text(page_number, {.align = ui::Align::right});
  return band;
}

std::string join_filled(const std::vector<std::string>& pieces, const std::string& separator) {
  std::vector<std::string> filled;
  std::ranges::copy_if(pieces, std::back_inserter(filled), [](const std::string& piece) { return !piece.empty(); });
  return join(filled, separator);
}

std::string show_town(const std::string& postal_code, const std::string& town, const std::string& province) {
  const std::string code = postal_code.empty() ? "" : "(" + postal_code + ")";
  // A province with the same name as its town is written once.
  return join_filled({join_filled({code, town}, " "), province == town ? "" : province}, ", ");
}

std::string show_tax_id(const std::string& stored) {
  const std::string digits = replace_all(trim(stored), "-", "");
  // An empty text has no character other than '0' either, so it also ends here as blank.
  if (digits.find_first_not_of('0') == std::string::npos) return {};
  // The dashes are dropped only for the test; a document that is not eleven digits comes back
  // trimmed, with its own dashes.
  if (digits.size() != 11 || digits.find_first_not_of("0123456789") != std::string::npos) return trim(stored);
  return digits.substr(0, 2) + "-" + digits.substr(2, 8) + "-" + digits.substr(10);
}

}  // namespace zelvor::suite
