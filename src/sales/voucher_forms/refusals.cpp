/*
 * Turns the outcome of the save's checks into what the clerk sees and a yes or no for the caller.
 * The two passes() functions present a verdict reached elsewhere, while the two entry checks
 * examine the voucher's accounting entry themselves and ask where a difference may be accepted.
 * None of them changes the voucher.
 */
#include "sales/voucher_forms/refusals.h"

#include <algorithm>

#include "sales/frame/refusal.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "sales/voucher_rules/totals.h"
#include "suite/accounting/accounts.h"

namespace zelvor::sales {

// A verdict with answers is a question, and only its first answer lets the form go on. One with
// text alone is shown and refuses; one with neither refuses without a message.
bool passes(suite::Context& context, ui::Window& window, const Verdict& verdict) {
  if (!verdict) return true;
  if (!verdict->field.empty()) window.select(verdict->field);
  if (verdict->beeps) context.screen.beep();
  if (!verdict->answers.empty())
    return context.screen.ask(verdict->text, verdict->title, verdict->icon, verdict->answers) == 1;
  if (!verdict->text.empty()) context.screen.message(verdict->text, verdict->title, verdict->icon);
  return false;
}

bool passes(suite::Context& context, ui::Window& window, const Verdict& verdict, const std::function<void()>& then) {
  if (passes(context, window, verdict)) return true;
  // Runs after the message has been answered, and not at all when the check passes.
  then();
  return false;
}

bool entry_is_sound(suite::Context& context, const Voucher& voucher) {
  if (voucher.entry.empty()) return true;
  const EntryTotals totals = entry_totals(voucher.entry);
  if (!totals.balanced()) return refuse(context, "El asiento no balancea.|Verifíquelo por favor.", "Atención");
  // The sign is dropped before comparing, so a total of -121.00 agrees with debits of 121.00. The
  // question comes up only when they differ.
  return national_total(voucher).abs() == totals.debe ||
         context.screen.confirm(
             "El importe total de las Cuentas Contables no concuerdan con el importe del Comprobante.|¿Es correcto?",
             "Atención", ui::Icon::warning, false);
}

bool cost_centres_are_sound(suite::Context& context, const Voucher& voucher) {
  const auto lacks_centre = [](const EntryLine& line) {
    return line.id_centro_costo.empty() && suite::is_result_account(line.tipo);
  };
  // This check applies only when the company's parameter is on, and it cannot be waived by the
  // clerk.
  if (context.param_on("Asi_CC_Req_Resul") && std::ranges::any_of(voucher.entry, lacks_centre)) {
    return refuse(context, "Debe completar el Centro de Beneficio para las Ctas.de Resultado",
                  "Validación de Centros de Costos");
  }
  const auto& own = voucher.cbt.id_centro_costo;
  if (own.empty()) return true;
  // The question is whether to go and check, so a yes makes the predicate true, stops the search
  // and refuses. A no moves on to the next line that differs, which is asked about in its turn.
  // Lines without a centre are passed over here.
  return std::ranges::none_of(voucher.entry, [&](const EntryLine& line) {
    if (line.id_centro_costo.empty() || line.id_centro_costo == own) return false;
    context.screen.beep();
    return context.screen.confirm(
        "Se encontro un centro de beneficio que difiere con el centro de beneficio del comprobante.|Desea verificar?",
        "Confirmación de Centros de Beneficios");
  });
}

}  // namespace zelvor::sales
