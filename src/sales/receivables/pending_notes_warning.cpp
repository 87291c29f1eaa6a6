/*
 * Warns that a customer still has quantities open on vouchers that await a later step, and then
 * shows the customer's delivered items. warn_of_pending_notes picks the voucher types from the
 * parameters, open_lines adds up what is left on them in one query, and warn shows the message and
 * the list. The sum is of quantities, not of lines or money.
 */
#include "sales/receivables/pending_notes_warning.h"

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "suite/data/transitions.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes.h"

namespace zelvor::sales {
namespace {

// The open lines of the customer's open vouchers of those types. The types are few and known beforehand, so the
// database need not read the type of each of the customer's vouchers.
Decimal open_lines(suite::Context& context, int id_cliente, const Values& types) {
  // Reached when no voucher type matches in cbtes_tipos. The 0 keeps warn silent and the condition
  // is never built on an empty list.
  if (types.empty()) return 0;
  const db::Condition of_types = col(&Cbtes::id_tipo_cbte).in(types);
  const db::Condition open = suite::in_open_state("cbtes.id_estado_cbte");
  const db::Rows found = context.sql
                             .run(
                                 "select sum(i.cantidad_saldo) from cbtes join cbtes_items i on i.id_trans ="
                                 " cbtes.id_trans where cbtes.id_cliente = ? and i.cantidad_saldo > 0 and " +
                                     open.sql + " and " + of_types.sql,
                                 suite::with_filters({id_cliente}, {&open, &of_types}))
                             .rows;
  // A sum without grouping gives exactly one row, even when no line matches, so the first row is
  // there to read.
  return found.at(0).at(0).as<Decimal>();
}

void warn(suite::Context& context, int id_cliente, const Decimal& sum, std::string_view text, std::string_view title) {
  // Stops the item list as well as the message.
  if (sum <= 0) return;
  context.screen.message(concat("ATENCION: Este Cliente tiene ", Picture("n_4").format(sum), text), title,
                         ui::Icon::stop);
  context.call("CONSULTA:ITEMS:REMITIDOS:POR_CLIENTE", {id_cliente});
}

Decimal of_type(suite::Context& context, int id_cliente, const std::string& type) {
  return open_lines(context, id_cliente, {Value(type)});
}

}  // namespace

void warn_of_pending_notes(suite::Context& context, int id_cliente) {
  // This mode returns before the two below: with 1, the single-type parameters are not read.
  if (context.param_int("REM_Pend_Ctacte") == 1) {
    Values notes;
    for (const db::Row& row :
         context.sql.rows("select id_tipo_cbte from cbtes_tipos where compromete_remitos in (1, -1)")) {
      notes.push_back(row[0]);
    }
    const Decimal sum = open_lines(context, id_cliente, notes);
    return warn(context, id_cliente, sum, " items en remitos pendientes de facturar", "REMITOS PENDIENTES");
  }
  if (const std::string type = context.param_text("Rem_A_Validar_FC"); !type.empty()) {
    warn(context, id_cliente, of_type(context, id_cliente, type), " productos pendientes", "REMITOS PENDIENTES");
  }
  // Independent of the check above: with both parameters filled, one call can show two messages
  // and open the list twice.
  if (const std::string type = context.param_text("REM_CONS_VALID_FC"); !type.empty()) {
    warn(context, id_cliente, of_type(context, id_cliente, type), " productos en consignación pendientes",
         "CONSIGNACIONES PENDIENTES");
  }
}

}  // namespace zelvor::sales
