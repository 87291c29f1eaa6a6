#pragma once

#include <optional>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/voucher.h"
#include "tables/iva.h"

namespace zelvor::sales {

// The recalculation that follows every change of an amount: the totals and, when what they go by has changed, the
// perceptions.
class VoucherAmounts {
 public:
  VoucherAmounts(Context& context, Voucher& voucher) : context_(context), voucher_(voucher) {}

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
  // The warning is given again, as for a voucher of another customer.
  void rearm_line_limit_warning() { aviso_limite_ = false; }

  // "No Recalcular Importes Items": the lines keep their VAT.
  bool no_recalcular_items = false;
  // "No Recalcular Percepciones": the rows stand, and only the totals run.
  bool no_recalcular_retencion = false;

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

  Context& context_;
  Voucher& voucher_;
  Iva iva_;
  std::optional<PerceptionsBasis> perceptions_basis_;
  bool aviso_limite_ = false;
};

}  // namespace zelvor::sales
