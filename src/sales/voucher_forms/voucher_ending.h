#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_forms/cash_payment.h"
#include "sales/voucher_forms/instalments_grid.h"
#include "sales/voucher_forms/voucher_amounts.h"
#include "sales/voucher_forms/voucher_footer.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "sales/voucher_rules/voucher.h"
#include "tables/cbtes_estados.h"

namespace zelvor::sales {

// What a form that ends a sale gives the steps of its end.
struct EndingSteps {
  // An empty due date, and with it the first instalment's, follows the payment condition.
  ui::Handler fill_due_date;
  // How the form's entry is made.
  std::function<EntryOptions()> entry_options;
  // The rows of the entry's rules that the form keeps read ahead.
  std::function<KeptEntryRules&()> kept_entry_rules;
};

struct EndingOptions {
  // Where the payment values are entered.
  std::string values_control;
  // The counter's: "Aceptar en Efectivo" refuses a sale with nothing to sell, asks for values only while some are
  // missing, and keeps the sale open when the values are cancelled. Otherwise the invoice's: the values are asked for,
  // and the voucher accepted, whatever the total.
  bool counter = false;
  // A chosen type brings no perceptions: the voucher is not numbered.
  bool type_brings_no_perceptions = false;
};

// The end of a sale's form, as the invoice and the counter share it: the entry made again, the totals recalculated,
// the buttons that accept the sale in cash and with a card, what a chosen type brings, the repairs of a stored
// voucher's state in the tab "Otros", and the window's title with the voucher's state.
class VoucherEnding {
 public:
  VoucherEnding(ProcedureWindow& form, Voucher& voucher, VoucherAmounts& amounts, InstalmentsGrid& instalments,
                CashPayment& payment, bool& imprimir, EndingSteps steps, EndingOptions options);

  // "&5) Asiento" and F6: the entry made afresh from the amounts.
  void generar_asiento();
  // "Recalcular Totales": the amounts, the due date, the instalments of a sale on credit, and the entry.
  void recalculate();
  void accept_in_cash();
  void accept_with_card();
  // The footer's buttons that these steps answer; `make_delivery_note` is the counter's own.
  FooterActions footer_actions(ui::Handler make_delivery_note = {});
  // A type just chosen: its printing, the perceptions it brings and the cash period of a cash sale.
  void take_type();

  // The group "Estado del Comprobante" of the tab "Otros": voiding undone and the movements brought to the voucher's
  // state, for a stored voucher. `follows_state` (the counter's): each button only where it applies, and neither while
  // the voucher is only viewed.
  ui::Control state_repairs(bool follows_state = false);

  // "Ficha de <type> (Transacción: <id> Estado: <state>) Comprobante: <number> <name>", the state's description read
  // again only when the state changes.
  void show_title(std::string_view type_name, int id_trans, std::string_view name);

 private:
  bool has_something_to_sell();
  void unvoid();
  void check_state();

  ProcedureWindow& form_;
  Context& context_;
  Voucher& voucher_;
  VoucherAmounts& amounts_;
  InstalmentsGrid& instalments_;
  CashPayment& payment_;
  bool& imprimir_;
  EndingSteps steps_;
  const EndingOptions options_;
  std::optional<CbtesEstados> standing_;
};

}  // namespace zelvor::sales
