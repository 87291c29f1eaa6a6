/*
 * Decides how a stored invoice is printed, turned into a PDF or followed by labels, a coupon or a
 * detail report. The electronic paths first work out whether the voucher needs an authorisation
 * number and stop with a message if it has none. The printing itself is left to the report
 * procedures, or to an external program that reads its job from an ini file.
 */
#include "sales/invoice_admin/invoice_printing.h"

#include <algorithm>
#include <array>

#include "runtime/concat.h"
#include "runtime/os.h"
#include "suite/data/application.h"
#include "suite/data/not_installed.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/invoice_prints.h"
#include "suite/sales_reports/invoicing_lists.h"
#include "suite/sales_reports/slips.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {

using namespace suite;

namespace {

// A parameter that is not set names no state.
bool is_electronic_state(Context& context, int state) {
  return state != Est_Cbte_Nuevo &&
         (state == context.param_int("RECE_Estado_Informa") || state == context.param_int("Estado_Proc_RECE"));
}

// Tells the user itself when the number is missing, so callers simply stop on false.
bool has_authorisation(Context& context, const Cbtes& cbt) {
  if (!trim(cbt.nro_auto_trib).empty()) return true;
  context.screen.message("El comprobante electrónico que está intentando imprimir, no tiene CAE o no fue aprobada",
                         "ATENCIÓN", ui::Icon::question);
  return false;
}

// A type that is not found gives a blank record, not an error.
CbtesTipos type_of(Context& context, const Cbtes& cbt) {
  return context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte);
}

// An owner name is "server,database,user,password", as far as it goes.
std::string without_password(std::string_view owner) {
  constexpr std::size_t up_to_the_user = 3;
  std::vector<std::string> fields = split(owner, ',');
  // "srv,db,ana,x" becomes "srv,db,ana". The minimum keeps a shorter name as it is: resizing
  // "srv,db" to three would add an empty field and a trailing comma.
  fields.resize(std::min(fields.size(), up_to_the_user));
  return join(fields, ",");
}

void start_report_program(Context& context) {
  const std::string& folder = context.app.workstation.folder;
  IniFile job(folder + "/rp.ini");
  // The old file goes first, so that no setting of an earlier run is left in the new job.
  os::remove_file(job.path());
  job.update("Run", "LIBRARY", "Kambel.txr");
  job.update("Run", "REPORT", "Fact:Detalle");
  job.update("Run", "PREVIEW", "1000");
  job.update("Run", "DEVICE", "?");
  job.update("Variables", "Glo:OwnerName", without_password(context.glo.ownername.get()));

  const std::string program = context.app.setting("Reportes", "Programa");
  if (program.empty()) return not_installed(context, "Reportes externos", "Detalle de Facturación");
  // The argument names the ini file without a folder, so the program has to start in the folder
  // where it was written.
  os::start({.program = program, .arguments = {"/Irp.ini"}, .folder = folder});
}

}  // namespace

void reprint(Context& context, const Cbtes& cbt) {
  constexpr int yes = 1;
  constexpr int no = 2;
  // A void voucher without a number has nothing to warn about and is printed without the question.
  // For the rest only the first button goes on.
  const bool never_printed = in_void_state(cbt.id_estado_cbte) && cbt.comprobante_nro == 0;
  if (never_printed || context.screen.ask("Este Comprobante ya fue impreso!   ¿Desea volver a imprimir?||"
                                          "Esto puede traer inconvenientes con la numeración y la cuenta corriente.",
                                          "Comprobante ya impreso", ui::Icon::warning, {"&Si", "&No"}, no) == yes) {
    facturas_imprimir(context, cbt.id_trans, Printing::reprint);
  }
}

void reprint_if_authorised(Context& context, const Cbtes& cbt) {
  // Either the type or the voucher's present state makes it electronic. Other vouchers go straight
  // to reprint(), with no look at the authorisation.
  const bool electronic =
      words_of(type_of(context, cbt)).born_awaiting_authorisation || is_electronic_state(context, cbt.id_estado_cbte);
  if (!electronic || has_authorisation(context, cbt)) reprint(context, cbt);
}

void make_pdf(Context& context, const Cbtes& cbt) {
  const auto trace = [&context](const auto&... pieces) {
    context.trace(concat("APP: ZELVOR.APP. Proc: Facturas. Embed: btnPDF(Accepted). ", pieces...));
  };
  trace("Ingreso a Procedimiento");
  trace("CBT:Id_Tipo_Cbte: ", cbt.id_tipo_cbte);
  const CbtesTipos type = type_of(context, cbt);
  trace("CBTT:Id_Estado_Cbte: ", type.id_estado_cbte);

  const TypeWords words = words_of(type);
  // Here the state tested is the one of the type, not the voucher's own, and a mark on the type is
  // enough too. Electronic vouchers go to facturas_generaciontipo(), the others to the plain PDF.
  const bool electronic = words.electronic_pdf_mark || words.born_awaiting_authorisation ||
                          is_electronic_state(context, type.id_estado_cbte);
  if (!electronic) return facturas_imprimir_pdf(context, cbt.id_trans);
  trace("CBT:Nro_Auto_Trib: ", cbt.nro_auto_trib);
  if (has_authorisation(context, cbt)) facturas_generaciontipo(context, cbt.id_trans);
}

void make_plain_pdf(Context& context, const Cbtes& cbt) {
  // Only the type's words count here, not states or the PDF mark, and the result is the plain PDF
  // in both cases.
  const bool electronic = words_of(type_of(context, cbt)).born_awaiting_authorisation;
  if (!electronic || has_authorisation(context, cbt)) facturas_imprimir_pdf(context, cbt.id_trans);
}

void print_labels(Context& context, const Cbtes& cbt) {
  if (cbt.id_tipo_cbte == context.param_text("Filtrar_Emis_Cbte")) {
    return context.screen.message("No está permitido emitir etiquetas para este Tipo de Cbte.",
                                  "ATENCION:", ui::Icon::warning);
  }
  struct Labels {
    int kind;
    std::string_view name;
  };
  constexpr std::array labels{Labels{1, "Etiquetas de cuarentena"}, Labels{2, "Etiquetas de lentes"},
                              Labels{3, "Etiquetas de productos"},  Labels{6, "Etiquetas de productos (precios)"},
                              Labels{7, "Etiquetas de recepción"},  Labels{8, "Etiquetas de productos (mini)"}};
  // The labels are searched by number because the numbers have gaps: 6 finds the labels with
  // prices, while 4 finds nothing and the function ends without a message.
  const auto chosen = std::ranges::find(labels, context.param_int("Impr_Etiq_Cuarentena"), &Labels::kind);
  if (chosen != labels.end()) not_installed(context, "Producción", chosen->name);
}

void print_coupon(Context& context, const Cbtes& cbt) {
  // A coupon is numbered with the transaction of its invoice.
  const std::vector<Cbtes> coupons = context.sql.select<Cbtes>(
      col(&Cbtes::comprobante_nro) == cbt.id_trans && col(&Cbtes::id_tipo_cbte).in({"CUPO", "VOUC"}), Cbtes::por_nro);
  // Of several coupons the last in number order is printed. Without one nothing happens.
  if (!coupons.empty()) cupon_descuento_rpt(context, coupons.back().id_trans);
}

void print_invoicing_detail(Context& context) {
  // At 1 the external program makes the report; with another value the built-in one does.
  context.param_int("Det_Zelvor_RW") == 1 ? start_report_program(context) : zelvor_detalle_rpt(context);
}

}  // namespace zelvor::sales
