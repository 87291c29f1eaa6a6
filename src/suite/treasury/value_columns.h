/*
 * Lays out the columns in which a list shows a voucher's payment values, each tied to a
 * PaymentValue member.
 */
#pragma once

#include <vector>

#include "suite/treasury/payment_values.h"
#include "ui/list_column.h"

namespace zelvor::suite {

// How a list shows payment values.
inline std::vector<ui::ListColumn<PaymentValue>> value_columns() {
  // The amount appears twice: importe in the value's own currency, importe_mn in the national one.
  return {{"Forma de pago", &PaymentValue::descripcion, "s50", 36},
          {"Fecha de cobro", &PaymentValue::fecha_acreditacion, "d6", 12},
          {"Moneda", &PaymentValue::id_moneda, "s3", 7},
          {"Importe", &PaymentValue::importe, "n-14.2"},
          {"Cotización", &PaymentValue::cotizacion, "n10.4"},
          {"Importe en $", &PaymentValue::importe_mn, "n-14.2"}};
}

}  // namespace zelvor::suite
