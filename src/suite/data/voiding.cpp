#include "suite/data/voiding.h"

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/instalment_balances.h"
#include "suite/data/transitions.h"
#include "tables/cbtes.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_items.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::suite {
namespace {

bool is_product_line(db::Sql& sql, int id_trans, int item) {
  return !sql.find_or_blank<CbtesItems>(id_trans, item).id_producto.empty();
}

// No column tells an application from a link between two lines, which may have quantity 0 too and item numbers that
// happen to be those of instalments. An application is dated, or has a receipt or the like at one end.
bool is_application(db::Sql& sql, const CbtesAplica& link) {
  if (!link.cantidad.is_zero() || !sql.find<ClientesCtacte>(link.id_trans, link.item) ||
      !sql.find<ClientesCtacte>(link.id_trans_d, link.item_d)) {
    return false;
  }
  return !link.fecha.empty() || !is_product_line(sql, link.id_trans, link.item) ||
         !is_product_line(sql, link.id_trans_d, link.item_d);
}

void undo_applications(db::Sql& sql, int id_trans) {
  const auto from = sql.select<CbtesAplica>(col(&CbtesAplica::id_trans) == id_trans);
  const auto to = sql.select<CbtesAplica>(col(&CbtesAplica::id_trans_d) == id_trans, CbtesAplica::por_clave_dest);
  for (const auto* links : {&from, &to}) {
    for (const CbtesAplica& link : *links) {
      if (is_application(sql, link)) {
        unapply(sql, link);
      } else if (link.id_trans == 0 && link.cantidad.is_zero()) {
        // What was left of a payment on account.
        sql.remove(link);
      }
    }
  }
}

}  // namespace

bool anular_cbte(Context& context, int id_trans) {
  db::Sql& sql = context.sql;
  db::Transaction transaction(sql);
  const std::optional<Cbtes> voucher = sql.lock<Cbtes>(id_trans);
  if (!voucher) throw Error(concat("No existe el comprobante de la transacción ", id_trans, "."));
  if (is_void(*voucher)) return false;

  undo_applications(sql, id_trans);
  if (!check_may_leave(transitions::void_with_instalments, voucher->id_estado_cbte)) return false;
  store_void_with_instalments(sql, id_trans);
  store_cash_movement_state(sql, transitions::void_cash_movement, id_trans, Est_Cbte_Anulado);
  for (const db::Row& value : sql.rows("select id_valor from valores where id_trans = ?", id_trans)) {
    store_value_state(sql, transitions::withdraw_value, value[0].integer(), value_withdrawn);
  }
  transaction.commit();
  return true;
}

}  // namespace zelvor::suite
