/*
 * Prepares, writes and deletes the rows that belong to a voucher. For a new one
 * start_transaction_row comes first, since insert_rows copies cbt.id_trans into every row.
 * prepare_instalments has to run before the header and the rows are written: it sets the header's
 * balance and gives the instalments the dates, signs and states that insert_rows then stores as
 * they are. delete_rows clears the same five tables that insert_rows fills, so a changed voucher
 * can have its rows written afresh.
 */
#include "sales/voucher_rules/voucher_rows.h"

#include <algorithm>
#include <set>

#include "runtime/concat.h"
#include "sales/voucher_rules/instalments.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view header_failure = "Error al grabar el comprobante.";

db::NullWhenEmpty optional_columns(const db::NullWhenEmpty& more = {}) {
  db::NullWhenEmpty columns{col(&Cbtes::suc_destina), col(&Cbtes::id_usuario)};
  columns.insert(columns.end(), more.begin(), more.end());
  return columns;
}

// Instalments typed by hand may lack a number, or repeat one.
void number_if_needed(std::vector<Instalment>& instalments) {
  std::set<int> numbers;
  // insert().second is false for a number already seen. Numbers 1, 3, 7 are left alone, while 1,
  // 2, 2 or 0, 1, 2 make the whole list 1, 2, 3 in its present order.
  const bool usable = std::ranges::all_of(
      instalments, [&](const Instalment& row) { return row.nro_cuota > 0 && numbers.insert(row.nro_cuota).second; });
  if (usable) return;
  for (int number = 1; Instalment & row : instalments) row.nro_cuota = number++;
}

// An instalment calculated before the voucher's date was moved on follows the voucher.
Instalment account_row(const Voucher& voucher, const Instalment& row) {
  const Cbtes& cbt = voucher.cbt;
  // Say the voucher moves from the 3rd to the 10th: an instalment dated the 3rd is stale and takes
  // the voucher's due date and date, while one dated the 10th keeps its own.
  const bool stale = row.fecha_d < cbt.fecha_d;
  Date due = stale || row.fecha_vence_d.empty() ? cbt.fecha_venc_d : row.fecha_vence_d;
  // Last resort when neither the instalment nor the voucher has a due date.
  if (due.empty()) due = cbt.fecha_d;

  // The row is built anew, so whatever is not copied below is lost. Dropping the sign before
  // applying the voucher's makes a second run harmless: on a credit note both 50 and -50 give -50.
  Instalment result = new_instalment(cbt, row.nro_cuota, due, row.importe.abs() * voucher.sign());
  if (!stale) result.fecha_d = row.fecha_d;
  // One held void until the voucher's printing stays so.
  if (suite::in_void_state(row.id_estado_cbte)) {
    take(transitions::keeps_stored_state, result, Target{row.id_estado_cbte, suite::chosen::kept});
  }
  result.descripcion = suite::cbtes_descrip(cbt, voucher.type);
  result.observacion = row.observacion;
  return result;
}

// R is named by the caller, so each grid row is seen as its table's record and only those columns
// are inserted. The id is also written into the caller's own rows.
template <db::Record R>
void insert_all(db::Sql& sql, auto& rows, int id_trans, std::string_view failure) {
  save_step(failure, [&] {
    for (R& row : rows) {
      row.id_trans = id_trans;
      sql.insert(row);
    }
  });
}

template <db::Record... R>
void delete_all(db::Sql& sql, int id_trans) {
  (sql.remove_where<R>(col(&R::id_trans) == id_trans), ...);
}

void give_transaction_id(suite::Context& context, Cbtes& cbt, int id_trans) {
  cbt.id_trans = id_trans;
  // A user below 0 is stored as 0, and optional_columns lists this column among those that become
  // null when empty.
  cbt.id_usuario = std::max(context.user(), 0);
  context.trace(concat("Agregre trans:", cbt.id_trans));
}

}  // namespace

void start_transaction_row(suite::Context& context, Cbtes& cbt, std::string_view description) {
  give_transaction_id(context, cbt, save_step("Error al intentar insertar una nueva transaccion", [&] {
                        return suite::new_transaction_id(context, description);
                      }));
}

void start_transaction_row(suite::Context& context, Cbtes& cbt, const suite::TakenTransactionId& id) {
  give_transaction_id(context, cbt, id.value());
}

Cbtes lock_header(db::Sql& sql, int id_trans) {
  std::optional<Cbtes> cbt = sql.lock<Cbtes>(id_trans);
  if (!cbt) throw Error("Error al leer el cbte.");
  return std::move(*cbt);
}

void prepare_instalments(Voucher& voucher) {
  Cbtes& cbt = voucher.cbt;
  std::vector<Instalment>& instalments = voucher.instalments;
  // The header's balance carries no sign, unlike the instalments; the check at the end multiplies
  // by the sign for that reason.
  cbt.saldo = voucher.is_cash() ? Money{} : cbt.imp_total;
  // A cash sale loses all its instalments, and a sale on account only the rows with neither a due
  // date nor an amount.
  std::erase_if(instalments, [&](const Instalment& row) {
    return voucher.is_cash() || (row.fecha_vence_d.empty() && row.importe.is_zero());
  });

  if (instalments.empty() && !cbt.saldo.is_zero()) {
    // The amount goes in unsigned here, because account_row signs it below.
    instalments.push_back(new_instalment(cbt, 1, cbt.fecha_venc_d, cbt.imp_total));
    // Until it is printed.
    if (suite::words_of(voucher.type).prints_on_save && voucher.cbt.comprobante_nro == 0) {
      // account_row builds the row again but keeps a void state, so this one survives it.
      take(transitions::void_voucher, instalments.back(), suite::Est_Cbte_Anulado);
    }
  }
  // Must come before account_row, which carries each number into the new row.
  number_if_needed(instalments);
  for (Instalment& row : instalments) row = account_row(voucher, row);
  // A credit note for 121 has a balance of 121, and its instalments must add up to -121.
  if (total_cuotas(instalments) != cbt.saldo * voucher.sign()) {
    throw Error("El importe total de las cuotas no concuerda con el total del comprobante, verifíquelo.", "Atención");
  }
}

void insert_header(db::Sql& sql, const Cbtes& cbt, const db::NullWhenEmpty& also_null_when_empty) {
  save_step(header_failure, [&] { sql.insert(cbt, optional_columns(also_null_when_empty)); });
}

void update_header(db::Sql& sql, const Cbtes& cbt) {
  save_step(header_failure, [&] { sql.update(cbt, optional_columns()); });
}

void insert_rows(db::Sql& sql, Voucher& voucher) {
  std::erase_if(voucher.perceptions, [](const Perception& row) { return row.importe.is_zero(); });
  // Starting with the blank code drops sellers without one; of repeated sellers the first stays.
  std::set<std::string> sellers{""};
  std::erase_if(voucher.sellers, [&](const Seller& row) { return !sellers.insert(row.id_vendedor).second; });
  for (int item = 1; EntryLine & line : voucher.entry) line.item = item++;
  // Numbered after the empty ones were dropped, so the sequence has no gaps.
  for (int renglon = 1; Perception & row : voucher.perceptions) row.renglon = renglon++;
  // From here on a later change matches each line by the number it is stored under now.
  for (VoucherLine& line : voucher.lines) line.stored_item = line.item;

  const int id_trans = voucher.cbt.id_trans;
  insert_all<CbtesCtasContables>(sql, voucher.entry, id_trans, "Error al grabar la cola de ctas contables");
  insert_all<CbtesItems>(sql, voucher.lines, id_trans, "Error al grabar la cola de Items");
  insert_all<CbtesReten>(sql, voucher.perceptions, id_trans, "Error al intentar agregar en las retenciones");
  insert_all<Instalment>(sql, voucher.instalments, id_trans, "Error al intentar agregar en la Cta Cte del Cliente");
  insert_all<CbtesVend>(sql, voucher.sellers, id_trans, "Error al grabar la cola de Vendedores");
}

void delete_rows(db::Sql& sql, int id_trans) {
  save_step(header_failure,
            [&] { delete_all<CbtesCtasContables, CbtesItems, CbtesReten, Instalment, CbtesVend>(sql, id_trans); });
}

}  // namespace zelvor::sales
