/*
 * Writes a sales voucher within the callback of suite::save_voucher: header, lines, cash movement,
 * payment values and coupons, in that order. A voucher without an id goes through insert_invoice,
 * which locks the counter, then takes the id, the state and the number, and completes the lines; a
 * stored one goes through change_invoice. Both paths then share the remaining writes.
 * ejecutar_sp_tipo works by the voucher's id, so it has to follow a successful save.
 */
#include "sales/voucher_rules/save_invoice.h"

#include <optional>

#include "runtime/concat.h"
#include "sales/voucher_rules/line_completion.h"
#include "sales/voucher_rules/origin_lines.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/stored_change.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_payment.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_save.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view transaction_failure = "Error al intentar insertar una nueva transaccion";
constexpr std::string_view numbering_failure = "Error al numerar el comprobante.";
constexpr std::string_view lines_failure = "Error al leer la cola de items";

bool numbered_by_printing(const CbtesTipos& type) { return suite::words_of(type).sale_numbered_by_printing(); }

// The order of the tests matters: approval comes before numbering by printing, and that before
// payment. A cash sale whose type needs approval therefore starts in the approval state and not as
// fulfilled.
Target initial_state(suite::Context& context, const Voucher& voucher) {
  const CbtesTipos& type = voucher.type;
  if (type.flag_aprobacion != 0) return {suite::invoice_approval_state(context), "Est_Pend_Aprob_Fac"};
  if (numbered_by_printing(type)) return suite::Est_Cbte_Anulado;

  const Target state = type_state_or(type, suite::Est_Cbte_Pendiente);
  // Being paid does not spare a sale its authorisation.
  if (!voucher.is_cash() || state.state == suite::Est_Cbte_Pend_Autoriz) return state;
  // A cash sale keeps the type's state only when the type prints on save and that state is not
  // pending. A type that prints on save and starts as pending still gives fulfilled.
  return !suite::words_of(type).prints_on_save || state.state == suite::Est_Cbte_Pendiente
             ? Target(suite::Est_Cbte_Cumplido)
             : state;
}

void insert_invoice(suite::Context& context, Voucher& voucher, const InvoiceSaveOptions& options) {
  Cbtes& cbt = voucher.cbt;
  const bool numbered_now = !options.unnumbered && !numbered_by_printing(voucher.type);
  // Saves of one type take their ids in the order of their numbers, since they wait for the counter first.
  std::optional<suite::LockedCounter> counter;
  // The counter is engaged exactly when numbered_now is true, which is what lets the numbering
  // step below dereference it.
  if (numbered_now) {
    counter = save_step(transaction_failure, [&] { return suite::lock_type_counter(context, cbt.id_tipo_cbte); });
  }
  start_transaction_row(context, cbt);
  cbt.fecha_t = {};
  cbt.flag_anulado = 0;
  take(transitions::invoice_born, cbt, initial_state(context, voucher));
  if (options.unnumbered) {
    leave_unnumbered(cbt);
  } else if (!numbered_now) {
    // Here the type is numbered by printing, so the number stays 0 for now. initial_state has
    // given such a voucher the voided state, unless its type needs approval.
    cbt.comprobante_nro = 0;
  } else {
    save_step(numbering_failure,
              [&] { number_new_voucher(context, voucher, *counter, {.from_counter = options.number_from_counter}); });
  }

  save_step(lines_failure, [&] { complete_lines(context, voucher, true, {}, options.products); });
  prepare_instalments(voucher);
  insert_header(context.sql, cbt);
  // A new voucher is always refused when its origins were taken meanwhile; taking more than they
  // have open is refused unless the company's settings allow it.
  consume_origins(
      context.sql, voucher,
      {.refuse_beyond_open = !suite::lines_may_exceed_their_source(context), .refuse_taken_meanwhile = true});
}

void change_invoice(suite::Context& context, Voucher& voucher, const InvoiceSaveOptions& options) {
  // The first state is passed as a function, so it is worked out from the voucher as it stands
  // when the change asks for it.
  change_stored_voucher(context, voucher,
                        {.first_state = [&] { return initial_state(context, voucher); },
                         .unnumbered = options.unnumbered,
                         .number_from_counter = options.number_from_counter,
                         .awaits_approval = voucher.type.flag_aprobacion != 0 && !options.follows_approval,
                         .products = options.products});
}

}  // namespace

void save_invoice(suite::Context& context, Voucher& voucher, const InvoiceSaveOptions& options) {
  suite::save_voucher(context, voucher, [&](Voucher& saved) {
    // Read before the insert, because start_transaction_row gives the voucher its id; asking again
    // further down would treat a new voucher as a stored one.
    const bool is_new = saved.is_new();
    // Both periods follow the voucher's date on every save, so a period copied from an origin does
    // not survive this line.
    saved.cbt.periodo_iva_d = saved.cbt.periodo_d = saved.cbt.fecha_d;
    if (is_new) {
      insert_invoice(context, saved, options);
    } else {
      change_invoice(context, saved, options);
    }
    context.trace("Antes de agregar en en Cta Cte de Clientes");
    insert_rows(context.sql, saved);
    context.trace("Antes de agregar cajas mov");
    save_cash_movement(context, saved, {.first_save = is_new});
    context.trace("Antes de valores guardar");
    save_payment_values(context.sql, saved, is_new);
    redeem_coupons(context.sql, saved);
    return suite::SaveCommit{.new_id_trans = is_new ? saved.cbt.id_trans : 0,
                             .failure = "Error al grabar el comprobante."};
  });
  context.trace("APP: ZELVOR.APP. Proc: Facturas:Ficha. Embed: TakeCompleted(46). Ingreso a Procedimiento");
}

// Gives the first column of the first row that the procedure answers. 0 stands equally for a type
// without a procedure, an empty answer and a failure, so a caller cannot tell these apart by the
// result.
int ejecutar_sp_tipo(suite::Context& context, Voucher& voucher) {
  context.trace("Antes de llamar al sp");
  const std::string procedure = trim(voucher.type.imp_sp);
  if (procedure.empty()) return 0;
  try {
    const db::Rows answer = context.sql.call(procedure, {voucher.cbt.id_trans});
    // The procedure may have changed the stored header, so the copy in memory is replaced; if the
    // row is not found, the header stays as it was.
    voucher.cbt = context.sql.find<Cbtes>(voucher.cbt.id_trans).value_or(voucher.cbt);
    return answer.empty() || answer.front().empty() ? 0 : answer.front().front().integer();
  } catch (const Error& error) {
    // The voucher stays stored: only what the type's procedure does afterwards did not happen.
    context.trace(concat(procedure, ": ", error.what()));
    context.screen.message(concat("El comprobante quedó guardado, pero no se pudo ejecutar el procedimiento «",
                                  procedure, "» de su tipo.|", error.what()),
                           "Atención", ui::Icon::warning);
    return 0;
  }
}

}  // namespace zelvor::sales
