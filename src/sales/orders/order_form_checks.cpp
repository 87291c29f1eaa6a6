/*
 * Decides whether an order may be saved, running the checks in a fixed order and stopping at the
 * first that fails. Some refuse outright, while others let the clerk ignore the finding. Nothing
 * is stored here, but the lines are renumbered along the way.
 */
#include "sales/orders/order_form_checks.h"

#include <string>

#include "runtime/concat.h"
#include "sales/delivery_notes/note_checks.h"
#include "sales/orders/order_checks.h"
#include "sales/voucher_forms/refusals.h"
#include "sales/voucher_rules/save_checks.h"

namespace zelvor::sales {

bool OrderFormChecks::pass() {
  if (!passes(context_, state_.window, values_cover_total(context_, voucher_))) {
    // Besides refusing, this opens the way to complete the payment. The order is not saved even if
    // the new value covers the total: the clerk accepts again.
    payment_.add_value();
    return false;
  }
  if (!passes(context_, state_.window, points_within_limit(context_, voucher_))) return false;
  if (!xcampos_valid()) return false;
  if (!passes(context_, state_.window, coupons_within_limit(context_, voucher_))) return false;
  if (!lines_of_other_customers_accepted()) return false;
  if (voucher_.is_new() && !repeated_products_accepted()) return false;
  return passes(context_, state_.window, date_is_not_future(context_, cbt_)) &&
         passes(context_, state_.window, required_fields_filled(context_, cbt_)) &&
         passes(context_, state_.window, items_given());
}

Verdict OrderFormChecks::items_given() const {
  if (voucher_.lines.empty()) {
    return Refusal{"Debe especificar los productos a pedir!", "Atencion!", Icon::warning, true, "?CHILDLIST:2"};
  }
  return no_line_is_negative(voucher_, "?CHILDLIST:2");
}

bool OrderFormChecks::xcampos_valid() {
  for (ExtraField& field : state_.extra_fields) {
    if (field.definition.requerido != 0 && field.value().get().empty()) {
      // One missing required field is enough to open the dialog for all of them. The accept still
      // fails, and the next one checks the values entered.
      edit_extra_fields_();
      return false;
    }
  }
  return true;
}

bool OrderFormChecks::lines_of_other_customers_accepted() {
  // The items are numbered as the save will number them.
  for (int item = 1; VoucherLine & line : voucher_.lines) line.item = item++;
  const std::string items = lines_of_other_customers(voucher_);
  if (items.empty()) return true;
  context_.screen.beep();
  // Only answer 1, "Ignorar", lets the save go on.
  return context_.screen.ask(concat("Existen item/s (", items, ") con cliente que difiere de la cabecera."),
                             "Control de Pedidos", Icon::question, {"&Ignorar", "&Cancelar"}, 2) == 1;
}

// A period of 0 months turns the check off. Otherwise each line with repeats asks its own
// question, so two such lines need two "Ignorar", and the first other answer stops the save.
bool OrderFormChecks::repeated_products_accepted() {
  const int months = context_.param_int("Ped_Val_Rep");
  if (months == 0) return true;
  for (const VoucherLine& line : voucher_.lines) {
    const int count = repeated_order_lines(context_, cbt_, line.id_producto, months);
    if (count == 0) continue;
    context_.screen.beep();
    const std::string text =
        concat("Existen pedidos (", count, ") con el mismo producto|\"", trim(line.id_producto), " ",
               trim(line.descripcion_producto), "\"|ingresado en los últimos meses (", months, ")");
    if (context_.screen.ask(text, "Control de Pedidos Repetidos", Icon::question, {"&Ignorar", "&Cancelar"}, 2) != 1) {
      return false;
    }
  }
  return true;
}

}  // namespace zelvor::sales
