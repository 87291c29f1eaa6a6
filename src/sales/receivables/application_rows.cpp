/*
 * Loads open instalments as rows for the application windows, works out their national amounts and
 * exchange differences, and carries a save through its locks, its commit and the procedure run
 * after it. The amounts hang together through `imp_original`, set at loading: while `importe`
 * still equals it the row counts as applied whole, and only then does `difference_left` enter the
 * arithmetic. A save takes its locks in sorted order, and commits through a function that settles
 * what happened if the connection drops.
 */
#include "sales/receivables/application_rows.h"

#include <algorithm>
#include <optional>

#include "runtime/concat.h"
#include "suite/data/instalment_balances.h"
#include "suite/data/numbering.h"
#include "suite/lookups/pick_list.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"
#include "ui/screen.h"

namespace zelvor::sales {

// The result columns are read by position below, so a change to the select list must be matched
// there.
std::vector<ApplicationRow> load_pending_rows(suite::Context& context, const db::Condition& where,
                                              PendingRowsOptions options) {
  const db::Rows found =
      context.sql
          .run(
              "select clientes_ctacte.fecha, clientes_ctacte.fecha_vence, clientes_ctacte.descripcion,"
              " clientes_ctacte.nro_cuota, clientes_ctacte.importe, clientes_ctacte.saldo, clientes_ctacte.id_trans,"
              " clientes_ctacte.id_moneda, clientes_ctacte.observacion, cbtes.cotizacion, "
              "clientes_ctacte.id_estado_cbte"
              " from clientes_ctacte join cbtes on cbtes.id_trans = clientes_ctacte.id_trans"
              " join cbtes_tipos on cbtes_tipos.id_tipo_cbte = cbtes.id_tipo_cbte where " +
                  where.sql + " order by clientes_ctacte.fecha, clientes_ctacte.id_trans, clientes_ctacte.nro_cuota",
              where.values)
          .rows;
  std::vector<ApplicationRow> rows;
  std::vector<suite::RatedInstalment> partial;
  for (const db::Row& r : found) {
    // The open balance (`saldo`) becomes the amount, without its sign; the sign of the original
    // `importe` tells debit from credit. A credit of -500.00 with -200.00 still open loads as
    // 200.00 with `is_debit` false.
    ApplicationRow row{.fecha = r[options.due_date ? 1 : 0].as<Date>(),
                       .descripcion = r[2].text(),
                       .nro_cuota = r[3].integer(),
                       .importe = r[5].as<Decimal>().abs(),
                       .id_trans = r[6].integer(),
                       .id_moneda = r[7].text(),
                       .observa = r[8].text(),
                       .cotizacion = r[9].as<Decimal>(),
                       .is_debit = r[4].as<Decimal>() > 0};
    if (options.keeps_its_rate) row.cotizacion_nueva = row.cotizacion;
    row.imp_original = row.importe;
    // Only receipts that collect at their own rate leave an instalment partly fulfilled with a difference due.
    if (r[10].integer() == suite::Est_Cbte_Parcial) partial.push_back({row.id_trans, row.nro_cuota, row.cotizacion});
    rows.push_back(std::move(row));
  }
  const std::map<std::pair<int, int>, Money> left = suite::differences_left(context.sql, partial);
  // `difference_left` has to be set before the national amount is computed: at this point every
  // row counts as whole, so the difference is subtracted from it.
  for (ApplicationRow& row : rows) {
    if (const auto difference = left.find({row.id_trans, row.nro_cuota}); difference != left.end()) {
      row.difference_left = difference->second;
    }
    // The instalment's own national value, not its whole voucher's.
    row.importe_mc = national_at_its_rate(row);
    if (options.keeps_its_rate) row.imp_original_mc = row.importe_mc;
  }
  // The query orders by `fecha`, which is not the date shown when `due_date` is set. The sort is
  // stable, so rows due on the same day keep the query's order.
  sort_by_date(rows);
  return rows;
}

bool awaits_difference_only(const ApplicationRow& row) { return row.imp_original.is_zero(); }

bool leaves_difference(const ApplicationRow& row, bool books_differences) {
  return !books_differences && row.importe == row.imp_original && !row.difference_left.is_zero();
}

// With 100.00 open at rate 10 and a difference left of 50.00, the whole amount gives 950.00, while
// applying 60.00 of it gives 600.00. A row with nothing open but its difference gives -50.00.
Money national_at_its_rate(const ApplicationRow& row) {
  const Money national = row.importe * row.cotizacion;
  if (row.importe != row.imp_original) return national;
  return national - row.difference_left;
}

// `importe` must be final before this runs, as both results derive from it. For 100.00 applied
// whole at a new rate of 12, with a voucher rate of 10 and 50.00 left, `importe_mc` is 1200.00 and
// `difcambio` 250.00.
void price_at_new_rate(ApplicationRow& row) {
  row.importe_mc = row.importe * row.cotizacion_nueva;
  row.difcambio = row.importe_mc - national_at_its_rate(row);
}

void sort_by_date(std::vector<ApplicationRow>& rows) { std::ranges::stable_sort(rows, {}, &ApplicationRow::fecha); }

db::Condition customers_of(suite::Context& context, std::string_view column, int id_cliente) {
  const std::string own(column);
  if (context.param_int("Cli_Ref_CtaCte_Agrup") == 0) return {own + " = ?", {id_cliente}};
  // The outer parentheses keep the `or` together when a caller joins this with other conditions by
  // `and`. References are followed one level only.
  return {"(" + own + " = ? or " + own + " in (select zzz.id_cliente from clientes zzz where zzz.id_cliente_ref = ?))",
          {id_cliente, id_cliente}};
}

bool clientes_ctacte_elegirconfiltro(suite::Context& context, ClientesCtacte& clicta, const db::Condition& filter,
                                     std::string title) {
  Cbtes cbt;
  CbtesTipos cbtt;
  // The voucher is joined only to reach its type, which the filter may test.
  db::View view = db::View{clicta}.join(cbt, clicta.id_trans).join(cbtt, cbt.id_tipo_cbte);
  return suite::pick(context, clicta, std::move(view),
                     {.procedure = "Clientes_CtaCte:ElegirConFiltro",
                      .title = std::move(title),
                      .order = &ClientesCtacte::por_clifec,
                      .columns = {{"Fecha", clicta.fecha_d, "d6"},
                                  {"Vencimiento", clicta.fecha_vence_d, "d6B"},
                                  {"Descripción", clicta.descripcion, "s100", 30},
                                  {"Cuota", clicta.nro_cuota, "n_4B"},
                                  {"Mon.", clicta.id_moneda, "s3"},
                                  {"Importe", clicta.importe, "n-15.2"},
                                  {"Saldo", clicta.saldo, "n-15.2"},
                                  {"Observación", clicta.observacion, "s200", 24}},
                      .searched = {col(&ClientesCtacte::descripcion), col(&ClientesCtacte::observacion)},
                      .filter = filter});
}

void lock_in_order(db::Sql& sql, std::vector<std::pair<int, int>> instalments) {
  // Pairs compare by `id_trans` first, then `nro_cuota`: (7,2), (3,1), (7,1) are locked as (3,1),
  // (7,1), (7,2). The list is taken by value, so the caller's order is untouched.
  std::ranges::sort(instalments);
  for (const auto& [id_trans, nro_cuota] : instalments) suite::lock_instalment(sql, id_trans, nro_cuota);
}

void commit_application(suite::Context& context, db::Transaction& transaction, const std::function<bool()>& stored) {
  try {
    transaction.commit();
  } catch (const db::DatabaseError& error) {
    // Only a lost connection with no transaction still open leaves the outcome in doubt; any other
    // error goes to the caller as it is.
    if (error.kind() != db::DatabaseError::Kind::connection_lost || context.sql.in_transaction()) throw;
    // Tried again blindly, a stored application would be refused as if another workstation had taken its instalments.
    // Read under their locks, the rows wait for a commit that the server may still be carrying out: read as they were
    // last committed, they would show the application as not stored just before it is.
    const std::optional<bool> found = suite::find_out_if_stored(context, "la aplicación quedó guardada", [&] {
      const db::Transaction check(context.sql);
      return stored();
    });
    // No answer was obtained, so the original error goes on, without claiming that the application
    // was or was not stored.
    if (!found) throw;
    if (*found) return;
    throw db::DatabaseError(error.kind(),
                            "Se perdió la conexión con la base de datos y la aplicación no se guardó. Vuelva a "
                            "intentarlo.");
  }
}

void run_after_application(suite::Context& context) {
  const std::string procedure = context.param_text("SP_CBT_TIP_CAMBIAR");
  if (procedure.empty()) return;
  try {
    // Separate from the application's own transaction, which is already committed. It is destroyed
    // before the handler below runs, so it does not stay open while the message is shown.
    db::Transaction transaction(context.sql);
    context.sql.call(procedure, {});
    transaction.commit();
  } catch (const std::exception& error) {
    context.screen.message(
        concat("La aplicación quedó guardada, pero falló el procedimiento ", procedure, ":|", error.what()), "Atención",
        ui::Icon::warning);
  }
}

}  // namespace zelvor::sales
