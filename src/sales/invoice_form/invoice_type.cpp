/*
 * Builds the SQL condition that limits which voucher types an invoice can have. Sign, stock
 * effect, VAT category and branch are joined one after another, and an empty condition stands for
 * no restriction.
 */
#include "sales/invoice_form/invoice_type.h"

#include "suite/lookups/voucher_type_filters.h"

namespace zelvor::sales {
namespace {

// Of the billing order behind the other vouchers that drew on the same sources as this one; 0 when there is none.
int billing_order_state(db::Sql& sql, int id_trans) {
  // Goes from this voucher to its sources, from those to the other vouchers that drew on them, and
  // from these to the voucher each one originated in. If several billing orders qualify, the
  // lowest id_trans comes first.
  return sql.value<int>(
      "select billing.id_estado_cbte from cbtes_aplica own "
      "join cbtes_aplica other on other.id_trans = own.id_trans and other.id_trans_d <> own.id_trans_d "
      "join cbtes sibling on sibling.id_trans = other.id_trans_d "
      "join cbtes billing on billing.id_trans = sibling.id_trans_origen "
      "join cbtes_tipos t on t.id_tipo_cbte = billing.id_tipo_cbte "
      "where own.id_trans_d = ? and own.id_trans <> 0 and t.compromete_orden_facturacion = 1 "
      "order by billing.id_trans",
      id_trans);
}

// Goods can only come back once they were delivered.
Condition stock_effect_of_credit_note(InvoiceState& state) {
  Context& context = state.context;
  // Applies only to an invoice with a recorded origin and with the parameter at 1.
  if (state.id_trans_primer_orig == 0 || context.param_int("Verif_Merc_Entergada") != 1) return {};
  const Condition moves_stock = col(&CbtesTipos::compromete_stock).in({1, -1});
  switch (billing_order_state(context.sql, state.id_trans_primer_orig)) {
    case Est_Cbte_Pendiente:
      // A pending billing order admits only types that leave stock alone, a fulfilled one only
      // types that move it; other states, and 0 for none, restrict nothing.
      return !moves_stock;
    case Est_Cbte_Cumplido:
      return moves_stock;
    default:
      return {};
  }
}

}  // namespace

std::optional<Condition> invoice_types(InvoiceState& state) {
  Context& context = state.context;
  if (state.customer.cli.id_iva.empty()) {
    context.screen.message("Debe configurar el tipo la categoria de iva del cliente.", "Error", Icon::warning);
  }
  const std::optional<Iva> category = context.sql.find<Iva>(state.customer.cli.id_iva);
  if (!category) {
    context.screen.message("Error al leer el iva.", "Error", Icon::warning);
    return std::nullopt;
  }

  const int wanted = state.origen_pedido;
  const auto sign = col(&CbtesTipos::compromete_factura);
  const Condition stock = wanted == -1 ? stock_effect_of_credit_note(state) : Condition{};
  // An occasional customer is freed from the VAT category filter, unless a stock condition
  // applies.
  Condition fitting = (wanted == 1 || wanted == -1 ? sign == wanted : sign.in({1, -1})) && stock &&
                      only_if(!state.has_occasional_customer() || !stock.empty(), types_for_category(*category));

  context.trace("Antes de elegir suc: " + fitting.sql);
  fitting = fitting && types_of_working_branch(context);
  context.trace("Filtro de Cbtes_Tipos: " + fitting.sql);
  return fitting;
}

}  // namespace zelvor::sales
