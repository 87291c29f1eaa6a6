/*
 * Builds the payment tab and does its two jobs: entering the values that pay the order, and
 * turning customer points into a discount line. The points balance is kept together with the
 * customer it was read for; selecting the tab sets a flag, and from then on follow renews the
 * balance when the customer changes. A discount brings the balance and the order's amounts up to
 * date first, and works the amounts out again once its line is in.
 */
#include "sales/orders/order_payment.h"

#include <optional>
#include <utility>

#include "sales/orders/order_points.h"
#include "suite/sales_services/customer_points.h"
#include "suite/treasury/value_form.h"

namespace zelvor::sales {

OrderPayment::OrderPayment(OrderState& state) : state_(state), values_list_(state.voucher.values, value_columns()) {
  values_list_.add_to_menu("?VALORES:AGREGAR", keys::insert);
  values_list_.add_to_menu("?BORRARVAL", keys::del);
}

void OrderPayment::follow() {
  if (points_wanted_) take_customer_points();
}

ui::Control OrderPayment::tab() {
  const auto remove_value = [this] {
    // Erases at the list's index without a check of its own, so it relies on the button being
    // enabled only while a row is selected.
    voucher_.values.erase(voucher_.values.begin() + values_list_.index());
    state_.window.display();
  };
  return Tab{"&Forma de Pago", points_row(), values_list_.control("?LISTVALORES"),
             Row{Button{"?VALORES:AGREGAR", "Agregar", [this] { add_value(); }}.icon(Icon::add),
                 Button{"?BORRARVAL", "Borrar", remove_value}.icon(Icon::remove).enabled_when([this] {
                   return values_list_.has_selection() && !state_.form.is_viewing();
                 }),
                 Stretch{},
                 Display{"?LOC:IMPORTE_VALORES",
                         "Total Forma de Pago:", [this] { return valores_totalizar(voucher_.values); }, "n-17.2"}}}
      .named("?TABFORMA")
      .on_selected([this] {
        points_wanted_ = true;
        take_customer_points();
      });
}

ui::Control OrderPayment::points_row() {
  return Row{Display{"?LOC:PTOS_ACUMULADOS", "Puntos Acumulados:", ptos_acumulados_, "n-14"},
             Entry{"?LOC:PTOS_A_DESCONTAR", "Ptos a Descontar:", ptos_a_descontar_, "n14"}
                 .enabled_when([this] { return !state_.form.is_viewing(); })
                 .on_accepted([this] { accept_points_to_discount(); }),
             Button{"?GENERARDESC", "Generar Descuento Puntos", [this] { generar_descuento_puntos(); }}.enabled_when(
                 [this] { return !state_.form.is_viewing(); }),
             Stretch{}};
}

// The customer's points are read only once the clerk works with them: on the payment tab, where they are shown, and
// for a discount. From then on they follow a change of customer.
void OrderPayment::take_customer_points() {
  // follow may come here after every event, so an unchanged customer must cost no query. Customer
  // 0 has a balance of 0 and reads nothing.
  if (cbt_.id_cliente == points_of_) return;
  points_of_ = cbt_.id_cliente;
  ptos_acumulados_ = points_of_ == 0 ? Decimal(0) : clientes_ptos_millas_calcular(context_, points_of_, today());
}

void OrderPayment::accept_points_to_discount() {
  if (state_.window.accepting_all()) return;
  take_customer_points();
  if (ptos_a_descontar_ <= ptos_acumulados_) return;
  context_.screen.message("No se pueden descontar mas puntos de los acumulados", "Atención", Icon::stop);
  // With 500 points accumulated, an entry of 800 is put back to 500.
  ptos_a_descontar_ = ptos_acumulados_;
  state_.window.display();
}

// One points line at most while the form is open; it takes the place of the order's bonification.
void OrderPayment::generar_descuento_puntos() {
  if (state_.customer.is_occasional()) {
    context_.screen.message("No se pueden descontar puntos al cliente 1 o Varios", "Atención", Icon::stop);
    return;
  }
  if (points_line_added_) return;
  take_customer_points();
  // The discount is a share of the total, so the total has to be current before it is measured.
  state_.amounts.update_amounts();
  ptos_a_descontar_ = points_to_discount(context_, voucher_, ptos_acumulados_);
  if (std::optional<VoucherLine> line = points_line(context_, voucher_, ptos_a_descontar_)) {
    // Set only when a line was made: otherwise the bonification stays and the button can be tried
    // again.
    points_line_added_ = true;
    voucher_.lines.push_back(std::move(*line));
    cbt_.porc_bonificacion = 0;
    cbt_.imp_bonificacion = 0;
    state_.amounts.update_amounts();
    ptos_a_descontar_ = 0;
  }
  state_.window.display();
}

void OrderPayment::add_value() {
  state_.window.select("?LISTVALORES");
  // The total is turned into national money before the values are subtracted. A national total of
  // 1000 with 400 already entered proposes 600.
  const Decimal missing = voucher_.national(cbt_.imp_total) - valores_totalizar(voucher_.values);
  if (!valores_ficha(context_, voucher_.values, {.importe = missing})) return;
  values_list_.go_to_last();
  state_.window.display();
  if (saves_once_paid) state_.window.post([this] { state_.form.accept(); });
}

}  // namespace zelvor::sales
