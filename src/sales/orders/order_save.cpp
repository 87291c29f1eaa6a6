#include "sales/orders/order_save.h"

#include <map>

#include "runtime/concat.h"
#include "sales/orders/order_copy.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_rules/origin_lines.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/stored_voucher.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_number.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "suite/data/numbering.h"
#include "suite/data/voiding.h"
#include "suite/data/voucher_save.h"
#include "suite/sales_reports/order_prints.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_items.h"
#include "tables/prod_listas_precios_items.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view header_failure = "Error al grabar.";

// The prices of the order's list for its products, read at once.
std::map<std::string, Decimal> list_prices(db::Sql& sql, const Voucher& order) {
  std::map<std::string, Decimal> prices;
  if (order.cbt.id_lista == 0 || order.lines.empty()) return prices;
  Values products;
  for (const VoucherLine& line : order.lines) products.emplace_back(line.id_producto);
  for (const auto& item :
       sql.select<ProdListasPreciosItems>(col(&ProdListasPreciosItems::id_lista_precio) == order.cbt.id_lista &&
                                          col(&ProdListasPreciosItems::id_producto).in(products))) {
    prices[trim(item.id_producto)] = item.precio;
  }
  return prices;
}

// Every line is written pending and approved, its whole quantity open; a new one also takes its list price.
void stamp_lines(suite::Context& context, Voucher& order, bool is_new) {
  Cbtes& cbt = order.cbt;
  // A line without a product or a quantity is an empty row of the grid.
  std::erase_if(order.lines,
                [](const VoucherLine& line) { return line.id_producto.empty() || line.cantidad.is_zero(); });
  const auto prices = is_new ? list_prices(context.sql, order) : std::map<std::string, Decimal>{};
  Decimal quantity;
  for (int item = 1; VoucherLine & line : order.lines) {
    line.id_trans = cbt.id_trans;
    line.item = item++;
    line.cantidad_saldo = line.cantidad;
    transitions::born_pending(line);
    line.flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_approved);
    if (line.fecha_qa_d.empty()) line.fecha_qa_d = cbt.fecha_d;
    if (const auto price = prices.find(trim(line.id_producto)); price != prices.end())
      line.precio_lista = price->second;
    quantity += line.cantidad;
  }
  cbt.cantidad = quantity;
  for (Seller& seller : order.sellers) seller.id_trans = cbt.id_trans;
}

// The customer's open orders wait while the new one is served.
void suspend_earlier_orders(db::Sql& sql, int id_cliente) {
  save_step("Error al suspender los pedidos anteriores", [&] { suspend_open_orders(sql, id_cliente); });
}

void insert_order(suite::Context& context, Voucher& order, const OrderSaveOptions& options,
                  std::vector<std::string>& notices) {
  Cbtes& cbt = order.cbt;
  // Saves of one type take their ids in the order of their numbers, since they wait for the counter first.
  save_step("Error al intentar leer el tipo de Cbte.", [&] { suite::lock_counter(context, cbt.id_tipo_cbte); });
  if (options.suspends_earlier) suspend_earlier_orders(context.sql, cbt.id_cliente);
  start_transaction_row(context, cbt);
  take(transitions::order_born, cbt, state_of_new_order(context, order, notices));
  suite::stages::order_born(cbt, context.param_int("Est_Inic_Proceso"));
  save_step("Error al numerar el comprobante.",
            [&] { number_new_voucher(context, order, NumberingOptions{.always_advances = true}); });
  stamp_lines(context, order, true);
  save_step(header_failure, [&] { insert_header(context.sql, cbt); });
  consume_origins(context.sql, order, {.refuse_taken_meanwhile = options.refuses_taken_meanwhile});
}

// The copy takes the place of the order that it was made from: the other is void and keeps no link to it, which
// names the replaced order in its header only.
void replace_origin(suite::Context& context, const Cbtes& cbt) {
  save_step("Error al anular el pedido reemplazado",
            [&] { retire_replaced_order(context, cbt.id_trans_origen, cbt.id_trans); });
}

void change_order(suite::Context& context, Voucher& order, const OrderSaveOptions& options) {
  Cbtes& cbt = order.cbt;
  save_step("Error al intentar leer el tipo de Cbte.", [&] { suite::lock_counter(context, cbt.id_tipo_cbte); });
  const auto stored = save_step("Error al leer el cbte.", [&] { return StoredVoucher(context.sql, cbt.id_trans); });
  if (options.numbers_copy) {
    save_step("Error al numerar el comprobante.",
              [&] { number_new_voucher(context, order, NumberingOptions{.always_advances = true}); });
  } else {
    save_step("Error al numerar el comprobante.", [&] { check_changed_number(context, order, stored.cbt()); });
  }
  stamp_lines(context, order, false);
  // A changed order keeps its state, which may have changed since the form read it (voided by a replacement or from
  // the browse); a copy takes the one its form gave it, unless it was voided meanwhile.
  if (!options.numbers_copy || suite::is_void(stored.cbt())) stored.keep_standing(order);
  // What was delivered or invoiced of a line stays so: only the rest is open.
  stored.keep_consumed(order);
  save_step(header_failure, [&] { update_header(context.sql, cbt); });
  // The copy's lines have the numbers of the replaced order's, and go on with what they took.
  if (options.replaces && cbt.id_trans_origen != 0) {
    save_step("Error al agregar en cbtes aplica",
              [&] { hand_over_origins(context.sql, cbt.id_trans_origen, cbt.id_trans); });
  }
  save_step("Error al agregar en cbtes aplica", [&] { relink_lines(context.sql, order); });
  delete_rows(context.sql, cbt.id_trans);
  if (options.replaces && cbt.id_trans_origen != 0) replace_origin(context, cbt);
}

}  // namespace

Target state_of_new_order(suite::Context& context, const Voucher& order, std::vector<std::string>& notices) {
  const Target initial = type_state_or(order.type, suite::Est_Cbte_Pendiente);
  const Target state = context.param_on("Pedido_Aprobacion") ? Target(suite::Est_Cbte_Pend_Aprob) : initial;
  const int days = context.param_int("Vali_due_ing_ped");
  if (days == 0) return state;
  const Decimal debt = save_step("Error al verificar la deuda del cliente", [&] {
    return context.sql.value<Decimal>(
        "select sum(saldo) from clientes_ctacte where id_cliente = ? and fecha <= ? and id_estado_cbte in (?, ?, ?)",
        order.cbt.id_cliente, today() - days, suite::Est_Cbte_Nuevo, suite::Est_Cbte_Pendiente,
        suite::Est_Cbte_Parcial);
  });
  // Without such a debt the order is pending, even where approval is asked for: so the company has it.
  if (debt <= 0) return suite::Est_Cbte_Pendiente;
  notices.push_back(concat("Atención: Este cliente posee deuda anterior a ", days,
                           " dias. El pedido quedará pendiente de aprobación."));
  return suite::Est_Cbte_Pend_Aprob;
}

std::vector<std::string> save_order(suite::Context& context, Voucher& order, const OrderSaveOptions& options) {
  std::vector<std::string> notices;
  suite::save_voucher(context, order, [&](Voucher& saved) {
    std::vector<std::string> told;
    const bool is_new = saved.is_new();
    if (saved.cbt.fecha_venc_d.empty()) saved.cbt.fecha_venc_d = saved.cbt.fecha_d;
    saved.instalments.clear();
    saved.entry.clear();
    is_new ? insert_order(context, saved, options, told) : change_order(context, saved, options);
    save_step("Error al Grabar la cola de Items ", [&] { insert_rows(context.sql, saved); });
    if (options.extra_fields && !options.extra_fields->empty()) {
      save_step("Error al guardar los datos adicionales.",
                [&] { suite::xcampos_guardar(context, saved.cbt.id_trans, *options.extra_fields); });
    }
    // A new order without values has none to store or to keep.
    if (!is_new || !saved.values.empty()) {
      saved.values = save_step("Error al guardar los valores.", [&] {
        return suite::valores_guardar(context.sql, saved.values, {saved.cbt.id_trans, saved.cbt.id_cliente, 0});
      });
    }
    notices = std::move(told);
    return suite::SaveCommit{.new_id_trans = is_new ? saved.cbt.id_trans : 0,
                             .failure = "Error al grabar el comprobante."};
  });
  return notices;
}

void finish_saved_order(suite::Context& context, const Voucher& order, bool was_new, bool prints) {
  const int id_trans = order.cbt.id_trans;
  const std::string procedure = trim(was_new ? order.type.imp_sp : order.type.sp_modif);
  if (!procedure.empty()) {
    after_commit(context, id_trans, [&] {
      const db::Rows answer = context.sql.call(procedure, {id_trans});
      if (answer.empty() || answer.front().empty() || answer.front().front().integer() == 0) return;
      const db::Row& row = answer.front();
      const std::string detail = row.size() > 5 ? trim(row[5].text()) : std::string();
      context.screen.message(
          concat("Error al ejecutar: ", procedure, " ", id_trans, "|Error: ", trim(row[0].text()), " ", detail),
          "Error", ui::Icon::stop);
    });
  }
  if (prints) after_commit(context, id_trans, [&] { suite::pedido_imprimir(context, id_trans); });
  if (context.param_int("Impr_Etiq_pedido") == 1) suite::etiq_pedido_imprimir(context, id_trans);
}

}  // namespace zelvor::sales
