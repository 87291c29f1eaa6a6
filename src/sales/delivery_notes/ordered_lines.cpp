/*
 * Turns a search into one query over voucher lines, works out the stock that pending orders will
 * leave, and voids the open part of marked lines. The rows that ordered_lines builds can be marked
 * and handed back to void_ordered_lines, which uses their voucher and line numbers to reach the
 * stored lines. The quantities are read again there under a lock, because the list may be older
 * than the table. The tags change after the transaction is committed, so a failed run leaves the
 * marks in place.
 */
#include <algorithm>

#include "sales/delivery_notes/ordered_items.h"
#include "sales/voucher_rules/save_step.h"
#include "suite/data/products.h"
#include "suite/data/purchase_stock.h"
#include "tables/cbtes_aplica.h"
#include "tables/clientes.h"

namespace zelvor::sales {
std::vector<OrderedLine> ordered_lines(db::Sql& sql, const OrderedSearch& search) {
  using By = OrderedSearch::By;
  Where where = dated_between(search.desde, search.hasta);
  for (const int closed : {suite::Est_Cbte_Anulado, suite::Est_Cbte_Cumplido, suite::Est_Cbte_Suspendido}) {
    where.add("c.id_estado_cbte <> ?", closed);
  }
  where.add("i.cantidad_saldo <> 0");
  // The search by type also brings vouchers that do not commit stock as orders do, which is why
  // void_ordered_lines tests the voucher type again.
  if (search.by != By::type) where.add("t.compromete_pedido in (1, -1)");
  add_first_tabs(where, search, search.by);
  // The branch is the one typed on the tab by branch; an unset one is stored as NULL.
  if (search.by == By::branch) where.add("c.id_cliente = ?", search.id_cliente);
  // A branch number of 0 finds the lines without a branch, not those of all branches, since NULL
  // is read as 0 here.
  if (search.by == By::branch || search.by == By::supplier) {
    where.add("coalesce(c.suc_destina, 0) = ?", search.sucursal_cliente);
  }
  if (search.by == By::supplier) where.add("p.id_proveedor = ?", search.id_proveedor);
  // The supplier condition names the alias p, so this join has to be present for it. Being an
  // inner join, it drops lines whose product has no row in productos.
  const bool by_product = search.by == By::family || search.by == By::supplier;
  const std::string statement =
      std::string("select ") + item_line_columns +
      ", c.id_cliente, i.precio_grav from cbtes_items i join cbtes c on c.id_trans = i.id_trans "
      "join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte " +
      std::string(by_product ? "join productos p on p.id_producto = i.id_producto " : "") + where.text;
  const bool shows_old_code = search.by == By::family || search.by == By::type;
  std::vector<OrderedLine> lines;
  for (const db::Row& row : sql.run(statement, where.values).rows) {
    OrderedLine line;
    read_item_line(row, line);
    // The two columns added after item_line_columns are read as 13 and 14, so that list has to
    // keep supplying exactly 13, numbered 0 to 12.
    line.precio = row[14].as<Decimal>();
    const int id_cliente = row[13].as<int>();
    line.cod_ant =
        shows_old_code ? trim(sql.find_or_blank<Clientes>(id_cliente).id_cliente_externo) : std::to_string(id_cliente);
    lines.push_back(std::move(line));
  }
  // The sort is stable, so lines of the same product keep the order in which the query gave them.
  std::ranges::stable_sort(lines, {}, &OrderedLine::id_producto);
  return lines;
}

Decimal projected_stock(suite::Context& context, const std::string& id_producto) {
  const Date hoy = today();
  // With 100 in stock, 30 on order and 50 reserved the answer is 80; it goes below zero when more
  // is reserved than the other two cover. Purchase orders are asked for from 360 days back to 90
  // days ahead.
  return suite::produc_stock(context, id_producto, hoy) +
         suite::produc_stock_ocomp(context, id_producto, hoy - 360, hoy + 90) -
         suite::produc_stock_reserva_ped(context, id_producto, hoy);
}

void void_ordered_lines(db::Sql& sql, std::vector<OrderedLine>& rows) {
  std::vector<OrderedLine*> marked;
  for (OrderedLine& row : rows) {
    if (row.tag == LineMark::marked) marked.push_back(&row);
  }
  // Locks are taken by voucher and then by line, so two runs over the same lines ask for them in
  // the same order and do not deadlock. Pointers are sorted, and the caller's rows stay where they
  // are.
  std::ranges::sort(marked, {}, [](const OrderedLine* row) { return std::pair(row->id_trans, row->reng); });
  std::vector<OrderedLine*> voided;
  save_step("Error al actualizar cbtes_items", [&] {
    db::Transaction transaction(sql);
    for (OrderedLine* row : marked) {
      const bool of_order = sql.value<int>(
                                "select count(*) from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte "
                                "where c.id_trans = ? and t.compromete_pedido in (1, -1)",
                                row->id_trans) != 0;
      // Lines of other vouchers are passed over and keep their mark.
      if (!of_order) continue;
      const std::optional<CbtesItems> line = sql.lock<CbtesItems>(row->id_trans, row->reng);
      // A line that a voided voucher drew on, or that was drawn from a quote, is named by that link, so it stays, with
      // nothing ordered.
      const bool is_linked = sql.exists<CbtesAplica>(col(&CbtesAplica::id_trans) == row->id_trans &&
                                                     col(&CbtesAplica::item) == row->reng) ||
                             sql.exists<CbtesAplica>(col(&CbtesAplica::id_trans_d) == row->id_trans &&
                                                     col(&CbtesAplica::item_d) == row->reng);
      // Of 10 ordered with 4 open, 6 stay as the quantity and nothing is open. With all 10 open
      // the line is deleted, or stays with 0 if it is linked. A line that is already gone needs no
      // statement and still counts as voided.
      if (line && (line->cantidad != line->cantidad_saldo || is_linked)) {
        sql.execute("update cbtes_items set cantidad = ?, cantidad_saldo = 0 where id_trans = ? and item = ?",
                    line->cantidad - line->cantidad_saldo, row->id_trans, row->reng);
      } else if (line) {
        sql.execute("delete from cbtes_items where id_trans = ? and item = ?", row->id_trans, row->reng);
      }
      voided.push_back(row);
    }
    transaction.commit();
  });
  for (OrderedLine* row : voided) row->tag = LineMark::passed;
}

}  // namespace zelvor::sales
