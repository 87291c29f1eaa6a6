/*
 * Audits the books in a database by running a list of SQL queries, each of which looks for one
 * contradiction between vouchers, lines, links, account rows, cash movements, entries or kept
 * sums. The queries are put together from shared fragments in which c is the voucher judged and t
 * its type, so a fragment fits only where those aliases are in scope. audit_books builds the list
 * anew on each call, runs every query under a row limit, and turns the ids that come back into one
 * line of text per fault. The queries only select, and an empty result means that none of them
 * found a row.
 */
#include "support/audit/audit.h"

#include "runtime/concat.h"

namespace zelvor::testing {
namespace {

// The limit holds for each rule on its own, so a fault with 500 cases cannot crowd out the others.
// A finding with ten ids may therefore stand for more than ten.
constexpr int transactions_listed = 10;

// Holds strings, not views, because most queries are joined from pieces and a view would outlive
// the temporary text. Only the first column of a query is read. It is not a transaction in every
// rule: those on kept sums answer a customer, and two of those on contracts answer a customer or a
// contract, so the ids make sense only together with the fault.
struct Rule {
  std::string fault;
  // Answers the transactions that have it.
  std::string query;
};

// A sale that awaits its printing is in the voided state, but live.
const std::string is_live = "(c.id_estado_cbte <> 3 or (c.comprobante_nro = 0 and c.flag_anulado = 0))";
// Has neither select nor where, so it can follow "from" or stand in brackets on the right of a
// join. It must stay above the constants built from it: strings at this level are initialised in
// the order of their definitions, and one placed earlier would read it before it was constructed.
const std::string vouchers = "cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte";
// Ends in "and ", so a condition has to follow. The rules below also use compromete_factura as a
// factor: with 1, a total of 100 expects instalments of 100; with -1, as for a credit note, it
// expects -100.
const std::string invoices = "select c.id_trans from " + vouchers + " where t.compromete_factura <> 0 and ";
// A missing payment condition counts as on account. Without the coalesce, null <> 1 would be
// unknown and the sale would drop out of these rules.
const std::string sales_on_account = invoices + "coalesce(c.id_cond_pago, 0) <> 1 and ";
// Needs no coalesce: a null fails the comparison, and that sale already belongs to
// sales_on_account. Each invoice thus falls under exactly one of the two.
const std::string cash_sales = invoices + "c.id_cond_pago = 1 and ";
// Those that a test sketches by hand, as a header alone, have no subtotal.
const std::string itemised = invoices + "t.compromete_recibos = 0 and c.imp_subtotal <> 0 and ";
// It carries the lines of the sale that it finances, but amounts of its own.
const std::string is_financing_credit =
    "exists (select 1 from transacciones where id_trans = c.id_trans and descripcion like 'Credito Automatico%')";

// Of a voucher made from a note's delivered lines by "Recupero Productos": its links run from it to the note, which
// it lowers.
const std::string is_recovery_link =
    "(exists (select 1 from cbtes r join xparametros p on p.idparametro = 'T_Cbte_Recupero'"
    " and r.id_tipo_cbte = trim(p.valor_string) where r.id_trans = l.id_trans) and exists (select 1 from cbtes n"
    " join cbtes_tipos nt on nt.id_tipo_cbte = n.id_tipo_cbte where n.id_trans = l.id_trans_d"
    " and nt.compromete_remitos <> 0))";

// A receipt in national currency at another rate collects instalments in other currencies at that rate, and its
// totals are in theirs; its own account rows are checked against its lines instead.
const std::string is_exchange_receipt =
    "(c.cotizacion <> 1 and c.id_moneda = (select trim(valor_string) from xparametros"
    " where idparametro = 'Moneda_Nacional'))";

// Gives a subquery tied to the outer c, for use inside a larger condition. The sum over no rows is
// null, which coalesce turns into 0: a voucher of 100 without rows then compares as 100 <> 0 and
// is found, while 100 <> null would let it pass. Both arguments enter the SQL as they are, so they
// must be plain column and table names.
std::string sum_of(const std::string& column, const std::string& table) {
  return "(select coalesce(sum(" + column + "), 0) from " + table + " where id_trans = c.id_trans)";
}

// The sum keeps the sign of the account rows, so a rule has to bring the header's amount to that
// sign. A receipt of 300 passes when its rows add up to -300.
std::string sum_of_instalments(const std::string& column) { return sum_of(column, "clientes_ctacte"); }

// Makes the rule that an id in this column leads to a voucher. Zero stands for no voucher, and a
// null fails the comparison, so neither is reported.
Rule no_orphans(const std::string& table, const std::string& column = "id_trans") {
  // What comes back is the id that leads nowhere, once for each row that holds it: three lines of
  // a lost voucher 7 read "7, 7, 7".
  return {concat("a row of ", table, " has no voucher in ", column),
          concat("select r.", column, " from ", table, " r where r.", column,
                 " <> 0 and not exists (select 1 from cbtes where id_trans = r.", column, ")")};
}

// A query returns rows only where its rule is broken. The rules on kept sums stack the kept
// figures and the negated figures of the rows with "union all", then look for groups that do not
// come to zero: kept 100 and 50 cancel against a row of -150. A group found on one side only
// cannot cancel, where an inner join would skip it, and null dates still meet, since "group by"
// puts nulls together. Counting each row as -1 also shows a lost row whose amounts are all zero.
std::vector<Rule> rules() {
  // The link rules in numbers, for a source line of 10. Live links of 4 and 3 beside a voided one
  // of 2 must leave 3 open; links of 8 and 5 must leave 0, not -3. Taking 13 of 10 is itself a
  // fault unless "Super_Cant_Pedi" is set and the latest link alone went over: 8 and then 5
  // passes, as 8 left something, but 10 and then 3 does not. A quote's amounts each have a
  // coalesce because one null would make their whole sum null.
  std::vector<Rule> all{
      {"the total is not the sum of its parts",
       "select c.id_trans from " + vouchers +
           " where t.compromete_recibos = 0 and c.imp_total <> c.imp_nogravado + c.imp_exento + c.imp_gravado"
           " + c.imp_gravado2 + c.imp_gravado3 + c.imp_iva + c.imp_iva2 + c.imp_iva3 + c.imp_adicional1"
           " + c.imp_adicional2 + c.imp_percep"},
      {"the subtotal is not the sum of the lines", itemised + "t.flag_items_req <> 0 and not " + is_financing_credit +
                                                       " and c.imp_subtotal <> " +
                                                       sum_of("imp_gravado", "cbtes_items")},
      {"the net amounts are not the subtotal less its discounts",
       itemised + "c.imp_subtotal - c.imp_bonificacion - c.imp_descespecial <>"
                  " c.imp_nogravado + c.imp_exento + c.imp_gravado + c.imp_gravado2 + c.imp_gravado3"},
      // The rows are in national currency, and include internal taxes, which are not charged on top.
      {"perceptions are charged without their rows", itemised + "c.imp_percep > " + sum_of("importe", "cbtes_reten")},
      {"a receipt's total is not what it credits to the account",
       "select c.id_trans from " + vouchers + " where t.compromete_recibos = 1 and c.id_cliente is not null and not " +
           is_exchange_receipt + " and c.imp_total <> -" + sum_of_instalments("importe")},
      {"an exchange receipt does not credit the account with what its lines collect",
       "select c.id_trans from " + vouchers + " where t.compromete_recibos <> 0 and " + is_exchange_receipt + " and " +
           sum_of("imp_gravado", "cbtes_items") +
           " <> -(select coalesce(sum(importe), 0) from clientes_ctacte where id_trans = c.id_trans"
           " and id_trans_o <> 0)"},
      // One that belongs to no customer is worth what its values bring, which pay for its concepts.
      {"a receipt without a customer is not what its values and concepts are worth",
       "select c.id_trans from " + vouchers + " where t.compromete_recibos <> 0 and c.id_cliente is null and " +
           is_live + " and (c.imp_total <> " + sum_of("importe_mn", "valores") + " or c.imp_total <> abs(" +
           sum_of("importe", "cajas_mov_conceptos") +
           ") or not exists (select 1 from cajas_mov where id_trans = " + "c.id_trans and importe = c.imp_total))"},
      {"the instalments do not add up to the total",
       sales_on_account + sum_of_instalments("importe") + " <> c.imp_total * t.compromete_factura"},
      {"the instalments do not agree with the balance",
       sales_on_account + sum_of_instalments("saldo") + " <> abs(c.saldo) * t.compromete_factura"},
      {"a cash sale lacks the cash movement of its total",
       cash_sales + "not exists (select 1 from cajas_mov where id_trans = c.id_trans"
                    " and importe = c.imp_total * t.compromete_factura)"},
      {"a cash sale leaves a debt",
       cash_sales + "(c.saldo <> 0 or exists (select 1 from clientes_ctacte where id_trans = c.id_trans))"},
      {"a sale on account has a cash movement",
       sales_on_account + "exists (select 1 from cajas_mov where id_trans = c.id_trans)"},
      // A plan's batch is named for its first due date, on which its contract starts.
      {"a contract plan's notes have no contract",
       "select c.id_trans from " + vouchers +
           " join cbtes_lotes l on l.lote = c.lote where t.compromete_remitos <> 0"
           " and l.descripcion like 'PLANIF.REMITOS: %' and not exists (select 1 from contratos k"
           " where k.id_cliente = c.id_cliente and k.fecha_alta = l.fecha_desde)"},
      {"the entry does not balance",
       "select id_trans from cbtes_ctas_contables group by id_trans having sum(debe) <> sum(haber)"},
      {"an origin line's open quantity does not agree with its live links",
       "select i.id_trans from cbtes_aplica l join cbtes_items i on i.id_trans = l.id_trans and i.item = l.item"
       " join cbtes o on o.id_trans = i.id_trans join cbtes_tipos ot on ot.id_tipo_cbte = o.id_tipo_cbte"
       " join (" +
           vouchers + ") on c.id_trans = l.id_trans_d where l.cantidad <> 0 and i.cantidad > 0" +
           " and ot.compromete_remitos = 0 and not " + is_recovery_link +
           " group by i.id_trans, i.item, i.cantidad, i.cantidad_saldo"
           " having i.cantidad_saldo <> maxvalue(i.cantidad - sum(iif(" +
           is_live + ", l.cantidad, 0)), 0)"},
      // With "Super_Cant_Pedi" one voucher may take more than its source had, but only the last to take from it, and
      // only where the ones before it left something: a voucher saved after it found nothing open, and what it took
      // was taken meanwhile, whatever kind of voucher it is. Without it the links never add up to more than the
      // source.
      {"a source line is taken by its live links beyond its quantity",
       "select i.id_trans from cbtes_aplica l join cbtes_items i on i.id_trans = l.id_trans and i.item = l.item"
       " join (" +
           vouchers +
           ") on c.id_trans = l.id_trans_d join (select l.id_trans, l.item, max(l.id_trans_d) as latest from "
           "cbtes_aplica l join cbtes c on c.id_trans = l.id_trans_d where l.cantidad <> 0 and " +
           is_live + " and not " + is_recovery_link +
           " group by l.id_trans, l.item) z on z.id_trans = l.id_trans and z.item = l.item"
           " where l.cantidad <> 0 and i.cantidad > 0 and " +
           is_live + " and not " + is_recovery_link +
           " group by i.id_trans, i.item, i.cantidad having sum(l.cantidad) > i.cantidad and"
           " (sum(iif(l.id_trans_d = z.latest, 0, l.cantidad)) >= i.cantidad or (select coalesce(max(valor_integer), 0)"
           " from xparametros where idparametro = 'Super_Cant_Pedi') = 0)"},
      // A clerk may complete a delivery note's line by hand, which lowers what is open on it without a link, and
      // without changing the state of the line or of its note.
      {"a delivery note's line is more open than its live links and recoveries leave",
       "select i.id_trans from cbtes_items i join cbtes o on o.id_trans = i.id_trans"
       " join cbtes_tipos ot on ot.id_tipo_cbte = o.id_tipo_cbte"
       " where ot.compromete_remitos <> 0 and i.cantidad > 0 and (i.cantidad_saldo < 0 or i.cantidad_saldo >"
       " maxvalue(i.cantidad - (select coalesce(sum(l.cantidad), 0) from cbtes_aplica l join (" +
           vouchers + ") on c.id_trans = l.id_trans_d where l.id_trans = i.id_trans and l.item = i.item and " +
           is_live + " and not " + is_recovery_link +
           ") - (select coalesce(sum(l.cantidad), 0) from cbtes_aplica l join (" + vouchers +
           ") on c.id_trans = l.id_trans where l.id_trans_d = i.id_trans and l.item_d = i.item and " + is_live +
           " and " + is_recovery_link + "), 0))"},
      // A fulfilled order may have been closed without delivering it.
      {"a line that nothing draws on is not wholly open",
       "select i.id_trans from cbtes_items i join (" + vouchers +
           ") on c.id_trans = i.id_trans"
           " where t.compromete_factura = 0 and t.compromete_remitos = 0"
           " and (t.compromete_pedido <> 0 or t.compromete_stock <> 0) and " +
           is_live +
           " and c.id_estado_cbte <> 2 and i.id_estado_cbte <> 3 and i.cantidad_saldo <> i.cantidad and not exists"
           " (select 1 from cbtes_aplica where id_trans = i.id_trans and item = i.item and cantidad <> 0)"},
      {"an order line has more open than it orders, or less than nothing",
       "select i.id_trans from cbtes_items i join (" + vouchers +
           ") on c.id_trans = i.id_trans where t.compromete_pedido <> 0 and " + is_live +
           " and (i.cantidad_saldo < 0 or i.cantidad_saldo > i.cantidad)"},
      {"a quote line has more open than it quotes, or less than nothing",
       "select i.id_trans from cbtes_items i join (" + vouchers +
           ") on c.id_trans = i.id_trans where t.compromete_presup <> 0 and " + is_live +
           " and (i.cantidad_saldo < 0 or i.cantidad_saldo > i.cantidad)"},
      {"a quote's total is not the sum of its amounts",
       "select c.id_trans from " + vouchers +
           " where t.compromete_presup <> 0 and c.imp_total <> coalesce(c.imp_nogravado, 0) + coalesce(c.imp_exento, 0)"
           " + coalesce(c.imp_gravado, 0) + coalesce(c.imp_gravado2, 0) + coalesce(c.imp_gravado3, 0)"
           " + coalesce(c.imp_iva, 0) + coalesce(c.imp_iva2, 0) + coalesce(c.imp_iva3, 0)"
           " + coalesce(c.imp_adicional1, 0) + coalesce(c.imp_adicional2, 0) + coalesce(c.imp_percep, 0)"},
      {"a quote number is repeated",
       "select max(c.id_trans) from " + vouchers + " where t.compromete_presup <> 0 and c.comprobante_nro <> 0 and " +
           is_live + " group by c.id_tipo_cbte, c.id_sucursal, c.comprobante_nro having count(*) > 1"},
      {"an order that another replaced is live",
       "select c.id_trans from " + vouchers +
           " join cbtes o on o.id_trans = c.id_trans_origen join cbtes_tipos ot on ot.id_tipo_cbte = o.id_tipo_cbte"
           " where t.compromete_pedido <> 0 and ot.compromete_pedido <> 0 and " +
           is_live + " and o.id_estado_cbte <> 3"},
      {"a link has lost one of its lines",
       "select l.id_trans_d from cbtes_aplica l where l.cantidad <> 0 and l.id_trans <> 0 and not"
       " (exists (select 1 from cbtes_items where id_trans = l.id_trans and item = l.item)"
       " and exists (select 1 from cbtes_items where id_trans = l.id_trans_d and item = l.item_d))"},
      {"an invoice number is repeated",
       "select max(c.id_trans) from " + vouchers +
           " where t.compromete_factura <> 0 and t.compromete_recibos = 0 and c.comprobante_nro <> 0"
           " group by c.id_tipo_cbte, c.id_sucursal, c.cbte_grupo, c.comprobante_nro having count(*) > 1"},
      {"a delivery-note number is repeated",
       "select max(c.id_trans) from " + vouchers + " where t.compromete_remitos <> 0 and c.comprobante_nro <> 0 and " +
           is_live + " group by c.id_tipo_cbte, c.id_sucursal, c.comprobante_nro having count(*) > 1"},
      {"a voucher has no transaction",
       "select c.id_trans from cbtes c where not exists (select 1 from transacciones where id_trans = c.id_trans)"},
      {"a customer has more than one active contract",
       "select id_cliente from contratos where activo = 1 group by id_cliente having count(*) > 1"},
      {"a contract's product has no contract",
       "select p.id_contrato from contratos_prod p where not exists"
       " (select 1 from contratos where id_contrato = p.id_contrato)"},
      no_orphans("cbtes_aplica", "id_trans_d"),
      no_orphans("clientes_ctacte", "id_trans_o"),
      // By customer: the sums that the database keeps, their deltas added up, against those of the rows as they are.
      {"the kept sums of a customer's account rows are not those of the rows",
       "select id_cliente from (select id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda,"
       " debito, aplicada, filas, importe, saldo, nacional, nacional_contra, saldo_nacional, credito_abierto"
       " from ctacte_sumas union all select id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte, id_moneda,"
       " debito, aplicada, -1, -importe, -saldo, -nacional, -nacional_contra, -saldo_nacional, -credito_abierto"
       " from ctacte_sumas_de_filas) both_ways group by id_cliente, fecha, fecha_vence, id_tipo_cbte, id_estado_cbte,"
       " id_moneda, debito, aplicada having sum(filas) <> 0 or sum(importe) <> 0 or sum(saldo) <> 0"
       " or sum(nacional) <> 0 or sum(nacional_contra) <> 0 or sum(saldo_nacional) <> 0"
       " or sum(credito_abierto) <> 0"},
      {"the kept sums without the day of a customer's account rows are not those of the rows",
       "select id_cliente from (select id_cliente, id_tipo_cbte, id_estado_cbte, id_moneda, debito, con_fecha, filas,"
       " importe, saldo, nacional, nacional_contra, saldo_nacional, credito_abierto from ctacte_saldos union all"
       " select id_cliente, id_tipo_cbte, id_estado_cbte, id_moneda, debito, iif(fecha is null, 0, 1), -1, -importe,"
       " -saldo, -nacional, -nacional_contra, -saldo_nacional, -credito_abierto from ctacte_sumas_de_filas) both_ways"
       " group by id_cliente, id_tipo_cbte, id_estado_cbte, id_moneda, debito, con_fecha having sum(filas) <> 0"
       " or sum(importe) <> 0 or sum(saldo) <> 0 or sum(nacional) <> 0 or sum(nacional_contra) <> 0"
       " or sum(saldo_nacional) <> 0 or sum(credito_abierto) <> 0"},
      {"the kept sums by month of a customer's account rows are not those of the rows",
       "select id_cliente from (select id_cliente, mes, mes_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito,"
       " aplicada, filas, importe, nacional, nacional_contra from ctacte_sumas_mes union all select id_cliente,"
       " ctacte_mes(fecha), ctacte_mes(fecha_vence), id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada, -1,"
       " -importe, -nacional, -nacional_contra from ctacte_sumas_de_filas) both_ways group by id_cliente, mes,"
       " mes_vence, id_tipo_cbte, id_estado_cbte, id_moneda, debito, aplicada having sum(filas) <> 0"
       " or sum(importe) <> 0 or sum(nacional) <> 0 or sum(nacional_contra) <> 0"},
      // Those of the rows in the voided state are not in the statement's.
      {"the statement's kept sums by month of a customer's account rows are not those of the rows",
       "select id_cliente from (select id_cliente, mes, id_tipo_cbte, id_moneda, debito, filas, importe, nacional,"
       " nacional_contra from ctacte_resumen_mes union all select id_cliente, ctacte_mes(fecha), id_tipo_cbte,"
       " id_moneda, debito, -1, -importe, -nacional, -nacional_contra from ctacte_sumas_de_filas"
       " where id_estado_cbte <> word_number('Est_Cbte_Anulado')) both_ways group by id_cliente, mes, id_tipo_cbte,"
       " id_moneda, debito having sum(filas) <> 0 or sum(importe) <> 0 or sum(nacional) <> 0"
       " or sum(nacional_contra) <> 0"},
      {"the kept sums by month of the links of a customer's account are not those of the links",
       "select id_cliente from (select id_cliente, mes, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d,"
       " id_moneda_d, enlaces, importe, nacional_debe, nacional_haber from ctacte_sumas_aplica_mes union all"
       " select id_cliente, ctacte_mes(fecha), id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d, -1,"
       " -importe, -nacional_debe, -nacional_haber from ctacte_sumas_de_enlaces) both_ways group by id_cliente, mes,"
       " id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d having sum(enlaces) <> 0"
       " or sum(importe) <> 0 or sum(nacional_debe) <> 0 or sum(nacional_haber) <> 0"},
      {"the kept sums of the links of a customer's account are not those of the links",
       "select id_cliente from (select id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d,"
       " id_moneda_d, enlaces, importe, nacional_debe, nacional_haber from ctacte_sumas_aplica union all"
       " select id_cliente, fecha, id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d, -1, -importe,"
       " -nacional_debe, -nacional_haber from ctacte_sumas_de_enlaces) both_ways group by id_cliente, fecha,"
       " id_estado_cbte, debito, id_tipo_cbte, id_tipo_cbte_d, id_moneda_d having sum(enlaces) <> 0"
       " or sum(importe) <> 0 or sum(nacional_debe) <> 0 or sum(nacional_haber) <> 0"},
      // With what the lines have open, which an order's points line promises.
      {"the kept points of a customer's lines are not those of the lines",
       "select id_cliente from (select id_cliente, id_tipo_cbte, id_producto, millas, nacional, abierto"
       " from ptos_sumas union all select id_cliente, id_tipo_cbte, '', -millas, 0, 0 from ptos_de_lineas"
       " union all select id_cliente, id_tipo_cbte, id_producto, -millas, -nacional, -abierto from ptos_de_lineas"
       " where id_producto <> '') both_ways group by id_cliente, id_tipo_cbte, id_producto having sum(millas) <> 0"
       " or sum(nacional) <> 0 or sum(abierto) <> 0"},
  };
  // These rules check the default column, id_trans, while the two calls inside the list check the
  // other end of a link or an account row, so they do not overlap. A table added to voucher_tables
  // must have an id_trans column, or its query cannot run.
  for (const char* table : voucher_tables) all.push_back(no_orphans(table));
  return all;
}

}  // namespace

// All the rules run even after one has found something, so one cause may show up several times:
// losing an open instalment of 100 from a sale on account breaks both the rule on its total and
// the rule on its balance. Findings come in the order of the list.
std::vector<std::string> audit_books(db::Sql& sql) {
  std::vector<std::string> findings;
  for (const Rule& rule : rules()) {
    // Starts empty for each rule, so ids found by one are not reported under the next.
    std::vector<std::string> ids;
    // The limit is added here by the dialect, so the rule texts carry none of their own. They have
    // no "order by" either: when more than ten rows match, which ten are named is up to the
    // database. Rules on repeated numbers answer the highest id of the group, so a number shared
    // by vouchers 12 and 30 is reported as 30.
    for (const db::Row& row : sql.rows(sql.dialect().first(transactions_listed, rule.query))) {
      ids.push_back(row.front().text());
    }
    // A rule that found nothing adds no line, which is what lets a caller compare the result with
    // an empty list. A finding reads like "the entry does not balance: 12, 15".
    if (!ids.empty()) findings.push_back(concat(rule.fault, ": ", join(ids, ", ")));
  }
  return findings;
}

}  // namespace zelvor::testing
