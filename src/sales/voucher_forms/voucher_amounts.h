#pragma once

#include <optional>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/perceptions.h"
#include "sales/voucher_rules/totals.h"
#include "sales/voucher_rules/voucher.h"
#include "tables/iva.h"

namespace zelvor::sales {

// Where a form's amounts go otherwise than the invoice's.
struct AmountRules {
  // A voucher without lines keeps its amounts, even typed ones.
  bool needs_lines = false;
  PerceptionKind perceptions;
  // A change of customer warns again of the line limit.
  bool rearms_line_limit = true;
  // The line maximum. The invoice warns of it once a form, from its totals as from "&Agregar", and then lets lines
  // in; otherwise every line added by hand or by button beyond it is refused, and the totals say nothing.
  bool warns_of_line_limit_once = true;
  // How "&Agregar" counts the lines against the maximum; buttons count rows.
  LineCount entered_lines = LineCount::rows;
  // The perceptions read each product once, when its line comes in, and not again for every change of the lines;
  // the save's checks read them all again (read_products_again).
  bool keeps_products = false;
  // The special discount taken over from an order is charged.
  bool applies_special_discount = true;

  static AmountRules of_invoice() { return {.keeps_products = true}; }
  static AmountRules of_counter_sale() {
    return {.perceptions = PerceptionKind::of_counter_sale(),
            .warns_of_line_limit_once = false,
            .entered_lines = LineCount::printed_except_letter_b,
            .keeps_products = true};
  }
  static AmountRules of_delivery_note() {
    return {.warns_of_line_limit_once = false, .entered_lines = LineCount::printed, .applies_special_discount = false};
  }
  static AmountRules of_order() {
    return {.needs_lines = true, .perceptions = PerceptionKind::of_order(), .rearms_line_limit = false};
  }
};

// The recalculation that follows every change of an amount: the totals and, when what they go by has changed, the
// perceptions.
class VoucherAmounts {
 public:
  VoucherAmounts(Context& context, Voucher& voucher, AmountRules rules = {})
      : context_(context), voucher_(voucher), rules_(rules) {}

  // The voucher's VAT category.
  const Iva& iva();

  // These three do nothing while "Calcular Importes" is off.
  // Also warns, once, when the voucher has as many lines as its type allows.
  void calcular_totales();
  // The totals and then the perceptions, unless the user has asked to keep those.
  void calcular_percepciones();
  // The same, but perceptions stand as they are, typed or stored, while nothing that they go by has changed.
  void update_amounts();
  // As the two above, whether "Calcular Importes" is on or off: for its button and for the save.
  void calcular_percepciones_ahora();
  void update_amounts_now();
  // The perceptions that the voucher has now are the right ones for its amounts.
  void accept_perceptions() { perceptions_basis_ = perceptions_basis(); }
  // The product of a line that comes in, as it has just been read.
  void keep_product(const Productos& product) {
    if (rules_.keeps_products && !product.id_producto.empty()) products_.keep(product);
  }
  // The recalculation of a change, run on a copy of the voucher that it alone changes, and with nothing shown: the
  // statements of the recalculation are prepared, and the rows that it reads are at hand, before the user changes
  // anything. The form's voucher and its amounts are left as they were.
  void rehearse(Voucher copy);
  // For the save's checks: the products of the lines as the database has them now. When one has changed since its
  // line came in, the perceptions are no longer taken as current, so that the next update recomputes them.
  const LineProducts& read_products_again();
  // True when it has just warned.
  bool warn_of_line_limit();
  // Whether a line that "&Agregar" or a button is about to add goes beyond the maximum; the user is told.
  bool refuses_entered_line() { return refuses_line(rules_.entered_lines); }
  bool refuses_button_line() { return refuses_line(LineCount::rows); }
  // The warning is given again, as for a voucher of another customer.
  void rearm_line_limit_warning() {
    if (rules_.rearms_line_limit) aviso_limite_ = false;
  }

  // "No Recalcular Importes Items": the lines keep their VAT.
  bool no_recalcular_items = false;
  // "No Recalcular Percepciones": the rows stand, and only the totals run.
  bool no_recalcular_retencion = false;
  // "Calcular Importes": off, the amounts wait for the user to ask for them.
  bool calcular_importes = true;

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
  // Those of the user's choices, keeping the products in `products`.
  PerceptionOptions perception_options(LineProducts& products);
  void totals();
  bool refuses_line(LineCount count);
  void tell_line_limit();

  Context& context_;
  Voucher& voucher_;
  AmountRules rules_;
  Iva iva_;
  std::optional<PerceptionsBasis> perceptions_basis_;
  // Of the lines that have come in, with keeps_products.
  LineProducts products_;
  bool aviso_limite_ = false;
};

}  // namespace zelvor::sales
