#include "sales/voucher_browse/void_action.h"

#include "sales/frame/key_prompts.h"
#include "sales/voucher_rules/voucher_state.h"

namespace zelvor::sales {

bool confirm_void(suite::Context& context, int id_trans) {
  if (id_trans == 0) {
    context.screen.message("Debe marcar un Comprobante", "Error", ui::Icon::information);
    return false;
  }
  return is_authorised(context, "Autoriza_Anular") &&
         context.screen.ask("Está seguro que quiere anular el Comprobante ?", "Atención", ui::Icon::warning,
                            {"Aceptar", "Cancelar"}) == 1;
}

bool void_or_tell(suite::Context& context, int id_trans, std::string_view title) {
  try {
    void_voucher(context, id_trans);
    return true;
  } catch (const Error& failure) {
    context.screen.message(failure.what(), title, ui::Icon::warning);
    return false;
  }
}

void tell_voided(suite::Context& context) {
  context.screen.message("Anulación Satisfactoria.", "Informe de Proceso", ui::Icon::finished);
}

}  // namespace zelvor::sales
