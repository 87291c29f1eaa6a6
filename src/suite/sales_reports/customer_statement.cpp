/*
 * Builds a customer's account statement from stored instalments and, if asked, cash sales, and
 * prints account lists and a notice of open balances. Rows are gathered first, then sorted by
 * date, and only then given running balances, so the order of those steps matters. Balances and
 * totals run in national currency; a row in another currency also keeps its own amounts. The
 * printing functions take rows or query for themselves and do not use the builder.
 */
#include "suite/sales_reports/customer_statement.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "suite/data/context.h"
#include "suite/data/currencies.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/table_report.h"
#include "tables/clientes.h"

namespace zelvor::suite {
namespace {

// A stored rate of 0 counts as 1.
Decimal rate_of(const Value& stored) {
  const Decimal rate = stored.as<Decimal>();
  return rate.is_zero() ? Decimal(1) : rate;
}

// The debit or credit of a signed amount, in both currencies.
void put_amount(AccountRow& row, const Decimal& amount, const Decimal& rate, bool foreign) {
  // One side is filled and the other left alone, so the row must come in with both blank. An
  // amount of -50 at rate 2 in a foreign currency gives haber 50 and haber_mc 100. An amount of 0
  // goes to the credit side.
  if (amount > 0) {
    if (foreign) row.debe = amount;
    row.debe_mc = amount * rate;
  } else {
    if (foreign) row.haber = -amount;
    row.haber_mc = -amount * rate;
  }
}

// Gathers the rows of one request. It keeps references to the context and the request, so both
// must outlive it.
class StatementBuilder {
 public:
  StatementBuilder(Context& context, const StatementRequest& request)
      : context_(context), request_(request), national_(national_currency(context)) {}

  // Moves the finished statement out, so it can be called once per builder.
  Statement build() {
    instalments();
    if (request_.cash_sales) append_cash_sales();
    // The sort is stable: on the same date instalments stay ahead of cash sales, and each cash
    // payment stays right behind its sale.
    std::ranges::stable_sort(statement_.rows, {}, &AccountRow::fecha);
    // The national balance carries on from the opening balance, which instalments has already
    // summed.
    Decimal running = statement_.saldo_anterior;
    // Starts from 0, so it covers the listed rows only. Rows in national currency have no debe or
    // haber and do not move it.
    Decimal running_own = 0;
    for (AccountRow& row : statement_.rows) {
      running += row.debe_mc - row.haber_mc;
      running_own += row.debe - row.haber;
      row.saldo_mc = running;
      row.acumulado_mc = running;
      row.saldo = running_own;
      statement_.total_debe = statement_.total_debe + row.debe_mc;
      statement_.total_haber = statement_.total_haber + row.haber_mc;
    }
    statement_.total_saldo = running;
    return std::move(statement_);
  }

 private:
  bool foreign(const Value& currency) const {
    // A blank currency counts as the national one.
    const std::string id = trim(currency.text());
    return !id.empty() && id != national_;
  }

  // Appends a condition's values after those of the query's own placeholders, matching the order
  // in which the two stand in the SQL.
  static Values with_values(Values values, const db::Condition& condition) {
    values.insert(values.end(), condition.values.begin(), condition.values.end());
    return values;
  }

  // The statement's rows within the chosen business units, in that order.
  db::Rows rows_in_units(const std::string& statement, Values values, std::string_view order) const {
    // The unit condition is put at the end of the statement, so its values go last too. The
    // statement must already end inside its where clause, as " and " is added straight to it.
    const db::Condition unit = unit_filter("t.id_unid_negocio", request_.units);
    values.insert(values.end(), unit.values.begin(), unit.values.end());
    const std::string within = unit.empty() ? std::string() : " and " + unit.sql;
    return context_.sql.run(statement + within + " order by " + std::string(order), values).rows;
  }

  void instalments() {
    // Both the instalment and its voucher must be outside the void states.
    const db::Condition counted = not_in_void_state("a.id_estado_cbte") && not_in_void_state("c.id_estado_cbte") &&
                                  not_of_letter_l("t") && takes_the_account("t");
    // There is no lower date limit, because rows before the period are needed for the opening
    // balance. The upper limit is the day after `hasta`, exclusive, so the whole last day is
    // included even if the stored dates carry a time.
    const db::Rows found = rows_in_units(
        "select a.id_trans, a.nro_cuota, a.fecha, a.fecha_vence, a.descripcion, a.importe, a.id_estado_cbte,"
        " a.id_trans_o, a.nro_cuota_o, a.observacion, a.id_moneda, c.cotizacion, m.signo, t.compromete_factura"
        " from clientes_ctacte a join cbtes c on c.id_trans = a.id_trans"
        " join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
        " left join valores_monedas m on m.id_moneda = a.id_moneda"
        " where a.id_cliente = ? and a.fecha < ? and " +
            counted.sql,
        with_values({request_.id_cliente, request_.hasta + 1}, counted), "a.fecha, a.id_trans, a.nro_cuota");
    for (const db::Row& r : found) {
      const Decimal importe = r[5].as<Decimal>();
      const Decimal rate = rate_of(r[11]);
      const Date fecha = r[2].as<Date>();
      // Earlier rows are only summed, in national currency: 100 at rate 2 and then -50 at rate 1
      // open the period at 150.
      if (fecha < request_.desde) {
        statement_.saldo_anterior = statement_.saldo_anterior + importe * rate;
        continue;
      }
      AccountRow row;
      row.id_trans = r[0].integer();
      row.nro_cuota = r[1].integer();
      row.fecha = fecha;
      row.fecha_vence = r[3].as<Date>();
      row.descripcion = trim(r[4].text());
      row.importe = importe;
      row.id_estado = r[6].integer();
      row.id_trans_o = r[7].integer();
      row.nro_cuota_o = r[8].integer();
      row.observacion = trim(r[9].text());
      row.signo = r[12].text();
      row.cotizacion = rate;
      row.id_cliente = request_.id_cliente;
      // The invoiced and collected totals that follow split by the sign of the amount. They count
      // only instalments within the period; cash sales reach the debit and credit totals but not
      // these.
      put_amount(row, importe, rate, foreign(r[10]));
      (importe > 0 ? statement_.facturado : statement_.cobrado) =
          (importe > 0 ? statement_.facturado : statement_.cobrado) + (importe * rate).abs();
      statement_.rows.push_back(std::move(row));
    }
  }

  void append_cash_sales() {
    for (AccountRow& row : cash_sales()) statement_.rows.push_back(std::move(row));
  }

 public:
  // Lists each cash sale as two rows, the sale and its payment, which cancel out and leave the
  // balance unchanged. Running balances are not set here.
  AccountRows cash_sales() const {
    AccountRows rows;
    const db::Condition issued = db::Condition{"c.id_estado_cbte <> ?", {Est_Cbte_Nuevo}} &&
                                 not_in_void_state("c.id_estado_cbte") && not_of_letter_l("t") &&
                                 takes_the_invoice_side("t") && paid_in_cash("c");
    // The description is put together in the query: short name FAC, letter A, branch 3 and number
    // 1234 give "FAC A 0003-00001234". Without a short name the type's id is used, and a blank
    // letter leaves no extra space.
    const db::Rows found = rows_in_units(
        "select c.id_trans, c.fecha, c.fecha_venc, c.imp_total, c.observacion, c.cotizacion, c.id_moneda, m.signo,"
        " t.compromete_factura, coalesce(nullif(t.descrip_corta, ''), c.id_tipo_cbte) || trim(trailing from ' ' ||"
        " t.letra) || ' ' || lpad(c.id_sucursal, 4, '0') || '-' || lpad(c.comprobante_nro, 8, '0')"
        " from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
        " left join valores_monedas m on m.id_moneda = c.id_moneda"
        " where c.id_cliente = ? and c.fecha >= ? and c.fecha < ? and " +
            issued.sql,
        with_values({request_.id_cliente, request_.desde, request_.hasta + 1}, issued), "c.fecha, c.id_trans");
    for (const db::Row& r : found) {
      // The type's factor sets the sign: with -1 a total of 100 becomes a credit, and its payment
      // a debit.
      const Decimal amount = r[3].as<Decimal>() * r[8].integer();
      const Decimal rate = rate_of(r[5]);
      AccountRow sale;
      sale.id_trans = sale.id_trans_o = r[0].integer();
      sale.nro_cuota = 1;
      sale.id_cliente = request_.id_cliente;
      sale.fecha = r[1].as<Date>();
      sale.fecha_vence = r[2].as<Date>();
      sale.descripcion = trim(r[9].text());
      sale.importe = amount;
      sale.id_estado = Est_Cbte_Cumplido;
      sale.observacion = trim(r[4].text());
      sale.signo = r[7].text();
      sale.cotizacion = rate;
      // Copied before put_amount runs on the sale; a later copy would keep the sale's debit next
      // to the payment's credit.
      AccountRow payment = sale;
      payment.fecha_vence = sale.fecha;
      payment.descripcion = concat("CTDO - ", trim(sale.descripcion));
      payment.importe = -amount;
      put_amount(sale, amount, rate, foreign(r[6]));
      put_amount(payment, -amount, rate, foreign(r[6]));
      rows.push_back(std::move(sale));
      rows.push_back(std::move(payment));
    }
    return rows;
  }

 private:
  Context& context_;
  const StatementRequest& request_;
  std::string national_;
  Statement statement_;
};

std::string customer_line(Context& context, int id_cliente) {
  // The number is printed as given even when no such customer is found; only the name is then
  // blank.
  const Clientes cli = context.sql.find_or_blank<Clientes>(id_cliente);
  return concat("Cliente: ", id_cliente, " - ", trim(cli.razon_social));
}

}  // namespace

Statement cargar_comp_saldo_cli(Context& context, const StatementRequest& request) {
  // Customer 0 gets an empty statement without a query.
  if (request.id_cliente == 0) return {};
  return StatementBuilder(context, request).build();
}

AccountRows cash_sale_rows(Context& context, const StatementRequest& request) {
  return StatementBuilder(context, request).cash_sales();
}

void ctacte_clientes_rpt(Context& context, const AccountRows& rows, int id_cliente, int kind, Date desde, Date hasta) {
  static const char* const titles[] = {"", "CUENTA CORRIENTE - COMPROBANTES PENDIENTES",
                                       "CUENTA CORRIENTE - COMPROBANTES CANCELADOS", "RESUMEN DE CUENTA CORRIENTE"};
  // The clamp keeps the index between 1 and 3, so the blank first title is not reached.
  TableReport report(context, titles[std::clamp(kind, 1, 3)],
                     {{"Vence", 18, "d6"},
                      {"Fecha", 18, "d6"},
                      {"Descripción"},
                      {"Cuota", 10, "n_4B"},
                      {"Debe", 26, "n-17.2B", ReportColumn::summed},
                      {"Haber", 26, "n-17.2B", ReportColumn::summed},
                      {kind == 3 ? "Saldo" : "Acumulado", 26, "n-17.2"}},
                     TableReport::upright);
  report.filter(customer_line(context, id_cliente));
  if (!desde.empty() || !hasta.empty()) {
    report.filter(concat("Desde: ", Picture("d6").format(desde), "  Hasta: ", Picture("d6").format(hasta)));
  }
  Decimal debe = 0;
  Decimal haber = 0;
  // A statement starts from the balance before its first day, and ends in the balance after its last row.
  if (kind == 3 && !rows.empty()) {
    // The opening balance is worked back from the first row: a balance of 150 after a debit of 50
    // means 100 before it. The rows must therefore arrive in order with their balances set.
    const AccountRow& first = rows.front();
    report.row({Value(), desde, "Saldo anterior", Value(), Value(), Value(),
                Money(first.saldo_mc - first.debe_mc + first.haber_mc)});
  }
  for (const AccountRow& row : rows) {
    report.row({row.fecha_vence, row.fecha, row.descripcion, row.nro_cuota, row.debe_mc, row.haber_mc,
                kind == 1 ? row.acumulado_mc : row.saldo_mc});
    debe += row.debe_mc;
    haber += row.haber_mc;
  }
  if (!rows.empty()) {
    const AccountRow& last = rows.back();
    // The last column shows the final row's balance and not a sum. Without rows there is no total
    // line, but the report still prints.
    report.total("TOTALES:", {Money(debe), Money(haber), kind == 1 ? last.acumulado_mc : last.saldo_mc});
  }
  context.screen.print({report.finish()});
}

void rescta_cli_notif_rpt(Context& context, int id_cliente) {
  const Date hoy = today();
  // Takes instalments in either open state with something left to pay, whatever their date, oldest
  // due date first.
  const db::Rows open = context.sql.rows(
      "select a.fecha_vence, a.fecha, a.descripcion, a.nro_cuota, a.saldo, c.cotizacion from clientes_ctacte a"
      " join cbtes c on c.id_trans = a.id_trans join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
      " where a.id_cliente = ? and a.id_estado_cbte in (?, ?) and c.id_estado_cbte <> ? and a.saldo <> 0"
      " and t.letra <> ? order by a.fecha_vence, a.id_trans, a.nro_cuota",
      id_cliente, open_states[0], open_states[1], Est_Cbte_Anulado, "L");
  TableReport report(context, "AVISO DE SALDO DE CUENTA CORRIENTE",
                     {{"Vence", 18, "d6"},
                      {"Fecha", 18, "d6"},
                      {"Comprobante"},
                      {"Cuota", 10, "n_4B"},
                      {"Vencido", 28, "n-17.2B", ReportColumn::summed},
                      {"A vencer", 28, "n-17.2B", ReportColumn::summed}});
  report.filter(customer_line(context, id_cliente));
  report.filter(concat("Saldo al ", Picture("d6").format(hoy)));
  for (const db::Row& r : open) {
    // What is left is converted at the voucher's own rate, not at today's.
    const Money saldo = r[4].as<Decimal>() * rate_of(r[5]);
    // An instalment due today already counts as overdue. Each balance goes into one of the two
    // columns, and the other stays blank.
    const bool due = r[0].as<Date>() <= hoy;
    report.row({r[0].as<Date>(), r[1].as<Date>(), trim(r[2].text()), r[3].integer(), due ? Value(saldo) : Value(),
                due ? Value() : Value(saldo)});
  }
  context.screen.print({report.finish()});
}

}  // namespace zelvor::suite
