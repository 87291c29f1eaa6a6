/*
 * Makes the entries for two percentages of the header, both checked by the one handler in
 * `discount_entry()`. The member pointer it receives picks the same field in the current header
 * and in the stored one, so the two can be compared.
 */
#include "sales/voucher_forms/discount_entries.h"

#include <utility>

namespace zelvor::sales {

ui::Control DiscountEntries::bonus_entry(std::string name, std::string label) {
  return discount_entry(std::move(name), std::move(label), &Cbtes::porc_bonificacion,
                        "Atención: Porcentaje de Bonificación no autorizado.")
      .enabled_when([this] { return !bonus_is_fixed; });
}

ui::Control DiscountEntries::special_discount_entry(std::string name) {
  return discount_entry(std::move(name), "% Desc. Especial:", &Cbtes::porc_descespecial,
                        "Atención: Porcentaje de Descuento no autorizado.");
}

ui::Control DiscountEntries::discount_entry(std::string name, std::string label, Percent Cbtes::*percent,
                                            std::string refusal) {
  // With a ceiling of 10 and a stored 15, typing 15 passes, while 12 is refused and becomes 0. The
  // captures are copies because the handler outlives this call.
  return Entry{std::move(name), std::move(label), cbt_.*percent, "n-6.2"}.on_accepted([=, this] {
    // What a stored voucher was granted stays granted.
    const bool unauthorised =
        cbt_.*percent > context_.param("Tope_Porc_Bon_Fac").decimal() && cbt_.*percent != stored_.*percent;
    // When the whole window is being accepted, an allowed percentage needs no new calculation; a
    // refused one does, since it has just changed to 0.
    if (window_.accepting_all() && !unauthorised) return;
    if (unauthorised) {
      cbt_.*percent = 0;
      context_.screen.message(refusal, "Bonificación invalida", Icon::stop);
      // The total is no longer the one that the user accepted.
      if (window_.accepting_all()) window_.refuse();
    }
    amounts_.calcular_percepciones();
  });
}

}  // namespace zelvor::sales
