/*
 * Carries out the corrections that the invoice browses offer on a stored invoice. The short ones
 * check a permission and open a dialog. Reissuing asks for a new type, then changes the header and
 * finishes the voucher in one transaction; its failures are thrown as errors with a text for the
 * user.
 */
#include "sales/invoice_admin/invoice_corrections.h"
#include "sales/frame/refusal.h"

#include "runtime/concat.h"
#include "sales/frame/key_prompts.h"
#include "sales/invoice_admin/invoice_class.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "suite/data/numbering.h"
#include "suite/lookups/voucher_type_filters.h"
#include "suite/lookups/vouchers.h"
#include "suite/sales_services/voucher_changes.h"

namespace zelvor::sales {

using namespace suite;

namespace {

constexpr const char* invalid_process = "Atención: proceso inválido";
constexpr const char* write_error = "Error de Grabación";

// A type is offered only if it suits the voucher's tax category, is of the invoice class and
// belongs to the working branch.
Condition reissue_types(Context& context, const Cbtes& cbt) {
  return types_for_category(context.sql.find_or_blank<Iva>(cbt.id_iva)) && of_invoice_class() &&
         types_of_working_branch(context);
}

// A number made of blanks counts as none. reissue() checks before asking for a type, and
// store_type_and_date() again on the locked header, as the voucher may have been authorised in
// between.
void check_unauthorised(const Cbtes& cbt) {
  if (!trim(cbt.nro_auto_trib).empty()) throw Error("Comprobante ya autorizado por la AFIP", invalid_process);
}

void store_type_and_date(Context& context, int id_trans, const CbtesTipos& type) {
  try {
    // The counter is locked before the header; code that took the two in the opposite order could
    // deadlock with this. The header is read again under its lock, so that the update does not
    // write back old values from the list.
    lock_counter(context, type.id_tipo_cbte);
    Cbtes cbt = lock_header(context.sql, id_trans);
    check_unauthorised(cbt);
    cbt.id_tipo_cbte = type.id_tipo_cbte;
    cbt.fecha_d = today();
    cbt.fecha_t = {};
    update_header(context.sql, cbt);
  } catch (const db::DatabaseError& failure) {
    throw Error(concat("Error al actualizar Tipo y Fecha del Cbte|", failure.what()), write_error);
  }
}

// The new type is kept only if the voucher could be finished under it.
void store_reissue(Context& context, int id_trans, const CbtesTipos& type) {
  db::Transaction transaction(context.sql);
  store_type_and_date(context, id_trans, type);
  // The procedure takes its arguments as JSON text. Quoting by hand works because the only value
  // put in is an integer: 1234 gives "Id_Trans":"1234".
  const std::string arguments =
      concat(R"({"FlagUsarTrans":"1","ModoDebug":"0","Id_Trans":")", id_trans, R"(","Flag_Renumerar":"0"})");
  for (const db::Row& outcome : context.sql.call("QPJ_CBTES_FAC_FIN", {arguments})) {
    // Zero in the first column means no error, and no rows at all count as success. Any other
    // number throws with the last column as its text, before the commit.
    if (outcome.front().integer() == 0) continue;
    throw Error(concat("Error al actualizar Cbte.|", outcome.back()), write_error);
  }
  transaction.commit();
}

}  // namespace

bool may_change(Context& context, const Cbtes& cbt) {
  // A new voucher may be changed whatever the parameter says. For the others a parameter that is
  // off answers no without a message, while the two later refusals explain themselves.
  if (cbt.id_estado_cbte == Est_Cbte_Nuevo) return true;
  if (!context.param_on("Fac_Permit_Modif")) return false;
  if (cbt.id_estado_cbte == context.param_int("Estado_Proc_RECE")) {
    return refuse(context,
                  "Atención: no se pueden realizar el cambio por encontrarse en proceso de Aprobación Electrónica ",
                  "Atención...");
  }
  if (context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte).bloquea_cambio != 0) {
    return refuse(context, "Atención: no se pueden cambiar el Tipo de Cbte: " + cbt.id_tipo_cbte, "Atención...");
  }
  return true;
}

void renumber(Context& context, const Cbtes& cbt) {
  if (is_authorised(context, "Autoriza_Anular")) cbte_cambiarnro(context, cbt.id_trans);
}

void change_seller(Context& context, const Cbtes& cbt) {
  if (is_authorised(context, "Autoriza_Camb_Cob")) cbte_cambiarcobrador(context, cbt.id_trans);
}

void reissue(Context& context, const Cbtes& cbt) {
  check_unauthorised(cbt);
  CbtesTipos type = context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte);
  if (!cbtes_tipos_elegirconfiltro(context, type, reissue_types(context, cbt))) {
    return context.screen.message("Comprobante AFIP NO ENCONTRADO", invalid_process, ui::Icon::warning);
  }
  store_reissue(context, cbt.id_trans, type);
  context.screen.message("Proceso finalizado", "Fin proceso", ui::Icon::finished);
}

void regenerate_delivery(Context& context, const Cbtes& cbt) {
  if (context.screen.ask("¿Esta seguro que desea volver a generar la Orden?", "Confirmación Proceso",
                         ui::Icon::question, {"&Si", "&No"}, 2) != 1) {
    return;
  }
  // The procedure must answer with at least one row; its first column is the text shown.
  context.screen.message(context.sql.call("SP_GENERAR_ORDEN_ENTREGA_QK", {cbt.id_trans}).at(0).front().text());
}

}  // namespace zelvor::sales
