/*
 * Stores a quote and its lines inside the transaction that suite::save_voucher runs. save_quote
 * splits into insert_quote or change_quote, which lock the type's counter first, settle number,
 * state and lines, and write the header; the line rows are then inserted in one place for both.
 * run_type_procedure is a separate step for after the save.
 */
#include "sales/quotes/quote_save.h"

#include <set>

#include "runtime/concat.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_rules/origin_lines.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/stored_voucher.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_number.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_save.h"
#include "tables/cbtes_aplica.h"

namespace zelvor::sales {
namespace {

using suite::Est_Cbte_Pend_Aprob;

// A line that another voucher drew on keeps its number, which the links name; the others are numbered in list
// order around them.
void number_lines(db::Sql& sql, Voucher& quote, bool is_new) {
  // Item numbers that links of this quote name; a new quote has none to look up.
  std::set<int> linked;
  if (!is_new) {
    for (const CbtesAplica& link : sql.select<CbtesAplica>(col(&CbtesAplica::id_trans) == quote.cbt.id_trans)) {
      linked.insert(link.item);
    }
  }
  // Only linked numbers still present in the list are reserved, so the number of a removed line
  // can be given out again.
  std::set<int> taken;
  for (const VoucherLine& line : quote.lines) {
    if (line.stored_item != 0 && linked.contains(line.stored_item)) taken.insert(line.stored_item);
  }
  int next = 1;
  for (VoucherLine& line : quote.lines) {
    if (line.stored_item != 0 && taken.contains(line.stored_item)) {
      line.item = line.stored_item;
      continue;
    }
    while (taken.contains(next)) ++next;
    line.item = next++;
  }
}

// Needs the quote's id and state already set, as each line copies them. It opens the full quantity
// of every line, and the header quantity becomes their sum.
void stamp_lines(db::Sql& sql, Voucher& quote, bool is_new) {
  Cbtes& cbt = quote.cbt;
  number_lines(sql, quote, is_new);
  Decimal quantity;
  for (VoucherLine& line : quote.lines) {
    line.id_trans = cbt.id_trans;
    line.cantidad_saldo = line.cantidad;
    take(transitions::row_as_its_voucher, line, Target{cbt.id_estado_cbte, suite::chosen::its_voucher});
    if (line.precio.is_zero()) line.precio = line.precio_grav;
    quantity += line.cantidad;
  }
  cbt.cantidad = quantity;
}

void insert_quote(suite::Context& context, Voucher& quote) {
  Cbtes& cbt = quote.cbt;
  // Saves of one type take their ids in the order of their numbers, since they wait for the counter first.
  save_step("Error al intentar leer el tipo de Cbte.", [&] { suite::lock_counter(context, cbt.id_tipo_cbte); });
  start_transaction_row(context, cbt);
  // The state comes before stamp_lines, which passes it on to the lines.
  take(transitions::quote_born, cbt, type_state_or(quote.type, Est_Cbte_Pend_Aprob));
  save_step("Error al numerar el comprobante.",
            [&] { number_new_voucher(context, quote, NumberingOptions{.always_advances = true}); });
  stamp_lines(context.sql, quote, true);
  save_step("Error al grabar.", [&] { insert_header(context.sql, cbt); });
}

void change_quote(suite::Context& context, Voucher& quote) {
  Cbtes& cbt = quote.cbt;
  save_step("Error al intentar leer el tipo de Cbte.", [&] { suite::lock_counter(context, cbt.id_tipo_cbte); });
  // Read before anything is written, since the number check and the consumed quantities both
  // compare with what was stored.
  const auto stored = save_step("Error al leer el cbte.", [&] { return StoredVoucher(context.sql, cbt.id_trans); });
  save_step("Error al numerar el comprobante.", [&] { check_changed_number(context, quote, stored.cbt()); });
  stamp_lines(context.sql, quote, false);
  // What orders and invoices took of a line stays taken: only the rest is open.
  stored.keep_consumed(quote);
  save_step("Error al grabar.", [&] { update_header(context.sql, cbt); });
  save_step("Error al agregar en cbtes aplica", [&] { relink_lines(context.sql, quote); });
  // Clears the old rows so that save_quote can insert the whole list again.
  delete_rows(context.sql, cbt.id_trans);
}

}  // namespace

void save_quote(suite::Context& context, Voucher& quote) {
  suite::save_voucher(context, quote, [&](Voucher& saved) {
    // Kept from the start, because insert_quote gives the quote its id and the answer would then
    // change.
    const bool is_new = saved.is_new();
    if (saved.cbt.fecha_venc_d.empty()) saved.cbt.fecha_venc_d = saved.cbt.fecha_d;
    // A quote is stored without these, whatever the caller left in them.
    saved.instalments.clear();
    saved.perceptions.clear();
    saved.entry.clear();
    is_new ? insert_quote(context, saved) : change_quote(context, saved);
    save_step("Error al Grabar la cola de Items ", [&] { insert_rows(context.sql, saved); });
    return suite::SaveCommit{.new_id_trans = is_new ? saved.cbt.id_trans : 0,
                             .failure = "Error al grabar el comprobante."};
  });
}

// The caller must remember was_new from before the save, as a stored quote already has its id. A
// blank procedure name means nothing to run.
void run_type_procedure(suite::Context& context, const Voucher& quote, bool was_new) {
  const int id_trans = quote.cbt.id_trans;
  const std::string procedure = trim(was_new ? quote.type.imp_sp : quote.type.sp_modif);
  if (procedure.empty()) return;
  after_commit(context, id_trans, [&] { context.sql.call(procedure, {id_trans}); });
}

}  // namespace zelvor::sales
