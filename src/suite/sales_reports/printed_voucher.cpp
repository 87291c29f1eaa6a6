/*
 * Loads a voucher with all that its print-outs need, and sends finished reports to the printer or
 * to a PDF. load_voucher gathers the records into one PrintedVoucher, so the sheets do not have to
 * look up customer, currency or letterhead again. The two output functions turn an Error into a
 * message to the user and do not pass it on. The text helpers leave out blank pieces, as
 * join_filled does.
 */
#include "suite/sales_reports/printed_voucher.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "runtime/concat.h"
#include "runtime/os.h"
#include "runtime/picture.h"
#include "suite/data/application.h"
#include "suite/data/context.h"
#include "suite/data/currencies.h"
#include "suite/data/voucher_description.h"

namespace zelvor::suite {
namespace {

// What the voucher itself stores wins over the customer's record, so a reprint keeps the name,
// CUIT and VAT category it was made out to. An occasional customer starts from a blank record,
// since the stored one describes nobody in particular.
Clientes addressee(db::Sql& sql, const Cbtes& cbt) {
  Clientes customer = cbt.id_cliente == Cliente_Ocasional ? Clientes{} : sql.find_or_blank<Clientes>(cbt.id_cliente);
  if (!cbt.destinatario.empty()) customer.razon_social = cbt.destinatario;
  if (!cbt.cuit.empty()) customer.cuit = cbt.cuit;
  if (!cbt.id_iva.empty()) customer.id_iva = cbt.id_iva;
  return customer;
}

std::string pdf_path(Context& context, const PrintedVoucher& voucher, std::string_view kind) {
  std::string name = join_filled({voucher.cbt.id_tipo_cbte + "-" + voucher.number(), std::string(kind)}, "-");
  // Any character that is not a letter or digit becomes a dash, so a number with a slash cannot
  // reach into another folder. The parameter is an unsigned char because std::isalnum is undefined
  // for negative values, which accented letters can give as plain char. The same voucher and kind
  // lead to the same path each time.
  std::ranges::replace_if(
      name, [](unsigned char c) { return std::isalnum(c) == 0; }, '-');
  const std::string folder = context.app.workstation.folder + "/comprobantes";
  os::create_directory(folder);
  return folder + "/" + name + ".pdf";
}

std::string labelled(const std::string& label, const std::string& value) { return value.empty() ? "" : label + value; }

}  // namespace

std::string PrintedVoucher::number() const { return voucher_number(cbt); }

std::string PrintedVoucher::name() const { return cbtes_descrip(cbt, type); }

std::string PrintedVoucher::money(const Decimal& amount) const {
  // Falls back on the currency's code when it has no symbol stored.
  return join_filled({currency.signo.empty() ? cbt.id_moneda : currency.signo, show_number(amount)}, " ");
}

Cbtes existing_voucher(Context& context, int id_trans) {
  const std::optional<Cbtes> found = context.sql.find<Cbtes>(id_trans);
  // Fails loudly where find_or_blank would go on with an empty voucher, so callers can rely on
  // having a stored one.
  if (!found) throw Error(concat("No existe el comprobante de la transacción ", id_trans, "."));
  return *found;
}

PrintedVoucher load_voucher(Context& context, int id_trans) {
  db::Sql& sql = context.sql;
  const Cbtes cbt = existing_voucher(context, id_trans);
  const Clientes customer = addressee(sql, cbt);
  const std::string national = national_currency(context);
  // A voucher without a currency is taken as national, so in_foreign_currency is false for it and
  // the sheets show no exchange rate.
  const std::string currency = cbt.id_moneda.empty() ? national : cbt.id_moneda.str();
  return {.cbt = cbt,
          .type = sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte),
          .lines = sql.select<CbtesItems>(col(&CbtesItems::id_trans) == id_trans),
          .customer = customer,
          .vat_category = sql.find_or_blank<Iva>(customer.id_iva),
          .currency = sql.find_or_blank<ValoresMonedas>(currency),
          .in_foreign_currency = currency != national,
          .letterhead = load_letterhead(context, cbt.id_sucursal)};
}

bool print_or_tell(Context& context, ui::Report report) {
  // Copied before the report is moved into the print job, as the message below still needs it.
  const std::string title = report.title;
  try {
    context.screen.print({std::move(report)});
    return true;
  } catch (const Error& failure) {
    context.screen.message(concat("No se pudo imprimir ", title, ".||", failure.what()), "Impresión",
                           ui::Icon::warning);
    return false;
  }
}

void keep_pdf(Context& context, const PrintedVoucher& voucher, ui::Report report, std::string_view kind) {
  // Says how far the work got when it failed. Once the file is written the text changes, so a
  // failure to open it is not reported as a missing PDF.
  std::string outcome = "No se pudo generar el PDF de " + voucher.name();
  try {
    const std::string path = pdf_path(context, voucher, kind);
    context.screen.print({std::move(report), ui::PrintJob::Target::pdf, path});
    outcome = "El PDF quedó guardado en " + path + ", pero no se pudo abrir";
    os::open_with_desktop(path);
  } catch (const Error& failure) {
    context.screen.message(outcome + ".||" + failure.what(), "PDF", ui::Icon::warning);
  }
}

std::string show_number(const Decimal& number, int least_places) {
  constexpr int most_places = 5;
  int places = least_places;
  while (places < most_places && number.rounded(places) != number) ++places;
  return show(number, Picture(places == 0 ? "n-20" : concat("n-20.", places)));
}

std::string traceability(const CbtesItems& line) {
  // The expiry date appears only together with a lot, because without one the same field can hold
  // the line's due date.
  return join_filled(
      {labelled("Lote: ", line.lote), line.lote.empty() ? "" : labelled("Vto.: ", show(line.fecha_venc_d, "d6")),
       labelled("Serie: ", line.serie), labelled("Despacho: ", line.despacho)},
      " - ");
}

}  // namespace zelvor::suite
