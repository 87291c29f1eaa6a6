#pragma once

#include <string>

#include "sales/invoice_form/invoice_state.h"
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

// The tab "Cabecera": dates, terms, currency and references of the voucher.
class InvoiceHeader {
 public:
  InvoiceHeader(InvoiceState& state, VoucherType& type, CashPayment& payment)
      : state_(state), type_(type), payment_(payment) {}

  ui::Control tab();
  void init();
  // After every event.
  void follow();

  // The user picks the rejected cheque that is invoiced again. Answers the customer who gave it, or 0.
  int elegir_valor_cheque() { return cheque_.pick(); }

 private:
  ui::Layout voucher_fields();
  ui::Layout commercial_fields();
  ui::Layout references();
  ui::Layout card();
  ui::Layout rejected_cheque();
  // A code with its pick list, and the description of its record.
  template <db::Record R>
  ui::Control described(ui::Control entry, std::string button, R& record, bool (*pick)(Context&, R&),
                        std::string description);

  void accept_payment_condition();
  void accept_due_date();
  void accept_currency();
  void accept_sale_condition();
  // For a field that the amounts go by.
  ui::Handler updating_amounts();
  void pick_customer_card();
  void edit_card_number();

  InvoiceState& state_;
  Context& context_ = state_.context;
  ProcedureWindow& form_ = state_.form;
  Cbtes& cbt_ = state_.cbt;
  VoucherType& type_;
  CashPayment& payment_;

  Iva iva_;
  CbtesCondPago cbtcp_;
  CbtesCondZlvs cbtcv_;
  ValoresMonedas vmon_;
  Vendedores seller_;
  Vendedores collector_;
  CrmCampanias crmca_;
  CentroCostos cen_;
  ValoresTarjetasCred tar_;
  CurrencyRate currency_{context_, cbt_};
  Date former_due_date_;
  RejectedCheque cheque_{form_, cbt_, state_.importe_valor};
};

}  // namespace zelvor::sales
