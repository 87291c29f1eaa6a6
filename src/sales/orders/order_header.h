#pragma once

#include "sales/orders/order_state.h"
#include "sales/voucher_forms/currency_rate.h"
#include "sales/voucher_forms/voucher_type.h"
#include "tables/cbtes_cond_pago.h"
#include "tables/cbtes_cond_zlvs.h"
#include "tables/centro_costos.h"
#include "tables/crm_campanias.h"
#include "tables/iva.h"
#include "tables/valores_monedas.h"
#include "tables/vendedores.h"

namespace zelvor::sales {

// The order's header: its type, number and dates, the customer's VAT category, and the terms.
class OrderHeader {
 public:
  OrderHeader(OrderState& state, VoucherType& type) : state_(state), type_(type) {}

  // The group "Comprobante".
  ui::Layout voucher_fields();
  // Beside the customer's fields.
  ui::Layout customer_extras();
  // The group "Condiciones".
  ui::Layout terms();

 private:
  void accept_date();
  void accept_currency();
  void accept_rate();

  OrderState& state_;
  Context& context_ = state_.context;
  Cbtes& cbt_ = state_.cbt;
  VoucherType& type_;

  Iva iva_;
  Vendedores seller_;
  CbtesCondPago cbtcp_;
  CbtesCondZlvs cbtcv_;
  ValoresMonedas vmon_;
  CrmCampanias crmca_;
  CentroCostos cen_;
  CurrencyRate currency_{context_, cbt_, {.typed_rate_stands = false}};
};

}  // namespace zelvor::sales
