#include "sales/pos/pos_save.h"

#include <optional>

#include "runtime/concat.h"
#include "sales/voucher_forms/customer_terms.h"
#include "sales/voucher_rules/line_completion.h"
#include "sales/voucher_rules/origin_lines.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/stored_change.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_number.h"
#include "sales/voucher_rules/voucher_payment.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_save.h"
#include "suite/data/voucher_words.h"
#include "tables/productos_comp.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view numbering_failure = "Error al numerar el comprobante.";

// A type without a state of its own is numbered by its printing, and is kept void until then.
bool numbered_by_printing(const Voucher& sale, const SaleSaveOptions& options) {
  return options.printed && suite::words_of(sale.type).sale_numbered_by_printing();
}

// A sale that is printed takes the type's state; one that is not is done with once it is paid in cash.
Target state_of_new_sale(const Voucher& sale, const SaleSaveOptions& options) {
  const CbtesTipos& type = sale.type;
  if (options.unnumbered || numbered_by_printing(sale, options)) return suite::Est_Cbte_Anulado;
  if (options.printed && suite::words_of(type).prints_on_save)
    return Target{type.id_estado_cbte, suite::chosen::type_initial};
  if (sale.is_cash()) return suite::Est_Cbte_Cumplido;
  return type_state_or(type, suite::Est_Cbte_Pendiente);
}

void insert_sale(suite::Context& context, Voucher& sale, const SaleSaveOptions& options) {
  Cbtes& cbt = sale.cbt;
  const bool numbered_now = !options.unnumbered && !numbered_by_printing(sale, options);
  // Sales of one type take their ids in the order of their numbers, since they wait for the counter first. The
  // numbering takes the counter as locked here.
  std::optional<suite::LockedCounter> counter;
  if (numbered_now) {
    counter = save_step("Error al intentar insertar una nueva transaccion",
                        [&] { return suite::lock_type_counter(context, cbt.id_tipo_cbte); });
  }
  start_transaction_row(context, cbt);
  cbt.fecha_t = {};
  cbt.flag_anulado = 0;
  take_seller_of_user(context, cbt);
  take(transitions::invoice_born, cbt, state_of_new_sale(sale, options));
  if (numbered_now) {
    save_step(numbering_failure,
              [&] { number_new_voucher(context, sale, *counter, {.from_counter = options.number_from_counter}); });
  } else {
    cbt.comprobante_nro = 0;
  }
  save_step("Error al leer la cola de items",
            [&] { complete_lines(context, sale, true, CompletionOptions::of_counter_sale(), options.products); });
  prepare_instalments(sale);
  insert_header(context.sql, cbt);
  save_step("Error al grabar los items", [&] {
    consume_origins(context.sql, sale,
                    {.refuse_beyond_open = !context.param_on("Super_Cant_Pedi"), .refuse_taken_meanwhile = true});
  });
}

// What was collected, consumed and authorised since the sale was opened stays; only new rows start open.
void change_sale(suite::Context& context, Voucher& sale, const SaleSaveOptions& options) {
  change_stored_voucher(context, sale,
                        {.completion = CompletionOptions::of_counter_sale(), .products = options.products});
}

}  // namespace

void save_sale(suite::Context& context, Voucher& sale, const SaleSaveOptions& options) {
  suite::save_voucher(context, sale, [&](Voucher& saved) {
    const bool is_new = saved.is_new();
    saved.cbt.periodo_iva_d = saved.cbt.periodo_d = saved.cbt.fecha_d;
    is_new ? insert_sale(context, saved, options) : change_sale(context, saved, options);
    insert_rows(context.sql, saved);
    save_cash_movement(context, saved, {.first_save = is_new, .customer = options.customer});
    save_step("Error al guardar los valores.", [&] { save_payment_values(context.sql, saved, is_new); });
    return suite::SaveCommit{.new_id_trans = is_new ? saved.cbt.id_trans : 0,
                             .failure = "Error al grabar el comprobante."};
  });
}

std::vector<Component> components_to_move(db::Sql& sql, const Voucher& sale) {
  std::vector<Component> components;
  for (const VoucherLine& line : sale.lines) {
    if (!line.precio_grav.is_zero() || line.id_producto.empty()) continue;
    const auto formula =
        sql.first<ProductosComp>(col(&ProductosComp::id_producto_padre) == line.id_producto, ProductosComp::por_padre);
    if (!formula || formula->id_formula.empty()) continue;
    for (const ProductosComp& part :
         sql.select<ProductosComp>(col(&ProductosComp::id_producto_padre) == line.id_producto &&
                                       col(&ProductosComp::id_formula) == formula->id_formula,
                                   ProductosComp::por_padre)) {
      components.push_back({trim(part.id_producto), Decimal(part.cant * line.cantidad)});
    }
  }
  return components;
}

}  // namespace zelvor::sales
