/*
 * Puts vouchers on a customer's account for tests. Invoices are written straight into the tables,
 * with an id and a number taken from the program, while receipts are built in memory and saved by
 * the program's own save_receipt. A fee is an invoice whose line is renamed to the product that
 * add_fee_payment_plan inserts, so the plan belongs before the fees.
 */
#include "support/accounts/accounts.h"

#include "suite/data/numbering.h"
#include "suite/data/voucher_description.h"
#include "suite/sales_services/receipt.h"
#include "suite/sales_services/save_receipt.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::testing {

// The header is inserted after the instalments because the loop adds up its total. Instalments of
// 100 and 50 give two account rows and a header with a total and a balance of 150. Callers pass
// positive amounts for credit notes too.
int add_invoice(suite::Context& context, const std::vector<Decimal>& instalments, const InvoiceOnAccount& invoice) {
  db::Sql& sql = context.sql;
  // Only the account rows take the sign: a credit note of 100 has a row of -100, but 100 in its
  // header.
  const int sign = sql.find_or_blank<CbtesTipos>(invoice.type).compromete_factura < 0 ? -1 : 1;
  Cbtes cbt{.id_trans = suite::new_transaction_id(context),
            .id_tipo_cbte = invoice.type,
            .id_sucursal = 1,
            .comprobante_nro = suite::take_number(context, invoice.type),
            .id_estado_cbte = invoice.state,
            .fecha_d = today() - invoice.days_ago,
            .fecha_venc_d = today() + 30 - invoice.days_ago,
            .id_cliente = invoice.id_cliente,
            .id_vendedor = "V1",
            .id_cond_pago = 2,
            .id_moneda = invoice.currency,
            .cotizacion = invoice.currency == "PES" ? 1 : 900};
  // Instalments fall due 30 days apart, counted from the voucher's date: with days_ago at 5, the
  // first is due in 25 days and the second in 55. The first matches the header's due date.
  for (int number = 1; const Decimal& importe : instalments) {
    sql.insert(ClientesCtacte{.id_trans = cbt.id_trans,
                              .nro_cuota = number,
                              .id_cliente = invoice.id_cliente,
                              .fecha_d = cbt.fecha_d,
                              .fecha_vence_d = today() + 30 * number - invoice.days_ago,
                              .descripcion = suite::cbtes_descrip(context, cbt),
                              .importe = importe * sign,
                              .saldo = importe * sign,
                              .id_moneda = invoice.currency,
                              .id_estado_cbte = invoice.state});
    cbt.imp_total += importe;
    ++number;
  }
  // The whole amount counts as exempt, so the total needs no VAT, and the balance equals the total
  // because nothing has been collected yet.
  cbt.imp_exento = cbt.saldo = cbt.imp_total;
  sql.insert(cbt);
  sql.insert(CbtesItems{.id_trans = cbt.id_trans,
                        .item = 1,
                        .id_producto = "TOR-10",
                        .cantidad = 2,
                        .imp_gravado = cbt.imp_total,
                        .flag_qa = "A"});
  return cbt.id_trans;
}

namespace {

// Of the customer, in that currency, into the central register, paid with that much in cash.
suite::Receipt cash_receipt(const Decimal& amount, const std::string& currency, const Decimal& rate, int id_cliente) {
  // Header and cash value share currency and rate; the value's national amount is the product, so
  // 10 at a rate of 900 is 9000.
  suite::Receipt receipt{.cbt = {.id_tipo_cbte = "REC",
                                 .id_sucursal = 1,
                                 .fecha_d = today(),
                                 .id_cliente = id_cliente,
                                 .id_moneda = currency,
                                 .cotizacion = rate},
                         .id_periodo_caja = 1};
  receipt.values = {{.id_tipo_val = "EFE",
                     .id_estado_valor = 1,
                     .importe = amount,
                     .id_moneda = currency,
                     .cotizacion = rate,
                     .importe_mn = amount * rate,
                     .id_alias_cta_cont = 1101}};
  return receipt;
}

}  // namespace

// Amounts are matched to debts by position, and the cash paid is their sum, so nothing is left
// over on account.
int collect(suite::Context& context, const std::vector<Decimal>& amounts, int id_cliente, const std::string& currency,
            const Decimal& rate) {
  Decimal total = 0;
  for (const Decimal& amount : amounts) total += amount;
  suite::Receipt receipt = cash_receipt(total, currency, rate, id_cliente);
  receipt.debts = suite::open_debts(context.sql, id_cliente, "MAY");
  // Debts in other currencies are dropped before matching, or they would shift the positions. The
  // code is trimmed because padding would make equal currencies differ.
  std::erase_if(receipt.debts, [&](const suite::Debt& debt) { return trim(debt.id_moneda.str()) != currency; });
  // With more amounts than debts, at() throws, so a mistaken test stops instead of saving a
  // receipt that collects less than it was paid.
  for (std::size_t i = 0; i < amounts.size(); ++i) receipt.debts.at(i).collected = amounts[i];
  return suite::save_receipt(context, receipt);
}

int pay_on_account(suite::Context& context, const Decimal& amount, const std::string& currency, const Decimal& rate) {
  return suite::save_receipt(context, cash_receipt(amount, currency, rate, 2));
}

// The product and the contract type have fixed ids, so a second call on the same database would
// insert them again.
void add_fee_payment_plan(suite::Context& context, bool first_payment_at_once) {
  context.sql.execute(
      "insert into productos (id_producto, descripcion_detallada, descripcion_resumida, precio_gravado, id_iva,"
      " activo, vendible, tipo, id_unidad_medida, id_moneda, id_moneda_costo, flag_calc_importe, id_alias_cta_cont)"
      " values ('CUOTA-SOC', 'Cuota social', 'Cuota social', 1000, '21', 1, 1, 'S', 'UN', 'PES', 'PES', 'C', 4101)");
  // Changes an existing parameter and does not insert one; upper() finds it however its name is
  // capitalised.
  context.sql.execute(
      "update xparametros set valor_string = 'CUOTA-SOC' where upper(idparametro) = 'PROD_CUOTA_SOCIAL'");
  context.sql.execute(
      "insert into contratos_tipos (id_tipo_con, descripcion, categoria, activo, id_tipo_cbte_ri, id_tipo_cbte,"
      " id_tipo_cbte_nc_ri, id_tipo_cbte_nc, id_cond_pago, cant_min_meses, cant_cuotas, id_producto_item,"
      " porc_bonif, flag_cobrar_primer_pago, categorias_habilitadas)"
      " values (5, 'Plan de pagos de cuotas', 'P', 1, 'FAA', 'FAB', 'NCA', 'NCB', 2, 2, 3, 'TOR-10', 10, ?, '')",
      first_payment_at_once ? 1 : 0);
}

// The invoice's 1210 is the fee of 1000 plus 21 % VAT, in one instalment. The update reaches just
// one line, as add_invoice writes no more.
int add_fee(suite::Context& context, int id_cliente) {
  const int fee = add_invoice(context, {1210}, {.id_cliente = id_cliente});
  context.sql.execute("update cbtes_items set id_producto = 'CUOTA-SOC' where id_trans = ?", fee);
  return fee;
}

}  // namespace zelvor::testing
