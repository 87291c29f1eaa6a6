#include "suite/sales_reports/fiscal_qr.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "runtime/concat.h"
#include "runtime/value.h"

namespace zelvor::suite {
namespace {

// The tax agency's codes for the buyer's document.
constexpr int document_cuit = 80;
constexpr int document_dni = 96;
constexpr int document_none = 99;

// The digits of a stored number, without leading zeros: empty when it is 0 or blank.
std::string number_of(std::string_view text) {
  std::string digits;
  std::ranges::copy_if(text, std::back_inserter(digits), [](unsigned char c) { return std::isdigit(c) != 0; });
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  return digits;
}

std::string json_number(std::string_view text) {
  const std::string digits = number_of(text);
  return digits.empty() ? "0" : digits;
}

// Eleven digits are a CUIT; anything else typed in its place is an identity card, as is the customer's document.
std::pair<int, std::string> buyer_document(const Clientes& customer) {
  const std::string digits = number_of(customer.cuit);
  if (digits.size() == 11) return {document_cuit, digits};
  if (!digits.empty()) return {document_dni, digits};
  if (const std::string document = number_of(customer.nro_documento.to_string()); !document.empty()) {
    return {document_dni, document};
  }
  return {document_none, ""};
}

}  // namespace

std::string fiscal_qr_address(const PrintedVoucher& voucher) {
  const Cbtes& cbt = voucher.cbt;
  const auto [document_kind, document] = buyer_document(voucher.customer);
  const Decimal rate = voucher.in_foreign_currency ? cbt.cotizacion.value() : Decimal(1);
  const std::string data = concat(
      R"({"ver":1,"fecha":")", cbt.fecha_d.to_string(), R"(","cuit":)", json_number(voucher.letterhead.cuit),
      R"(,"ptoVta":)", cbt.id_sucursal, R"(,"tipoCmp":)", Value(voucher.type.id_tributario).integer(), R"(,"nroCmp":)",
      cbt.comprobante_nro, R"(,"importe":)", cbt.imp_total.to_string(), R"(,"moneda":")", voucher.currency.id_moneda,
      R"(","ctz":)", rate.to_string(), R"(,"tipoDocRec":)", document_kind, R"(,"nroDocRec":)", json_number(document),
      R"(,"tipoCodAut":"E","codAut":)", json_number(cbt.nro_auto_trib), "}");
  return "https://www.afip.gob.ar/fe/qr/?p=" + to_base64(data);
}

}  // namespace zelvor::suite
