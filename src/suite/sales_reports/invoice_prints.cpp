/*
 * Builds the print-outs of invoices and of credit and debit notes on top of priced_sheet. For the
 * fiscal ones, fiscal_title works out name, letter, code and warning, and fiscal_sheet adds the
 * authorisation to the page footer; the quote and the pro-forma invoice skip both steps. Only
 * facturas_imprimir completes the voucher, and it does so before loading it; the others show it as
 * stored.
 */
#include "suite/sales_reports/invoice_prints.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/fiscal_qr.h"
#include "suite/sales_reports/priced_sheet.h"
#include "suite/sales_reports/print_numbering.h"

namespace zelvor::suite {
namespace {

// Only the tax agency's code tells a debit note from an invoice. A type without one goes by its own name.
std::string document_name(const CbtesTipos& type) {
  // These codes are looked up only after the test for credit notes, so a type that words_of calls
  // a credit note keeps that name whatever its code. Code 7 on another type gives a debit note,
  // and a code not listed gives an invoice.
  constexpr std::array debit_notes{2, 7, 12, 20, 52, 202, 207, 212};
  const int code = Value(type.id_tributario).integer();
  if (code == 0) return upper(type.descripcion);
  if (words_of(type).is_credit_note) return "NOTA DE CRÉDITO";
  if (std::ranges::count(debit_notes, code) > 0) return "NOTA DE DÉBITO";
  return type.letra == "E" ? "FACTURA DE EXPORTACIÓN" : "FACTURA";
}

bool is_electronic(const PrintedVoucher& voucher) {
  const TypeWords words = words_of(voucher.type);
  return words.electronic_mark || words.born_awaiting_authorisation;
}

// Why the sheet is not yet a valid voucher, if it is not.
std::string reservation(Context& context, const PrintedVoucher& voucher) {
  const Cbtes& cbt = voucher.cbt;
  const int state = cbt.id_estado_cbte;
  const bool electronic = is_electronic(voucher);
  const bool unapproved = state == Est_Cbte_Pend_Aprob || state == invoice_approval_state(context);
  // The first reason that applies is the only one printed: a voucher with no number that also
  // awaits approval shows just the missing number. A missing authorisation counts only for
  // electronic vouchers.
  if (cbt.comprobante_nro == 0) return "SIN NUMERAR - NO VÁLIDO COMO FACTURA";
  if (electronic && cbt.nro_auto_trib.empty()) return "SIN AUTORIZACIÓN - NO VÁLIDO COMO FACTURA";
  return unapproved ? "PENDIENTE DE APROBACIÓN" : "";
}

SheetTitle fiscal_title(Context& context, const PrintedVoucher& voucher, const std::string& copy) {
  const int code = Value(voucher.type.id_tributario).integer();
  return {.name = document_name(voucher.type),
          .copy = copy,
          .letter = voucher.type.letra,
          .code = code == 0 ? "" : show(code, "n03"),
          .notice = reservation(context, voucher)};
}

// The authorisation, and for an electronic voucher the tax agency's QR code, are at the foot of every page.
ui::Report fiscal_sheet(Context& context, const PrintedVoucher& voucher, const SheetTitle& title) {
  constexpr int width = 64;
  constexpr int code_side = 24;
  ui::Report report = priced_sheet(context, voucher, title);
  // Without an authorisation the page footer stays as priced_sheet made it. This also keeps
  // fiscal_qr_address from being called for a voucher that is not authorised.
  if (voucher.cbt.nro_auto_trib.empty()) return report;

  ui::Band footer;
  int left = 1;
  if (is_electronic(voucher)) {
    footer.items.push_back({.shape = ui::ReportItem::Shape::qr_code,
                            .x = left,
                            .y = 1,
                            .width = code_side,
                            .height = code_side,
                            .text = fiscal_qr_address(voucher)});
    footer.height = code_side + 2;
    // With the QR code the text beside it starts at 1 + 24 + 2 = 27; without it, at 1.
    left += code_side + 2;
  }
  Pen(footer, left, 2, width).text("Comprobante autorizado", {.points = 9, .bold = true});
  Pen(footer, sheet_width - width, 2, width)
      .amount("CAE Nro.:", voucher.cbt.nro_auto_trib, {.bold = true})
      .amount("Vto. del CAE:", show(voucher.cbt.cai_vence, "d6"), {.bold = true});
  // The old footer is added to the new one before being overwritten; the other way round its
  // content would be lost.
  append(footer, report.page_footer);
  report.page_footer = std::move(footer);
  return report;
}

void write_pdf(Context& context, const PrintedVoucher& voucher) {
  keep_pdf(context, voucher, fiscal_sheet(context, voucher, fiscal_title(context, voucher, "ORIGINAL")));
}

}  // namespace

void facturas_imprimir(Context& context, int id_trans, Printing printing) {
  complete_invoice(context, id_trans, printing);
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  print_copies(context, voucher, [&](const std::string& copy) {
    return fiscal_sheet(context, voucher, fiscal_title(context, voucher, copy));
  });
}

void facturas_imprimir_pdf(Context& context, int id_trans) { write_pdf(context, load_voucher(context, id_trans)); }

void facturas_generaciontipo(Context& context, int id_trans) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  // Checked before the sheet is built, so a refused voucher leaves no file behind.
  if (voucher.cbt.nro_auto_trib.empty()) throw Error(voucher.name() + " no tiene CAE.");
  write_pdf(context, voucher);
}

void fac_cred_imprimir(Context& context, int id_trans) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  SheetTitle title = fiscal_title(context, voucher, "ORIGINAL");
  // Only the name changes: letter, code and any warning stay those of the voucher itself.
  title.name = "FACTURA DE CRÉDITO";
  ui::Report report = fiscal_sheet(context, voucher, title);
  // Starts two units below the present end of the totals. The signatures are appended after it, so
  // the buyer signs under the text.
  Pen(report.totals, 1, report.totals.height + 2, sheet_width - 2)
      .text("Acepto el importe de este comprobante y me obligo a pagarlo en las condiciones y fechas que indica.");
  append(report.totals, signatures({"Lugar y fecha", "Firma del comprador", "Aclaración y documento"}));
  print_or_tell(context, std::move(report));
}

void fac_cred_imprimir_after(Context& context, const Cbtes& cbt, std::string_view letra, CreditInvoiceLetters letters) {
  const bool is_export = trim(letra) == "E";
  // Leaves when letter and choice disagree. "E" with export_only gives true against true and goes
  // on; "A" with export_only gives false against true and returns; "A" with all_but_export gives
  // false against false and goes on.
  if (is_export != (letters == CreditInvoiceLetters::export_only)) return;
  // A total equal to the minimum still prints. The minimum is read only when the feature is
  // switched on.
  if (context.param_int("FacCre_Usar") != 1 || cbt.imp_total < context.param("FacCre_Imp_Min").decimal()) return;
  fac_cred_imprimir(context, cbt.id_trans);
}

void presup_rpt(Context& context, int id_trans, int copy, std::string_view legend, int copies) {
  // Prints a single copy per call, so the caller repeats it for the rest: copy 1 with copies 3 is
  // headed "COPIA 1 DE 3".
  ui::Report report = priced_sheet(context, load_voucher(context, id_trans),
                                   {.name = "PRESUPUESTO", .copy = concat("COPIA ", copy, " DE ", copies)});
  Pen(report.totals, 1, report.totals.height, sheet_width - 2).text(trim(legend), {.bold = true});
  print_or_tell(context, std::move(report));
}

void facturapro_rpt(Context& context, int id_trans) {
  // The title has a name only, and as fiscal_sheet is not used, its authorisation footer and QR
  // code are not added.
  print_or_tell(context, priced_sheet(context, load_voucher(context, id_trans), {.name = "FACTURA PRO-FORMA"}));
}

}  // namespace zelvor::suite
