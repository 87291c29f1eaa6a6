/*
 * Checks the demonstration data with SQL: that no voucher contradicts its lines, instalments,
 * payments, links or entries, that each kind of work in a list has at least one voucher, and that
 * tax ids carry a valid check digit. The first two tests append conditions to the same select on
 * vouchers, but an empty answer passes in one and fails in the other. Each test opens its own
 * database, so none depends on what another did.
 */
#include <gtest/gtest.h>

#include "support/database/test_database.h"

namespace zelvor::testing {
namespace {

// The condition follows "where" in the select on vouchers, so outside its own subqueries it can
// name only c and t.
struct Query {
  std::string_view meaning;
  std::string_view condition;
};

// Every voucher, with its type.
const std::string vouchers = "select c.id_trans from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte ";

TEST(Demonstration, TotalsAccountsCashAndEntriesAgree) {
  // Each condition describes a fault, so a match is a failure. Sums that may find no rows use
  // coalesce or "is distinct from", because a plain <> against null is unknown and would let the
  // voucher pass. VAT is reckoned per rate: 1000 in imp_gravado must give 210.00, and 200 in
  // imp_gravado2 must give 21.00.
  const Query faults[] = {
      {"subtotal is not the lines'",
       "t.compromete_recibos = 0 and c.imp_subtotal <>"
       " (select coalesce(sum(imp_gravado), 0) from cbtes_items i where i.id_trans = c.id_trans)"},
      {"total is not its parts",
       "imp_total <> imp_gravado + imp_gravado2 + imp_exento + imp_iva + imp_iva2 + imp_percep"},
      {"VAT is not the rate's",
       "t.compromete_recibos = 0 and (imp_iva <> round(imp_gravado * 0.21, 2)"
       " or imp_iva2 <> round(imp_gravado2 * 0.105, 2))"},
      {"letter does not suit the customer",
       "t.compromete_factura <> 0 and t.letra <> (select letra from iva where id_iva = c.id_iva)"},
      {"instalments are not the total",
       "t.compromete_factura <> 0 and c.id_cond_pago <> 1 and c.imp_total * t.compromete_factura is distinct from"
       " (select sum(importe) from clientes_ctacte a where a.id_trans = c.id_trans)"},
      {"balance is not the instalments'",
       "t.compromete_factura <> 0 and c.saldo <>"
       " (select coalesce(abs(sum(saldo)), 0) from clientes_ctacte a where a.id_trans = c.id_trans)"},
      {"collections do not explain the balance",
       "t.compromete_factura <> 0 and c.id_cond_pago <> 1 and c.imp_total - c.saldo <>"
       " (select coalesce(sum(importe), 0) from cbtes_aplica a where a.id_trans = c.id_trans)"},
      {"state does not follow the balance", "t.compromete_factura <> 0 and (c.saldo = 0) <> (c.id_estado_cbte = 2)"},
      {"values or cash are not the total",
       "(t.compromete_recibos = 1 or c.id_cond_pago = 1) and (c.imp_total is distinct from"
       " (select sum(importe_mn) from valores v where v.id_trans = c.id_trans) or c.imp_total is distinct from"
       " (select importe from cajas_mov m where m.id_trans = c.id_trans))"},
      {"entry does not balance at the total",
       "(t.compromete_factura <> 0 or t.compromete_recibos <> 0) and not exists (select 1 from cbtes_ctas_contables e"
       " where e.id_trans = c.id_trans having sum(debe) = sum(haber)"
       " and sum(debe) = round(c.imp_total * c.cotizacion, 2))"},
      // A voided voucher keeps its links, but has given back what it took.
      {"live links do not explain the open quantity",
       "exists (select 1 from cbtes_items i where i.id_trans = c.id_trans and i.cantidad - i.cantidad_saldo <> (select"
       " coalesce(sum(a.cantidad), 0) from cbtes_aplica a join cbtes d on d.id_trans = a.id_trans_d"
       " where a.id_trans = i.id_trans and a.item = i.item and d.id_estado_cbte <> 3))"},
      {"the counter would give its number again", "c.comprobante_nro >= t.proximo_nro"},
      {"has no transaction", "c.id_trans not in (select id_trans from transacciones)"},
      {"is a club fee owed by a member who has paid a later one",
       "c.saldo > 0 and exists (select 1 from cbtes_items i where i.id_trans = c.id_trans and i.id_producto ="
       " 'CUOTA-SOC') and (select ult_cuota_paga from clientes m where m.id_cliente = c.id_cliente) >= c.fecha"},
      {"is dated in the future", "c.fecha > current_date"},
  };
  TestDatabase db(Contents::demonstration);
  for (const Query& fault : faults) {
    // A failure prints the ids found and the loop goes on, so one run shows all the faults.
    EXPECT_EQ(db.rows(vouchers + "where " + std::string(fault.condition)), Rows{}) << fault.meaning;
  }

  // What the instalments in PES leave open must equal debits less credits on account 1201. Voided
  // vouchers are left out on both sides, or the two sums would cover different vouchers.
  EXPECT_EQ(db.rows("select sum(saldo) from clientes_ctacte where id_moneda = 'PES' and id_estado_cbte <> 3"),
            db.rows("select sum(debe - haber) from cbtes_ctas_contables e join cbtes c on c.id_trans = e.id_trans"
                    " where e.alias = '1201' and c.id_estado_cbte <> 3"));
  // The type's compromete_stock gives a quantity its direction. For one product, lot and
  // id_dep_fisico, 10 in and 12 out add up to -2, which is returned as a fault.
  EXPECT_EQ(db.rows("select i.id_producto, i.lote, c.id_dep_fisico from cbtes_items i"
                    " join cbtes c on c.id_trans = i.id_trans join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
                    " join productos p on p.id_producto = i.id_producto"
                    " where c.id_estado_cbte <> 3 and p.flag_stock = 1 group by 1, 2, 3"
                    " having sum(i.cantidad * t.compromete_stock) < 0"),
            Rows{});
}

TEST(Demonstration, HasWorkWaitingInEveryList) {
  const Query work[] = {
      {"pending order", "t.compromete_pedido = 1 and c.id_estado_cbte = 1"},
      {"partly delivered order", "t.compromete_pedido = 1 and c.id_estado_cbte = 4"},
      {"delivery note to invoice", "t.compromete_remitos = 1 and c.id_estado_cbte = 1"},
      {"quote", "t.compromete_presup = 1"},
      {"invoice to approve", "t.compromete_factura = 1 and c.id_estado_cbte = 5"},
      {"voided invoice", "t.compromete_factura = 1 and c.id_estado_cbte = 3"},
      {"overdue invoice", "t.compromete_factura = 1 and c.saldo > 0 and c.fecha_venc < current_date - 30"},
      {"open credit note", "t.compromete_factura = -1 and c.saldo > 0"},
      {"perception", "c.imp_percep > 0"},
      {"invoice in dollars", "c.id_moneda = 'DOL' and c.cotizacion > 1"},
      {"invoice of the second branch", "t.compromete_factura = 1 and c.id_sucursal = 2"},
      {"claim", "c.id_trans in (select id_trans from crm_contactos_cbtes)"},
  };
  TestDatabase db(Contents::demonstration);
  for (const Query& item : work) {
    // One matching voucher is enough; the failure names the list that would be empty.
    EXPECT_TRUE(db.sql.row(vouchers + "where " + std::string(item.condition))) << item.meaning;
  }
  // Counts come back as text. Adding or removing a parameter in the data means changing this
  // number too.
  EXPECT_EQ(db.rows("select count(*) from xparametros"), (Rows{{"236"}}));
  // Firebird stores unquoted names in upper case, hence 'DEMO'. No procedure with that prefix may
  // be left in the finished database.
  EXPECT_EQ(db.rows("select rdb$procedure_name from rdb$procedures where rdb$procedure_name starting 'DEMO'"), Rows{});
}

// The last weight, 1, belongs to the check digit itself, so the whole weighted sum must divide by
// 11: 30000000007 gives 3 * 5 + 7 * 1 = 22.
TEST(Demonstration, EveryTaxIdHasItsCheckDigit) {
  constexpr int weights[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 1};
  TestDatabase db(Contents::demonstration);
  const Rows ids = db.rows("select cuit from clientes where id_cliente > 1 union all select cuit from empresas");
  // Without this, a query that answered nothing would let the loop below pass without checking a
  // single id.
  ASSERT_GT(ids.size(), 30);
  for (const auto& row : ids) {
    const std::string& cuit = row.front();
    // The loop indexes weights by the position in the id, so a length other than 11 has to stop
    // the test first.
    ASSERT_EQ(cuit.size(), std::size(weights));
    int sum = 0;
    for (std::size_t i = 0; i < cuit.size(); ++i) sum += (cuit[i] - '0') * weights[i];
    EXPECT_EQ(sum % 11, 0) << cuit;
  }
}

}  // namespace
}  // namespace zelvor::testing
