/*
 * Stores a delivery note, new or changed, inside one voucher save. The totals come first, since
 * the header is written from them; then a new note is numbered, written and drawn from its orders,
 * while a changed one is checked against what is stored and linked again. Both paths meet at the
 * end, where the rows are inserted. Locks go from the type's counter to the vouchers' headers and
 * then their lines, and a new step has to keep that order. The work on the orders relies on the
 * ids and item numbers given earlier in the same save.
 */
#include "sales/delivery_notes/note_save.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "runtime/concat.h"
#include "sales/voucher_dialogs/delivery_forms.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_rules/origin_lines.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/stored_voucher.h"
#include "sales/voucher_rules/totals.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_number.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_save.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/delivery_note_print.h"
#include "tables/cbtes_aplica.h"
#include "tables/clientes.h"
#include "tables/empresas_suc.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view transaction_failure = "Error al intentar agregar una transaccion";
constexpr std::string_view numbering_failure = "Error al numerar el comprobante.";

bool numbered_by_printing(const CbtesTipos& type) { return suite::words_of(type).note_numbered_by_printing(); }

// Every line is written delivered and approved, its whole quantity open to invoicing.
void stamp_lines(Voucher& note, const NoteSaveOptions& options) {
  const Cbtes& cbt = note.cbt;
  // Lines without a product go before the numbering, so that the items stored run from 1 without
  // gaps.
  std::erase_if(note.lines, [](const VoucherLine& line) { return line.id_producto.empty(); });
  for (int item = 1; VoucherLine & line : note.lines) {
    line.id_trans = cbt.id_trans;
    line.item = item++;
    if (!options.keeps_line_states || line.id_estado_cbte == suite::Est_Cbte_Nuevo) transitions::born_fulfilled(line);
    // This opens the whole quantity even on a changed note; change_note then has keep_consumed put
    // back what was already invoiced, so that call has to come after this one.
    line.cantidad_saldo = line.cantidad;
    line.flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_approved);
    line.fecha_qa_d = cbt.fecha_d;
    line.fecha_qa_t = cbt.fecha_t;
  }
}

// Fills only what the form left empty: the customer gives the addressee and the payment terms, the
// branch gives the two deposits. A value already on the note wins over both.
void take_new_defaults(suite::Context& context, Voucher& note, const Clientes& customer,
                       const NoteSaveOptions& options) {
  Cbtes& cbt = note.cbt;
  cbt.fecha_t = {};
  if (cbt.destinatario.empty()) cbt.destinatario = customer.razon_social;
  if (cbt.id_cond_pago == 0) cbt.id_cond_pago = customer.id_cond_pago;
  if (cbt.id_sucursal != 0) {
    const EmpresasSuc branch = context.sql.find_or_blank<EmpresasSuc>(cbt.id_sucursal);
    if (cbt.id_dep_fisico.empty()) cbt.id_dep_fisico = branch.id_deposito_fisico;
    if (cbt.id_dep_logico.empty()) cbt.id_dep_logico = branch.id_deposito_log;
  }
  if (!options.prepares_only) suite::stages::note_delivered(cbt);
  take(transitions::note_born, cbt, type_state_or(note.type, suite::Est_Cbte_Pendiente));
}

// A set, so an order that several lines draw on counts once, and the orders come out in ascending
// id. Lines added by hand have no origin and add nothing.
std::set<int> origins_of(const Voucher& note) {
  std::set<int> origins;
  for (const VoucherLine& line : note.lines) {
    if (line.origin.is_set()) origins.insert(line.origin.id_trans());
  }
  return origins;
}

// An order with nothing left open is fulfilled; one of which something was delivered is in part.
void settle_order_states(db::Sql& sql, const std::set<int>& orders) {
  for (const int order : orders) {
    settle_by_open_quantities(sql, order);
  }
}

// The voucher that an order was made from, and the first live voucher of ordering kind made from that one, which
// is then delivered too.
void mark_delivered_upstream(db::Sql& sql, int order) {
  // Looks one link up: the row whose destination is this order names the voucher it was made from.
  // An order made from nothing has no such row, and nothing is marked.
  const auto source = sql.first<CbtesAplica>(col(&CbtesAplica::id_trans_d) == order, CbtesAplica::por_clave_dest);
  if (!source || source->id_trans == 0) return;
  // The lowest transaction id stands for the first voucher made; new and voided ones are passed
  // over.
  const int upstream = sql.value<int>(
      "select min(a.id_trans) from cbtes_aplica a join cbtes c on c.id_trans = a.id_trans"
      " join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
      " where a.id_trans_d = ? and t.compromete_pedido in (1, -1) and c.id_estado_cbte not in (?, ?)",
      source->id_trans, suite::Est_Cbte_Nuevo, suite::Est_Cbte_Anulado);
  if (upstream == 0) return;
  suite::stages::store_delivered(sql, upstream);
}

// The orders' headers are locked before their lines, as every save takes them. Each order ends fulfilled or in
// part by what is left of it.
void deliver_orders(suite::Context& context, Voucher& note, const NoteSaveOptions& options) {
  db::Sql& sql = context.sql;
  const std::set<int> orders = origins_of(note);
  if (orders.empty()) return;
  save_step("Error al grabar la cola de Items 3", [&] {
    // The ids come in ascending order, so two saves that share orders lock them in the same
    // sequence and cannot each hold a header that the other waits for.
    for (const int order : orders) sql.lock<Cbtes>(order);
  });
  consume_origins(sql, note,
                  {.refuse_beyond_open = options.refuses_beyond_open,
                   .refuse_taken_meanwhile = true,
                   .unit_by_unit = context.param_int("Metodo_Act_Rem") == 1});
  save_step("Error al grabar la cola de Items 3", [&] {
    // The states are settled only after consume_origins has lowered the open quantities, since
    // they are worked out from what is left.
    settle_order_states(sql, orders);
    if (options.prepares_only) return;
    for (const int order : orders) mark_delivered_upstream(sql, order);
  });
}

void insert_note(suite::Context& context, Voucher& note, const NoteSaveOptions& options) {
  Cbtes& cbt = note.cbt;
  // The counter is locked before the transaction id is taken. The other way round, a save could
  // hold a lower id and still get a later number than its neighbour.
  lock_new_note_counter(context, note, options);
  const bool numbered_now = !numbered_by_printing(note.type);
  if (options.id_trans) {
    start_transaction_row(context, cbt, *options.id_trans);
  } else {
    start_transaction_row(context, cbt);
  }
  take_new_defaults(context, note, context.sql.find_or_blank<Clientes>(cbt.id_cliente), options);
  // The hook runs before the numbering and before the lines are stamped, so it sees the note
  // without its final number; what it changes in the header is still stored, because the header is
  // written last.
  if (options.on_new_id) options.on_new_id(note);
  if (numbered_now) {
    save_step(numbering_failure, [&] { number_new_voucher(context, note); });
  } else {
    // The number stays 0 until the note is printed, and remito_nro is written as "0" with it.
    cbt.comprobante_nro = 0;
  }
  cbt.remito_nro = concat(cbt.comprobante_nro);
  stamp_lines(note, options);
  insert_header(context.sql, cbt);
}

// The order lines in the order of their key, so that two saves that share some never wait for each other.
void follow_changed_quantities(db::Sql& sql, const Voucher& note, const NoteSaveOptions& options) {
  std::vector<const VoucherLine*> lines;
  for (const VoucherLine& line : note.lines) {
    // A line with no stored item was added in this change, so it has no earlier link whose
    // quantity could be compared.
    if (line.origin.is_set() && line.stored_item != 0) lines.push_back(&line);
  }
  std::ranges::sort(lines, {}, [](const VoucherLine* line) {
    return std::pair{line->origin.id_trans(), line->origin.item()};
  });
  std::set<int> orders;
  for (const VoucherLine* line : lines) {
    const auto link = sql.first<CbtesAplica>(
        col(&CbtesAplica::id_trans) == line->origin.id_trans() && col(&CbtesAplica::item) == line->origin.item() &&
        col(&CbtesAplica::id_trans_d) == note.cbt.id_trans && col(&CbtesAplica::item_d) == line->stored_item);
    // An unchanged quantity leaves the order line alone and unlocked, and its order is not settled
    // again.
    if (!link || link->cantidad == line->cantidad) continue;
    const auto origin = sql.lock<CbtesItems>(line->origin.id_trans(), line->origin.item());
    if (!origin) continue;
    // Only the difference moves. A link of 5 on a line that now says 8 gives 3 more: with 2 open
    // on the order line it is refused under refuses_beyond_open, and otherwise the open quantity
    // stops at 0. Lowered from 5 to 2, the difference is -3 and those 2 open become 5.
    const Decimal more = line->cantidad - link->cantidad;
    if (options.refuses_beyond_open && more > origin->cantidad_saldo) {
      throw Error(concat("El item ", origin->item, " (", origin->id_producto, ") de su pedido tiene pendientes solo ",
                         origin->cantidad_saldo.value().to_string(), ".|Corrija la cantidad y vuelva a aceptar."),
                  "Atención");
    }
    // The open quantity is held between zero and what was ordered, so giving back can never open
    // more than the order line's own quantity.
    const Decimal open = min(max(origin->cantidad_saldo - more, 0), origin->cantidad);
    store_line_balance(sql, origin->id_trans, origin->item, open,
                       open.is_zero() ? suite::Est_Cbte_Cumplido : suite::Est_Cbte_Pendiente);
    // The link takes the new quantity too, as the next change measures its difference from it.
    sql.execute(
        "update cbtes_aplica set cantidad = ?, importe = ? where id_trans = ? and item = ? and id_trans_d = ?"
        " and item_d = ?",
        line->cantidad, line->imp_gravado, link->id_trans, link->item, link->id_trans_d, link->item_d);
    orders.insert(origin->id_trans);
  }
  settle_order_states(sql, orders);
}

void change_note(suite::Context& context, Voucher& note, const NoteSaveOptions& options) {
  Cbtes& cbt = note.cbt;
  save_step(numbering_failure, [&] { suite::lock_counter(context, cbt.id_tipo_cbte); });
  // The stored voucher is read before anything is written, because the number check and the
  // invoiced quantities both need the note as it was.
  const auto stored = save_step("Error al leer el cbte.", [&] { return StoredVoucher(context.sql, cbt.id_trans); });
  save_step(numbering_failure, [&] { check_changed_number(context, note, stored.cbt()); });
  cbt.remito_nro = concat(cbt.comprobante_nro);
  stamp_lines(note, options);
  // What was invoiced of a line stays invoiced.
  stored.keep_consumed(note);
  for (VoucherLine& line : note.lines) transitions::born_fulfilled(line);
  update_header(context.sql, cbt);
  if (options.follows_changed_quantities) {
    save_step("Error al grabar la cola de Items 3", [&] { follow_changed_quantities(context.sql, note, options); });
  }
  save_step("Error al agregar en cbtes aplica", [&] { relink_lines(context.sql, note); });
  // The old rows are deleted here and written again by insert_rows in save_delivery_note, within
  // the same save; without that call the note would be left with no lines.
  delete_rows(context.sql, cbt.id_trans);
}

}  // namespace

// Works the totals out from the lines, then puts the declared value back in place of the untaxed
// amount that apply_totals leaves.
void total_note(Voucher& note, bool charges_vat, const NoteSaveOptions& options) {
  Cbtes& cbt = note.cbt;
  const Money declared = cbt.imp_nogravado;
  apply_totals(note, {.charges_vat = charges_vat,
                      .keep_line_vat = options.adds_up_line_vat && cbt.porc_bonificacion.is_zero(),
                      .applies_special_discount = false});
  // The calculated untaxed amount is taken out before the declared one goes in, so it is not
  // counted twice: a total of 1310 that holds 100 untaxed, with 800 declared, ends as 1310 - 100 +
  // 800 = 2010.
  cbt.imp_total = cbt.imp_total - cbt.imp_nogravado + declared;
  cbt.imp_nogravado = declared;
}

void save_delivery_note(suite::Context& context, Voucher& note, const NoteSaveOptions& options) {
  suite::save_voucher(context, note, [&](Voucher& saved) {
    // Read before insert_note gives the note its id, since the answer is needed again for the
    // commit at the end.
    const bool is_new = saved.is_new();
    if (!options.keeps_periods) saved.cbt.periodo_iva_d = saved.cbt.periodo_d = saved.cbt.fecha_d;
    // A delivery note is stored without instalments, whatever the voucher came with.
    saved.instalments.clear();
    total_note(saved, charges_vat(context.sql, saved.cbt), options);
    if (is_new) {
      insert_note(context, saved, options);
      // This follows insert_note because the links to the order lines need the note's id and the
      // item numbers that stamp_lines gives.
      deliver_orders(context, saved, options);
    } else {
      change_note(context, saved, options);
    }
    if (options.extra_fields != nullptr) xcampos_guardar(context, saved.cbt.id_trans, *options.extra_fields);
    save_step("Error al Grabar la cola de Items ", [&] { insert_rows(context.sql, saved); });
    return suite::SaveCommit{.new_id_trans = is_new ? saved.cbt.id_trans : 0,
                             .failure = "Error al grabar el comprobante."};
  });
}

void lock_new_note_counter(suite::Context& context, Voucher& note, const NoteSaveOptions& options) {
  Cbtes& cbt = note.cbt;
  // The type is settled first, since it decides both which counter to lock and whether to lock one
  // at all. A caller may run this ahead of the save, which then finds the type already set.
  if (cbt.id_tipo_cbte.empty()) {
    set_voucher_type(context.sql, note, Text<4>(context.param_text(options.type_parameter)));
  }
  // Saves of one type take their ids in the order of their numbers, since they wait for the counter first.
  if (!numbered_by_printing(note.type)) {
    save_step(transaction_failure, [&] { suite::lock_counter(context, cbt.id_tipo_cbte); });
  }
}

// Both steps are queued through after_commit with the id alone, the printing ahead of the product
// forms.
void finish_saved_note(suite::Context& context, const Voucher& note) {
  const int id_trans = note.cbt.id_trans;
  if (suite::words_of(note.type).prints_on_save)
    after_commit(context, id_trans, [&] { remitos_imprimir(context, id_trans); });
  after_commit(context, id_trans, [&] { remito_formularios_rpt(context, id_trans); });
}

}  // namespace zelvor::sales
