#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/context.h"

// What a window says to the user around void_voucher().
namespace zelvor::sales {

// How a browse asks whether the user is sure: its words, its buttons, which of them Enter takes, and whether the
// supervisor's key is asked first where "Autoriza_Anular" wants it. The first button voids.
struct VoidQuestion {
  std::string text = "Está seguro que quiere anular el Comprobante ?";
  std::string title = "Atención";
  ui::Icon icon = ui::Icon::warning;
  std::vector<std::string> buttons = {"Aceptar", "Cancelar"};
  int default_button = 1;
  bool asks_key = true;

  // The orders' and the quotes' question, which Enter answers no.
  static VoidQuestion of_selected_voucher() {
    return {.text = "Esta seguro que desea anular el comprobante seleccionado?",
            .title = "Confirmar Operación",
            .icon = ui::Icon::question,
            .buttons = {"&Si", "&No"},
            .default_button = 2};
  }
  // The billing orders' question, which Enter answers no.
  static VoidQuestion of_billing_order() { return {.buttons = {"Si", "No"}, .default_button = 2}; }
};

// Asks for the supervisor's key where that is needed, and then whether the user is sure. `id_trans` is 0 when no
// voucher is selected.
bool confirm_void(suite::Context& context, int id_trans, const VoidQuestion& question = {});

// False when it failed, which it tells the user under that title.
bool void_or_tell(suite::Context& context, int id_trans, std::string_view title = "Informe de Proceso",
                  VoidRule rule = {});

void tell_voided(suite::Context& context);

// A type may forbid the void, or ask for a voucher that reverses this one: an authorised electronic invoice stays in
// the books and is cancelled by a credit note, which the tax agency authorises as a stored voucher is. Answers whether
// it was done; a failure is told under that title. A credit note that the tax agency refuses is voided, and so the
// invoice is pending again.
bool void_as_its_type_says(suite::Context& context, int id_trans,
                           std::string_view failure_title = "Informe del Proceso");

}  // namespace zelvor::sales
