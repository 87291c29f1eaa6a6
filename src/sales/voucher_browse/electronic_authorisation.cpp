/*
 * Runs the tax agency's client for a voucher that waits for authorisation, and settles the voucher
 * by what is stored afterwards. A configured mode decides whether the client runs at once, after a
 * question, or not at all. The voucher is then read again, and a missing code leads to a void. The
 * caller's record follows these steps, and the trace notes its standing before the run, after it
 * and after the second read.
 */
#include "sales/voucher_browse/electronic_authorisation.h"

#include "runtime/concat.h"
#include "runtime/errors.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/voucher_description.h"
#include "suite/tax_agency/tax_agency_client.h"
#include "tables/empresas.h"
#include "tables/empresas_suc.h"
#include "tables/empresas_unid_negocios.h"

namespace zelvor::sales {
namespace {

using suite::Context;
using ui::Icon;

// Under any other mode the client is not run, and so the voucher is voided.
enum Mode { leave_waiting = 0, at_once = 1, ask_first = 2 };

// Without a company record the voucher waits. Unless RECE_Config is 1, one parameter decides;
// otherwise the branch does, and the business unit only when the branch id is 0.
int authorisation_mode(Context& context) {
  if (!context.sql.find<Empresas>(context.glo.id_empresa.get())) return leave_waiting;
  if (context.param_int("RECE_Config") != 1) return context.param_int("Rece_Auto_Ficha_Fac");
  if (const int branch = context.glo.id_sucursal.get()) {
    return context.sql.find_or_blank<EmpresasSuc>(branch).modo_autorizacion;
  }
  return context.sql.find_or_blank<EmpresasUnidNegocios>(clip(context.glo.id_unid_negocio.get())).modo_autorizacion;
}

bool user_agrees(Context& context) {
  return context.screen.confirm("Desea Aprobar el Cbte por el Aprobador Electrónico al confirmar el proceso?",
                                "Confirmación envío para de Aprobación Electrónica", Icon::question, false);
}

// Answers why the client could not be run, on a line of its own.
std::string run_client(Context& context, int id_trans) {
  // The failure is returned and not thrown, so that the voucher is still read again and, without a
  // code, voided.
  try {
    suite::run_tax_agency_client(suite::tax_agency_command(context, id_trans));
    return {};
  } catch (const Error& error) {
    return concat("|", error.what());
  }
}

void void_unauthorised(Context& context, Cbtes& cbt, const std::string& reason) {
  std::string text = "El comprobante " + suite::cbtes_descrip(context, cbt) + " no fue autorizado";
  try {
    void_voucher(context, cbt.id_trans);
    // void_voucher() got only the id, so the caller's copy is moved separately, and afterwards:
    // when the void throws, the copy keeps its pending state.
    take(transitions::void_voucher, cbt, suite::Est_Cbte_Anulado);
    text += " y quedó anulado." + reason;
  } catch (const Error& error) {
    text += concat(" y no se pudo anular: sigue pendiente de autorización.", reason, "|", error.what());
  }
  context.screen.message(text, "Aprobación Electrónica", Icon::stop);
}

void trace(Context& context, std::string_view text) {
  context.trace(concat("APP: ZELVOR.APP. Proc: Facturas:Ficha. Embed: Aprobador_Electronico. ", text));
}

void trace_standing(Context& context, int moment, const Cbtes& cbt) {
  trace(context, concat("(", moment, ") CBT:Id_Trans: ", cbt.id_trans, ". CBT:Id_Estado_Cbte ", cbt.id_estado_cbte,
                        ". CBT:Nro_Auto_Trib: ", cbt.nro_auto_trib));
}

}  // namespace

Authorisation aprobador_electronico(Context& context, Cbtes& cbt) {
  trace(context, "Ingreso a Procedimiento.");
  trace_standing(context, 1, cbt);
  if (cbt.id_estado_cbte != suite::Est_Cbte_Pend_Autoriz) return Authorisation::not_asked;
  const int mode = authorisation_mode(context);
  trace(context, concat("Rece_Auto_Ficha_Fac#: ", mode));
  if (mode == leave_waiting) return Authorisation::not_asked;

  const bool runs = mode == at_once || (mode == ask_first && user_agrees(context));
  const std::string failure = runs ? run_client(context, cbt.id_trans) : "";
  trace_standing(context, 2, cbt);
  trace(context, concat("(2) Id_Transac#: ", cbt.id_trans));
  // The client was started with the id and not with this record, so its result shows only in a new
  // read. The stored code decides, not the client's failure: a run that failed after a code was
  // stored still counts as granted.
  cbt = context.sql.find<Cbtes>(cbt.id_trans).value_or(cbt);
  trace_standing(context, 3, cbt);
  if (!cbt.nro_auto_trib.empty()) return Authorisation::granted;
  void_unauthorised(context, cbt, failure);
  return Authorisation::denied;
}

}  // namespace zelvor::sales
