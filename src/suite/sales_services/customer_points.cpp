#include "suite/sales_services/customer_points.h"

#include <algorithm>

#include "runtime/concat.h"
#include "suite/data/constants.h"
#include "suite/data/context.h"
#include "suite/data/voucher_words.h"

namespace zelvor::suite {
namespace {

// Below this many deltas a customer's kept points read quickly enough as they are.
constexpr int many_deltas = 64;

// What the lines of the customer's vouchers dated from `from` on bring, summed line by line. The database keeps the
// same of all of their dates (tables/94_points_sums.sql); the vouchers dated after the day asked are few.
std::string lines_from(const db::Condition& invoices) {
  return "select sum(t.compromete_factura * case when i.id_producto in (?, ?) then i.imp_final * c.cotizacion"
         " else i.millas end)"
         " from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
         " join cbtes_items i on i.id_trans = c.id_trans"
         " where c.id_cliente = ? and " +
         invoices.sql + " and c.id_estado_cbte not in (?, ?) and c.fecha >= ?";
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
  Values kept_values = invoices.values;
  kept_values.insert(kept_values.end(), {id_cliente, spending[0], spending[1]});
  const db::Rows kept = context.sql
                            .run(
                                "select sum(coalesce((select t.compromete_factura from cbtes_tipos t where "
                                "t.id_tipo_cbte = s.id_tipo_cbte"
                                " and " +
                                    invoices.sql +
                                    "), 0) * iif(s.id_producto = '', s.millas, s.nacional - s.millas)),"
                                    " count(iif(s.plegado is null and s.id_producto = '', 1, null))"
                                    " from ptos_sumas s where s.id_cliente = ? and s.id_producto in ('', ?, ?)"
                                    " plan (s index (ptsum_porcliprod))",
                                kept_values)
                            .rows;
  Values later_values{spending[0], spending[1], id_cliente};
  later_values.insert(later_values.end(), invoices.values.begin(), invoices.values.end());
  later_values.insert(later_values.end(), {Est_Cbte_Nuevo, Est_Cbte_Anulado, date + 1});
  const db::Rows later_rows = context.sql.run(lines_from(invoices), later_values).rows;
  const Decimal later = later_rows.empty() ? Decimal() : later_rows[0][0].as<Decimal>();
  if (kept[0][1].as<int>() >= many_deltas && !context.sql.in_transaction()) fold_customer_points(context, id_cliente);
  // Points are whole: a part of one is not yet earned.
  return std::max(Decimal(0), (kept[0][0].as<Decimal>() - later).truncated());
}

}  // namespace zelvor::suite
