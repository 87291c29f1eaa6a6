#include "sales/receivables/account_lists.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "suite/data/currencies.h"
#include "suite/sales_reports/customer_statement.h"

namespace zelvor::sales {
namespace {

// A stored rate of 0 counts as 1.
Decimal rate_of(const Value& stored) {
  const Decimal rate = stored.as<Decimal>();
  return rate.is_zero() ? Decimal(1) : rate;
}

bool is_foreign(const AccountScope& scope, const Value& currency) {
  const std::string id = trim(currency.text());
  return !id.empty() && id != scope.national;
}

// The customers of the scope, and its units, as conditions on columns of the account row and the voucher type.
db::Condition customers_of(const AccountScope& scope, std::string_view column) {
  if (!scope.grouped) return {concat(column, " = ?"), {scope.id_cliente}};
  return {concat(column, " in (select id_cliente from clientes where id_cliente = ? or id_cliente_ref = ?)"),
          {scope.id_cliente, scope.id_cliente}};
}

std::string with_recipient(const AccountScope& scope, const Value& description, const Value& recipient) {
  std::string text = trim(description.text());
  if (scope.grouped) text = concat(text, " - ", trim(recipient.text()));
  return text;
}

std::string joined(const Value& first, const Value& second) {
  return concat(trim(first.text()), " ", trim(second.text()));
}

// The conditions are added to the statement's own, with their values after its values.
db::Rows run(suite::Context& context, std::string statement, const std::vector<db::Condition>& conditions,
             Values values = {}, std::string_view order = {}) {
  for (const db::Condition& condition : conditions) {
    if (condition.empty()) continue;
    statement += " and " + condition.sql;
    values.insert(values.end(), condition.values.begin(), condition.values.end());
  }
  if (!order.empty()) statement += concat(" order by ", order);
  return context.sql.run(statement, values).rows;
}

// The columns of an instalment row, with its voucher, type and currency.
const std::string instalment_columns =
    "a.id_trans, a.nro_cuota, a.id_cliente, a.fecha_vence, a.importe, a.saldo, a.id_estado_cbte, a.id_trans_o,"
    " a.nro_cuota_o, a.descripcion, a.observacion, a.id_moneda, c.fecha, c.cotizacion, c.observacion,"
    " c.destinatario, m.signo, t.compromete_factura, t.compromete_recibos";
const std::string instalment_tables =
    " from clientes_ctacte a join cbtes c on c.id_trans = a.id_trans"
    " join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte left join valores_monedas m on m.id_moneda = a.id_moneda"
    " where c.id_estado_cbte <> 3 and t.letra <> 'L'"
    " and (t.compromete_factura in (1, -1) or t.compromete_recibos in (1, -1))";

enum Col {
  id_trans,
  nro_cuota,
  id_cliente,
  fecha_vence,
  importe,
  saldo,
  id_estado,
  id_trans_o,
  nro_cuota_o,
  descripcion,
  observacion,
  id_moneda,
  fecha,
  cotizacion,
  cbt_observacion,
  destinatario,
  signo,
  compromete_factura,
  compromete_recibos
};

// A link and the applying instalment with its voucher: the instalment columns after the link's own two.
struct Applied {
  Decimal amount;
  db::Row row;
};
using Applications = std::map<std::pair<int, int>, std::vector<Applied>>;

// The links from the instalments that `origins` picks (alias o), by instalment.
Applications applications_of(suite::Context& context, const AccountScope& scope, const db::Condition& origins) {
  Applications found;
  const db::Rows rows =
      run(context,
          concat("select l.id_trans, l.item, l.importe, ", instalment_columns,
                 " from cbtes_aplica l join clientes_ctacte o on o.id_trans = l.id_trans and o.nro_cuota = l.item"
                 " join clientes_ctacte a on a.id_trans = l.id_trans_d and a.nro_cuota = l.item_d"
                 " join cbtes c on c.id_trans = a.id_trans join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
                 " left join valores_monedas m on m.id_moneda = a.id_moneda"
                 " where c.id_estado_cbte <> 3 and t.letra <> 'L'"
                 " and (t.compromete_factura in (1, -1) or t.compromete_recibos = 1)"),
          {origins, customers_of(scope, "o.id_cliente")});
  for (const db::Row& row : rows) {
    found[{row[0].integer(), row[1].integer()}].push_back({row[2].as<Decimal>(), db::Row(row.begin() + 3, row.end())});
  }
  return found;
}

AccountRow instalment_row(const AccountScope& scope, const db::Row& r) {
  AccountRow row;
  row.signo = r[signo].text();
  row.fecha = r[fecha].as<Date>();
  row.id_trans = r[id_trans].integer();
  row.nro_cuota = r[nro_cuota].integer();
  row.id_cliente = r[id_cliente].integer();
  row.fecha_vence = r[fecha_vence].as<Date>();
  row.importe = r[importe].as<Decimal>();
  row.id_estado = r[id_estado].integer();
  row.id_trans_o = r[id_trans_o].integer();
  row.nro_cuota_o = r[nro_cuota_o].integer();
  row.descripcion = with_recipient(scope, r[descripcion], r[destinatario]);
  return row;
}

// The applying row of a link, signed by what the applying voucher is.
AccountRow applying_row(const AccountScope& scope, const Applied& applied, const Decimal& rate, Running running,
                        Decimal& own, Decimal& national) {
  const db::Row& r = applied.row;
  AccountRow row = instalment_row(scope, r);
  row.importe = r[compromete_factura].integer() == 1 ? applied.amount : -applied.amount;
  const bool foreign = is_foreign(scope, r[id_moneda]);
  if (foreign) (row.importe > 0 ? row.debe : row.haber) = row.importe.abs();
  row.cotizacion = rate;
  (row.importe > 0 ? row.debe_mc : row.haber_mc) = row.importe.abs() * rate;
  if (running == Running::by_movement) {
    if (foreign) own += row.debe - row.haber;
    row.saldo = foreign ? Money(own) : Money();
    national += row.debe_mc - row.haber_mc;
    row.saldo_mc = national;
  }
  return row;
}

}  // namespace

PendingList load_pending(suite::Context& context, const AccountScope& scope) {
  PendingList list;
  if (scope.id_cliente == 0) return list;
  const db::Condition customers = customers_of(scope, "a.id_cliente");
  const db::Condition units = suite::unit_filter("t.id_unid_negocio", scope.units);
  const db::Rows instalments =
      run(context, concat("select ", instalment_columns, instalment_tables, " and a.id_estado_cbte in (1, 4)"),
          {customers, units});
  const Applications applications = applications_of(context, scope, {"o.id_estado_cbte in (1, 4)", {}});

  // The order of the list: by the voucher's date or by the due date, ties by transaction.
  std::vector<const db::Row*> ordered;
  for (const db::Row& row : instalments) ordered.push_back(&row);
  const Col by = scope.orden == 'C' ? fecha : fecha_vence;
  std::ranges::stable_sort(ordered, [by](const db::Row* a, const db::Row* b) {
    return std::tuple((*a)[by].as<Date>(), (*a)[id_trans].integer(), (*a)[nro_cuota].integer()) <
           std::tuple((*b)[by].as<Date>(), (*b)[id_trans].integer(), (*b)[nro_cuota].integer());
  });

  const std::map<int, Date> contacts = [&] {
    std::map<int, Date> last;
    const db::Rows rows = run(context,
                              "select l.id_trans, k.fecha from crm_contactos_cbtes l join crm_contactos k on"
                              " k.id_contacto = l.id_contacto join clientes_ctacte a on a.id_trans = l.id_trans"
                              " where a.id_estado_cbte in (1, 4)",
                              {customers}, {}, "l.id_contacto");
    for (const db::Row& row : rows) last[row[0].integer()] = row[1].as<Date>();
    return last;
  }();

  Decimal own = 0;
  Decimal national = 0;
  std::map<int, std::size_t> first_of_transaction;
  for (const db::Row* found : ordered) {
    const db::Row& r = *found;
    AccountRow row = instalment_row(scope, r);
    row.observacion = joined(r[cbt_observacion], r[observacion]);
    const Decimal rate = rate_of(r[cotizacion]);
    const Decimal open = r[saldo].as<Decimal>();
    const Decimal credit = open.is_zero() ? -row.importe.value() : -open;
    if (is_foreign(scope, r[id_moneda])) {
      (row.importe > 0 ? row.debe : row.haber) = row.importe > 0 ? row.importe.value() : credit;
      row.saldo = open;
    }
    own += row.saldo;
    row.acumulado = own;
    (row.importe > 0 ? row.debe_mc : row.haber_mc) = (row.importe > 0 ? row.importe.value() : credit) * rate;
    row.saldo_mc = open * rate;
    row.cotizacion = rate;
    national += row.saldo_mc;
    row.acumulado_mc = national;
    if (const auto contact = contacts.find(row.id_trans); contact != contacts.end()) {
      row.fecha_contacto = contact->second;
    }
    list.totals.debe = list.totals.debe + row.debe_mc;
    list.totals.haber = list.totals.haber + row.haber_mc;
    first_of_transaction.try_emplace(row.id_trans, list.rows.size());
    const int origin = row.id_trans_o;
    const std::pair key{row.id_trans, row.nro_cuota};
    list.rows.push_back(std::move(row));

    // Nothing is applied to a credit.
    if (r[compromete_factura].integer() == -1 || r[compromete_recibos].integer() == 1) continue;
    const auto links = applications.find(key);
    if (links == applications.end()) continue;
    Decimal credited = 0;
    for (const Applied& applied : links->second) {
      Decimal unused_own = 0;
      Decimal unused_national = 0;
      AccountRow application = applying_row(scope, applied, rate_of(applied.row[cotizacion]), Running::by_balance,
                                            unused_own, unused_national);
      application.observacion = joined(applied.row[cbt_observacion], applied.row[observacion]);
      credited += application.haber_mc;
      list.totals.debe = list.totals.debe + application.debe_mc;
      list.totals.haber = list.totals.haber + application.haber_mc;
      list.rows.push_back(std::move(application));
    }
    if (const auto first = first_of_transaction.find(origin); origin != 0 && first != first_of_transaction.end()) {
      AccountRow& origin_row = list.rows[first->second];
      origin_row.saldo_mc = origin_row.debe_mc - credited;
    }
  }
  list.totals.saldo = list.totals.debe - list.totals.haber;
  return list;
}

CancelledList load_cancelled(suite::Context& context, const AccountScope& scope) {
  CancelledList list;
  if (scope.id_cliente == 0) return list;
  const db::Condition customers = customers_of(scope, "a.id_cliente");
  const db::Condition units = suite::unit_filter("t.id_unid_negocio", scope.units);
  const std::string in_range = " and a.id_estado_cbte = 2 and a.importe > 0 and a.fecha >= ? and a.fecha < ?";
  const db::Rows instalments =
      run(context,
          concat("select ", instalment_columns, instalment_tables, in_range,
                 " and exists (select 1 from cbtes_aplica l where l.id_trans = a.id_trans and l.item = a.nro_cuota"
                 " and l.importe <> 0)"),
          {customers, units}, {scope.desde, scope.hasta + 1});
  const Applications applications =
      applications_of(context, scope,
                      {"o.id_estado_cbte = 2 and o.importe > 0 and o.fecha >= ? and o.fecha < ? and l.importe <> 0",
                       {scope.desde, scope.hasta + 1}});

  std::vector<const db::Row*> ordered;
  for (const db::Row& row : instalments) ordered.push_back(&row);
  std::ranges::stable_sort(ordered, [](const db::Row* a, const db::Row* b) {
    return (*a)[fecha_vence].as<Date>() < (*b)[fecha_vence].as<Date>();
  });

  Decimal own = 0;
  Decimal national = 0;
  for (const db::Row* found : ordered) {
    const db::Row& r = *found;
    AccountRow row = instalment_row(scope, r);
    row.id_cliente = scope.id_cliente;
    row.observacion = joined(r[cbt_observacion], r[observacion]);
    if (row.id_trans_o == 0) row.id_trans_o = row.id_trans;
    const Decimal rate = rate_of(r[cotizacion]);
    if (is_foreign(scope, r[id_moneda])) {
      (row.importe > 0 ? row.debe : row.haber) = row.importe.abs();
      own += row.debe - row.haber;
      row.saldo = own;
    }
    (row.importe > 0 ? row.debe_mc : row.haber_mc) = row.importe.abs() * rate;
    row.cotizacion = rate;
    national += row.debe_mc - row.haber_mc;
    row.saldo_mc = national;
    list.totals.debe = list.totals.debe + row.debe_mc;
    list.totals.haber = list.totals.haber + row.haber_mc;
    const std::pair key{row.id_trans, row.nro_cuota};
    list.rows.push_back(std::move(row));
    const auto links = applications.find(key);
    if (links == applications.end()) continue;
    for (const Applied& applied : links->second) {
      AccountRow settling =
          applying_row(scope, applied, rate_of(applied.row[cotizacion]), Running::by_movement, own, national);
      settling.observacion = trim(applied.row[observacion].text());
      list.totals.debe = list.totals.debe + settling.debe_mc;
      list.totals.haber = list.totals.haber + settling.haber_mc;
      list.rows.push_back(std::move(settling));
    }
  }
  list.totals.debe = list.totals.debe.abs();
  list.totals.haber = list.totals.haber.abs();

  if (scope.cash_sales) {
    const suite::StatementRequest cash{
        .id_cliente = scope.id_cliente, .desde = scope.desde, .hasta = scope.hasta, .units = scope.units};
    for (AccountRow& row : suite::cash_sale_rows(context, cash)) {
      if (!row.debe.is_zero() || !row.haber.is_zero()) {
        own += row.debe - row.haber;
        row.saldo = own;
      }
      national += row.debe_mc - row.haber_mc;
      row.saldo_mc = national;
      list.totals.debe = list.totals.debe + row.debe_mc;
      list.totals.haber = list.totals.haber + row.haber_mc;
      list.rows.push_back(std::move(row));
    }
  }
  list.totals.saldo = national;
  return list;
}

Fixed<9, 4> convert_rows(suite::Context& context, AccountRows& rows, std::string_view target, Running running,
                         const Decimal& opening, Date opening_date) {
  Fixed<9, 4> applied;
  const std::string national = suite::national_currency(context);
  Decimal balance = 0;
  if (running == Running::by_movement) {
    const suite::Conversion start = suite::importe_convertir(context, national, 1, opening_date, target, opening);
    balance = start.amount;
    applied = start.applied_rate;
  }
  std::map<int, std::pair<std::string, Decimal>> vouchers;
  for (AccountRow& row : rows) {
    auto known = vouchers.find(row.id_trans);
    if (known == vouchers.end()) {
      const std::optional<db::Row> found =
          context.sql.row("select id_moneda, cotizacion from cbtes where id_trans = ?", row.id_trans);
      known = vouchers
                  .emplace(row.id_trans, found ? std::pair{trim(found->at(0).text()), found->at(1).as<Decimal>()}
                                               : std::pair{std::string(), Decimal(0)})
                  .first;
    }
    const auto& [currency, rate] = known->second;
    const bool same = upper(currency) == upper(trim(std::string(target)));
    // National amounts are converted as what they are: national money, at 1.
    const auto convert = [&](const Decimal& amount) {
      const suite::Conversion done = same ? suite::importe_convertir(context, currency, rate, row.fecha, target, amount)
                                          : suite::importe_convertir(context, national, 1, row.fecha, target, amount);
      applied = done.applied_rate;
      return done.amount;
    };
    row.debe = convert(same ? row.debe.value() : row.debe_mc.value());
    row.haber = convert(same ? row.haber.value() : row.haber_mc.value());
    if (running == Running::by_balance) {
      row.saldo = convert(same ? row.saldo.value() : row.saldo_mc.value());
      balance += row.saldo;
      row.acumulado = balance;
    } else {
      balance += row.debe - row.haber;
      row.saldo = balance;
    }
    row.observacion = concat(trim(row.observacion), " Cotiz. ", target, ": ", trim(Picture("n-7.4").format(applied)));
  }
  return applied;
}

AccountRows interest_rows(suite::Context& context, const AccountRows& pending, Money& saldo) {
  const Decimal monthly = context.param("Tasa_Int_Ctacte").as<Decimal>();
  AccountRows added;
  if (monthly <= 0) return added;
  const Date hoy = today();
  for (const AccountRow& row : pending) {
    if (row.debe_mc.is_zero() || row.saldo_mc <= 0 || row.fecha_vence.empty() || !(row.fecha_vence < hoy)) continue;
    const int days = hoy - row.fecha_vence;
    const Money interest = row.saldo_mc.value() * monthly / 100 * days / 30;
    if (interest.is_zero()) continue;
    AccountRow charged = row;
    charged.fecha = charged.fecha_vence = hoy;
    charged.debe_mc = interest;
    charged.saldo_mc = interest;
    saldo = saldo + interest;
    charged.acumulado_mc = saldo;
    charged.descripcion = concat("Interes: ", trim(row.descripcion));
    added.push_back(std::move(charged));
  }
  return added;
}

}  // namespace zelvor::sales
