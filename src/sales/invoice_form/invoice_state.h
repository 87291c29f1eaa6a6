#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/instalments.h"
#include "sales/voucher_rules/voucher.h"
#include "tables/clientes.h"
#include "tables/iva.h"

namespace zelvor::sales {

// What the parts of the invoice form share: the voucher being edited, how the form was opened, and the recalculation
// that follows every change of an amount.
class InvoiceState {
 public:
  // Takes the calling event that was handed over, so that no later window mistakes it for its own.
  explicit InvoiceState(ProcedureWindow& form);

  bool is_inserting() const { return form.request == InsertRecord; }
  bool has_occasional_customer() const { return cbt.id_cliente == Cliente_Ocasional; }
  // The voucher's VAT category.
  const Iva& iva();

  // Also warns, once, when the voucher has as many lines as its type allows.
  void calcular_totales();
  // The totals and then the perceptions, unless the user has asked to keep those.
  void calcular_percepciones();
  // The same, but perceptions stand as they are, typed or stored, while nothing that they go by has changed.
  void update_amounts();
  // The perceptions that the voucher has now are the right ones for its amounts.
  void accept_perceptions() { perceptions_basis_ = perceptions_basis(); }
  // True when it has just warned.
  bool warn_of_line_limit();

  // A line of the debug log that names the routine it comes from.
  void trace(std::string_view embed, std::string_view text);

  // An empty due date, and with it the first instalment's, follows the payment condition.
  void fill_due_date();

  // Three tabs show the bonus percentage, each under a name of its own.
  ui::Control bonus_entry(std::string name);
  ui::Control special_discount_entry(std::string name);

  ProcedureWindow& form;
  Context& context;
  ui::Window& window;
  const CallingEvent evento;

  Voucher voucher;
  Cbtes& cbt = voucher.cbt;
  // The header as it was loaded; clear for a new voucher.
  Cbtes cbt_cargado;
  // The customer of cbt.id_cliente.
  Clientes cli;
  // The customer whose defaults were last applied, and the last one refused for an overdue debt.
  int cliente = 0;
  int refused_customer = 0;
  InstalmentPlan plan;

  // Of an invoice made from other vouchers: 1 when it must be an invoice or debit note and -1 a credit note, the
  // first of those vouchers, and the one whose payment values a cash sale takes over.
  int origen_pedido = 0;
  int id_trans_primer_orig = 0;
  int id_trans_orig_valor = 0;

  // The amount of the rejected cheque that is invoiced again.
  Money importe_valor;
  // The surcharge of the means of payment, until the save makes a line of it.
  Money imp_recargo;

  bool imprimir = false;
  bool no_recalcular_items = false;
  bool no_recalcular_retencion = false;
  // New lines are split over the lots in stock.
  bool asigno_lote = false;
  // The occasional customer was picked, who has no account to owe anything in.
  bool cash_only = false;
  // The sale condition fixes the bonus.
  bool bonus_is_fixed = false;
  // The preview of the lines was seen, and found nothing wrong.
  bool vista_previa = false;
  bool aviso_limite = false;
  // The quick confirmation chose the type, so the number is the counter's whatever the type's numbering.
  bool number_from_counter = false;

 private:
  struct PerceptionsBasis {
    int id_cliente;
    Text<4> id_tipo_cbte;
    Date fecha;
    Rate cotizacion;
    TaxAmounts amounts;

    bool operator==(const PerceptionsBasis&) const = default;
  };

  PerceptionsBasis perceptions_basis() const;
  ui::Control discount_entry(std::string name, std::string label, Percent Cbtes::*percent, std::string refusal);

  Iva iva_;
  std::optional<PerceptionsBasis> perceptions_basis_;
};

}  // namespace zelvor::sales
