#pragma once

#include "sales/pos/pos_state.h"
#include "sales/voucher_forms/cash_payment.h"
#include "sales/voucher_forms/currency_rate.h"
#include "sales/voucher_forms/rejected_cheque.h"
#include "sales/voucher_forms/voucher_type.h"
#include "tables/cbtes_cond_pago.h"
#include "tables/cbtes_cond_zlvs.h"
#include "tables/centro_costos.h"
#include "tables/crm_campanias.h"
#include "tables/valores_monedas.h"
#include "tables/valores_tarjetas_cred.h"
#include "tables/vendedores.h"

namespace zelvor::sales {

// The sale's tab "Cabecera": dates, terms, currency, references, the rejected cheque and the card.
class PosHeader {
 public:
  PosHeader(PosState& state, VoucherType& type, CashPayment& payment) : state_(state), type_(type), payment_(payment) {}

  ui::Control tab();

  // Shows the rejected cheque of a stored sale.
  void show_stored_cheque() { cheque_.init(); }
  // The currency that the sale opened in.
  void currency_stands() { currency_.stands(); }

 private:
  bool pays_by_debit();
  void payment_condition_changed();
  void currency_changed();

  PosState& state_;
  Context& context_ = state_.context;
  Cbtes& cbt_ = state_.cbt;
  VoucherType& type_;
  CashPayment& payment_;

  CbtesCondPago cbtcp_;
  ValoresMonedas vmon_;
  CurrencyRate currency_{context_, cbt_};
  Vendedores seller_;
  ValoresTarjetasCred tar_;
  Vendedores collector_;
  CbtesCondZlvs cbtcv_;
  CrmCampanias crmca_;
  CentroCostos cen_;
  RejectedCheque cheque_{state_.form, cbt_, state_.importe_valor};
};

}  // namespace zelvor::sales
