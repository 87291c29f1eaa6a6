#include "suite/sales_services/customer_points.h"

#include <algorithm>

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/voucher_words.h"

namespace zelvor::suite {
namespace {

// Below this many deltas a customer's kept points read quickly enough as they are.
constexpr int many_deltas = 64;

// What a line of a points product on a voucher of the type of alias `t` promises, per unit of what it has open: 1 for
// a voucher on its way to an invoice (an order, a delivery note, a billing order), 0 for one that is none or that
// spends already.
db::Condition promises(const db::Condition& invoices) {
  db::Condition promise{concat("iif(", invoices.sql,
                               ", 0, iif(t.compromete_pedido = ? or t.compromete_remitos = ?"
                               " or t.compromete_orden_facturacion = ?, 1, 0))"),
                        invoices.values};
  promise.values.insert(promise.values.end(), {1, 1, 1});
  return promise;
}

// What the lines of the customer's vouchers dated from `from` on bring, summed line by line. The database keeps the
// same of all of their dates (tables/94_points_sums.sql); the vouchers dated after the day asked are few.
std::string lines_from(const db::Condition& invoices, const db::Condition& promise) {
  return "select sum(iif(p.id_producto in (?, ?), t.compromete_factura * p.nacional + " + promise.sql +
         " * p.abierto, t.compromete_factura * p.millas))"
         " from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
         " join ptos_de_lineas p on p.id_trans = c.id_trans"
         " where c.id_cliente = ? and c.fecha >= ? and (" +
         invoices.sql + " or " + promise.sql + " = 1)";
}

}  // namespace

std::vector<std::string> points_products(Context& context) {
  std::vector<std::string> products;
  for (const char* parameter : {"Gen_Prod_Bonif", "Gen_Prod_Bonif_T2"}) {
    if (std::string product = context.param_text(parameter); !product.empty()) products.push_back(std::move(product));
  }
  return products;
}

void fold_customer_points(Context& context, int id_cliente) {
  try {
    context.sql.execute("execute procedure ptos_sumas_plegar(?)", id_cliente);
  } catch (const db::DatabaseError& error) {
    // Another workstation folded them first: what either leaves adds up the same.
    if (error.kind() == db::DatabaseError::Kind::connection_lost) throw;
  }
}

Decimal clientes_ptos_millas_calcular(Context& context, int id_cliente, Date date) {
  std::vector<std::string> spending = points_products(context);
  // An empty code is no product's, so the statements keep their shape: the kept row of an empty product holds the
  // miles of every line.
  spending.resize(2);
  // By the three products alone: the customer's rows of every other product are as many as the products they bought.
  const db::Condition invoices = takes_the_invoice_side("t");
  const db::Condition promise = promises(invoices);
  Values kept_values = invoices.values;
  kept_values.insert(kept_values.end(), promise.values.begin(), promise.values.end());
  kept_values.insert(kept_values.end(), {id_cliente, spending[0], spending[1]});
  const db::Rows kept = context.sql
                            .run(
                                "select sum(coalesce((select t.compromete_factura from cbtes_tipos t where "
                                "t.id_tipo_cbte = s.id_tipo_cbte"
                                " and " +
                                    invoices.sql +
                                    "), 0) * iif(s.id_producto = '', s.millas, s.nacional - s.millas)"
                                    " + iif(s.id_producto = '', 0, coalesce((select " +
                                    promise.sql +
                                    " from cbtes_tipos t where t.id_tipo_cbte = s.id_tipo_cbte), 0) * s.abierto)),"
                                    " count(iif(s.plegado is null and s.id_producto = '', 1, null))"
                                    " from ptos_sumas s where s.id_cliente = ? and s.id_producto in ('', ?, ?)"
                                    " plan (s index (ptsum_porcliprod))",
                                kept_values)
                            .rows;
  Values later_values{spending[0], spending[1]};
  later_values.insert(later_values.end(), promise.values.begin(), promise.values.end());
  later_values.insert(later_values.end(), {id_cliente, date + 1});
  later_values.insert(later_values.end(), invoices.values.begin(), invoices.values.end());
  later_values.insert(later_values.end(), promise.values.begin(), promise.values.end());
  const db::Rows later_rows = context.sql.run(lines_from(invoices, promise), later_values).rows;
  const Decimal later = later_rows.empty() ? Decimal() : later_rows[0][0].as<Decimal>();
  if (kept[0][1].as<int>() >= many_deltas && !context.sql.in_transaction()) fold_customer_points(context, id_cliente);
  // Points are whole: a part of one is not yet earned.
  return std::max(Decimal(0), (kept[0][0].as<Decimal>() - later).truncated());
}

}  // namespace zelvor::suite
