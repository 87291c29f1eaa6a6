#include "sales/receivables/account_lists.h"

#include <algorithm>
#include <map>
#include <set>

#include "db/statement_text.h"
#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/receivables/account_cards.h"
#include "suite/data/currencies.h"
#include "suite/data/customer_account.h"
#include "suite/sales_reports/customer_statement.h"
#include "tables/ctacte_sumas.h"
#include "tables/ctacte_sumas_aplica.h"

namespace zelvor::sales {
namespace {

// A stored rate of 0 counts as 1.
Decimal rate_of(const Decimal& rate) { return rate.is_zero() ? Decimal(1) : rate; }

bool is_foreign(const AccountScope& scope, std::string_view currency) {
  const std::string id = trim(std::string(currency));
  return !id.empty() && id != scope.national;
}

std::string joined(std::string_view first, std::string_view second) {
  return concat(trim(std::string(first)), " ", trim(std::string(second)));
}

std::string in_list(std::size_t count) { return concat("(", db::placeholders(count), ")"); }

// What the lists take of an account row, its voucher, type and currency.
struct Instalment {
  int id_trans = 0;
  int nro_cuota = 0;
  int id_cliente = 0;
  Date fecha_vence;
  Date fecha_cuota;
  Decimal importe;
  Decimal saldo;
  int id_estado = 0;
  int id_trans_o = 0;
  int nro_cuota_o = 0;
  std::string descripcion;
  std::string observacion;
  std::string id_moneda;
  // Of the voucher.
  Date fecha;
  Decimal cotizacion;
  std::string cbt_observacion;
  std::string destinatario;
  std::string signo;
  int compromete_factura = 0;
  int compromete_recibos = 0;

  // Nothing is applied to a credit.
  bool takes_applications() const { return compromete_factura != -1 && compromete_recibos != 1; }
  // Applied to an instalment, it charges the customer again: a debit note, or an exchange difference in the customer's
  // debit.
  bool charges() const { return compromete_factura == 1 || compromete_recibos == -1; }
};

// The types whose vouchers the lists show (alias `type`), as instalments and as what settles them: invoices, debit and
// credit notes, receipts, and the exchange differences of a collection at another rate, of either sign.
std::string on_the_account(std::string_view type) {
  return concat("(", type, ".compromete_factura in (1, -1) or ", type, ".compromete_recibos in (1, -1))");
}

// The columns of an applying instalment row, with its voucher, type and currency, in the order of Instalment.
const std::string instalment_columns =
    "a.id_trans, a.nro_cuota, a.id_cliente, a.fecha_vence, a.fecha, a.importe, a.saldo, a.id_estado_cbte,"
    " a.id_trans_o, a.nro_cuota_o, a.descripcion, a.observacion, a.id_moneda, c.fecha, c.cotizacion, c.observacion,"
    " c.destinatario, m.signo, t.compromete_factura, t.compromete_recibos";

Instalment instalment_of(const db::Row& r, std::size_t first) {
  const auto at = [&](std::size_t i) -> const Value& { return r[first + i]; };
  return {.id_trans = at(0).integer(),
          .nro_cuota = at(1).integer(),
          .id_cliente = at(2).integer(),
          .fecha_vence = at(3).as<Date>(),
          .fecha_cuota = at(4).as<Date>(),
          .importe = at(5).as<Decimal>(),
          .saldo = at(6).as<Decimal>(),
          .id_estado = at(7).integer(),
          .id_trans_o = at(8).integer(),
          .nro_cuota_o = at(9).integer(),
          .descripcion = at(10).text(),
          .observacion = at(11).text(),
          .id_moneda = at(12).text(),
          .fecha = at(13).as<Date>(),
          .cotizacion = at(14).as<Decimal>(),
          .cbt_observacion = at(15).text(),
          .destinatario = at(16).text(),
          .signo = at(17).text(),
          .compromete_factura = at(18).integer(),
          .compromete_recibos = at(19).integer()};
}

Instalment instalment_of(const ClientesCtacte& a, const Cbtes& c, const CbtesTipos& t, const ValoresMonedas& m) {
  return {.id_trans = a.id_trans,
          .nro_cuota = a.nro_cuota,
          .id_cliente = a.id_cliente,
          .fecha_vence = a.fecha_vence_d,
          .fecha_cuota = a.fecha_d,
          .importe = a.importe,
          .saldo = a.saldo,
          .id_estado = a.id_estado_cbte,
          .id_trans_o = a.id_trans_o,
          .nro_cuota_o = a.nro_cuota_o,
          .descripcion = a.descripcion.str(),
          .observacion = a.observacion.str(),
          .id_moneda = a.id_moneda.str(),
          .fecha = c.fecha_d,
          .cotizacion = c.cotizacion,
          .cbt_observacion = c.observacion.str(),
          .destinatario = c.destinatario.str(),
          .signo = m.signo.str(),
          .compromete_factura = t.compromete_factura,
          .compromete_recibos = t.compromete_recibos};
}

ListedRow base_row(const AccountScope& scope, const Instalment& v) {
  ListedRow row;
  row.signo = v.signo;
  row.fecha = v.fecha;
  row.id_trans = v.id_trans;
  row.nro_cuota = v.nro_cuota;
  row.id_cliente = v.id_cliente;
  row.fecha_vence = v.fecha_vence;
  row.importe = v.importe;
  row.id_estado = v.id_estado;
  row.id_trans_o = v.id_trans_o;
  row.nro_cuota_o = v.nro_cuota_o;
  row.descripcion = scope.grouped ? concat(trim(v.descripcion), " - ", trim(v.destinatario)) : trim(v.descripcion);
  return row;
}

// A link and the applying instalment with its voucher.
struct Applied {
  Decimal amount;
  Instalment applying;
};
using Applications = std::map<std::pair<int, int>, std::vector<Applied>>;

// The links from the instalments of those transactions (alias o) that `wanted` lets through, by instalment.
Applications applications_of(suite::Context& context, const std::set<int>& transactions, std::string_view wanted) {
  Applications found;
  if (transactions.empty()) return found;
  const db::Rows rows =
      context.sql
          .run(concat("select l.id_trans, l.item, l.importe, ", instalment_columns,
                      " from cbtes_aplica l join clientes_ctacte a on a.id_trans = l.id_trans_d and a.nro_cuota = "
                      "l.item_d join cbtes c on c.id_trans = a.id_trans join cbtes_tipos t on t.id_tipo_cbte = "
                      "c.id_tipo_cbte left join valores_monedas m on m.id_moneda = a.id_moneda"
                      " where l.id_trans in ",
                      in_list(transactions.size()), " and c.id_estado_cbte <> 3 and t.letra <> 'L' and ", wanted,
                      " order by l.id_trans, l.item, l.id_trans_d, l.item_d"),
               Values(transactions.begin(), transactions.end()))
          .rows;
  for (const db::Row& row : rows) {
    found[{row[0].integer(), row[1].integer()}].push_back({row[2].as<Decimal>(), instalment_of(row, 3)});
  }
  return found;
}

// The applying row of a link, signed by what the applying voucher is.
ListedRow applying_row(const AccountScope& scope, const Applied& applied) {
  const Instalment& v = applied.applying;
  ListedRow row = base_row(scope, v);
  row.importe = v.charges() ? applied.amount : -applied.amount;
  row.foreign = is_foreign(scope, v.id_moneda);
  if (row.foreign) (row.importe > 0 ? row.debe : row.haber) = row.importe.abs();
  const Decimal rate = rate_of(v.cotizacion);
  row.cotizacion = rate;
  (row.importe > 0 ? row.debe_mc : row.haber_mc) = row.importe.abs() * rate;
  return row;
}

// SQL for the rate of the voucher of that alias.
std::string rate_sql(std::string_view voucher) {
  return concat("(case when ", voucher, ".cotizacion = 0 then 1 else ", voucher, ".cotizacion end)");
}
// Whether the currency of the account row of that alias is foreign. It is compared as stored first, where trailing
// blanks do not count, and trimmed only when it is not the national one: trimming every row costs more than the rest
// of a sum.
db::Condition foreign_sql(std::string_view row, const std::string& national) {
  return {concat("not (", row, ".id_moneda is null or ", row, ".id_moneda = '' or ", row, ".id_moneda = ? or trim(",
                 row, ".id_moneda) in ('', ?))"),
          {national, national}};
}
// The amount when the test holds, else 0.
db::Condition when(const db::Condition& test, std::string_view amount) {
  return {concat("case when ", test.sql, " then ", amount, " else 0 end"), test.values};
}
std::string rounded(std::string_view amount) { return concat("cast(", amount, " as numeric(18, 2))"); }

// The signed amount of a link, by what its applying voucher is (alias dt).
const std::string signed_link =
    "(case when dt.compromete_factura = 1 or dt.compromete_recibos = -1 then l.importe else -l.importe end)";

// What a link adds to the debit and to the credit, in national currency.
const std::string link_debit =
    concat("case when ", signed_link, " > 0 then ", rounded(signed_link + " * " + rate_sql("dc")), " else 0 end");
const std::string link_credit =
    concat("case when ", signed_link, " > 0 then 0 else ", rounded("-" + signed_link + " * " + rate_sql("dc")), " end");

db::Condition expression(std::string sql, Values values = {}) { return {std::move(sql), std::move(values)}; }

// The links from an account row to the applying rows, their vouchers and types.
const std::string links_joined =
    " join cbtes_aplica l on l.id_trans = clientes_ctacte.id_trans and l.item = clientes_ctacte.nro_cuota"
    " join clientes_ctacte d on d.id_trans = l.id_trans_d and d.nro_cuota = l.item_d"
    " join cbtes dc on dc.id_trans = d.id_trans join cbtes_tipos dt on dt.id_tipo_cbte = dc.id_tipo_cbte";
// The same, reaching the account row's own voucher only through a link: where few rows have links, the database then
// reads the vouchers of those alone.
const std::string links_first =
    concat("clientes_ctacte", links_joined, " join cbtes on cbtes.id_trans = l.id_trans + 0");
// What the applying voucher (aliases dc and dt) must be for its link to count.
const std::string counted_link = concat("dc.id_estado_cbte <> 3 and dt.letra <> 'L' and ", on_the_account("dt"));

// The kept sums of the links, with the type of the applying voucher (alias dt).
const std::string kept_links =
    "ctacte_sumas_aplica join cbtes_tipos dt on dt.id_tipo_cbte = ctacte_sumas_aplica.id_tipo_cbte_d";
// What the applying type must be for the kept links to count; the kept sums hold no voided voucher.
const db::Condition counted_kept_link{concat("dt.letra <> 'L' and ", on_the_account("dt")), {}};
// What the kept links add to the debit and to the credit, in national currency, and in their own currency, signed by
// what the applying voucher is, as signed_link signs a link.
const std::string kept_charges = "(dt.compromete_factura = 1 or dt.compromete_recibos = -1)";
const std::string kept_link_debit = concat("case when ", kept_charges,
                                           " then ctacte_sumas_aplica.nacional_debe else "
                                           "ctacte_sumas_aplica.nacional_haber end");
const std::string kept_link_credit = concat("case when ", kept_charges,
                                            " then ctacte_sumas_aplica.nacional_haber else "
                                            "ctacte_sumas_aplica.nacional_debe end");
const std::string kept_link_amount =
    concat("case when ", kept_charges, " then ctacte_sumas_aplica.importe else -ctacte_sumas_aplica.importe end");
// Whether a currency as the kept sums store it, trimmed, is foreign.
db::Condition kept_foreign(std::string_view column, const std::string& national) {
  return {concat("not (", column, " = '' or ", column, " = ?)"), {national}};
}

}  // namespace

// The walk along the index

AccountPages::AccountPages(suite::Context& context, const AccountScope& scope)
    : context_(context), scope_(scope), view_(a_) {
  view_.join(c_, a_.id_trans).join(t_, c_.id_tipo_cbte).join(m_, a_.id_moneda);
}

db::Condition AccountPages::customers(std::string_view column) const {
  if (!scope_.grouped) return {concat(column, " = ?"), {scope_.id_cliente}};
  return {concat(column, " in (select id_cliente from clientes where id_cliente = ? or id_cliente_ref = ?)"),
          {scope_.id_cliente, scope_.id_cliente}};
}

void AccountPages::fold_kept_sums() const {
  // Below this many deltas a customer's sums read quickly enough as they are.
  constexpr int many = 64;
  if (context_.sql.in_transaction()) return;
  const db::Condition whose = customers("ctacte_sumas.id_cliente");
  Values values = whose.values;
  values.push_back(many);
  const db::Rows gathered =
      context_.sql
          .run(concat("select ctacte_sumas.id_cliente from ctacte_sumas where ", whose.sql,
                      " and ctacte_sumas.plegado is null group by ctacte_sumas.id_cliente having count(*) >= ?"),
               values)
          .rows;
  for (const db::Row& row : gathered) {
    try {
      context_.sql.execute("execute procedure ctacte_sumas_plegar(?)", row[0].integer());
    } catch (const db::DatabaseError& error) {
      // Another workstation folded them first: what either leaves adds up the same.
      if (error.kind() == db::DatabaseError::Kind::connection_lost) throw;
    }
  }
}

void AccountPages::select(const db::Key<ClientesCtacte>& key, db::Condition filter,
                          std::optional<db::Field> sorted_by) {
  const db::Condition units = suite::unit_filter("cbtes_tipos.id_unid_negocio", scope_.units);
  const db::Condition common{
      "cbtes.id_estado_cbte <> 3 and cbtes_tipos.letra <> 'L' and " + on_the_account("cbtes_tipos"), {}};
  // The sums leave the types out of the join: the listed ones are few, and known beforehand.
  if (counted_.empty()) {
    listed_ids_ = type_ids(units, {});
    listed_types_ = col(&Cbtes::id_tipo_cbte).in(listed_ids_);
    voucher_ = db::Condition{"cbtes.id_estado_cbte <> 3", {}} && listed_types_;
    counted_ = customers() && voucher_;
  }
  listed_ = counted_ && filter;
  if (scope_.grouped) {
    // The group's rows lie apart in every index; the database sorts them.
    selection_ = {.filter = customers() && common && units && filter,
                  .sorted_by = sorted_by.value_or(db::Field(key_field(key)))};
  } else {
    selection_ = {
        .key = &key, .range = {scope_.id_cliente}, .filter = common && units && filter, .sorted_by = sorted_by};
  }
}

Values AccountPages::type_ids(const db::Condition& units, const db::Condition& also) const {
  const db::Condition wanted =
      db::Condition{"cbtes_tipos.letra <> 'L' and " + on_the_account("cbtes_tipos"), {}} && units && also;
  Values ids;
  for (const db::Row& row :
       context_.sql.run("select id_tipo_cbte from cbtes_tipos where " + wanted.sql, wanted.values).rows) {
    ids.push_back(row[0]);
  }
  return ids;
}

db::Field AccountPages::key_field(const db::Key<ClientesCtacte>& key) {
  return {ClientesCtacte::table, ClientesCtacte::table.columns[key.columns[1]]};
}

const std::string AccountPages::with_vouchers =
    "clientes_ctacte join cbtes on cbtes.id_trans = clientes_ctacte.id_trans";

db::Row AccountPages::sums(const std::vector<Aggregate>& columns, const db::Condition& where, std::string_view joins,
                           const std::vector<db::Condition>& branches, std::string_view from) const {
  std::vector<std::string> functions;
  std::vector<db::Condition> expressions;
  for (const Aggregate& column : columns) {
    functions.push_back(column.function);
    expressions.push_back(column.of);
  }
  std::vector<Part> parts;
  for (const db::Condition& branch : branches.empty() ? std::vector<db::Condition>{{}} : branches) {
    parts.push_back({expressions, concat(from, joins), where && branch});
  }
  return sums(functions, parts);
}

db::Row AccountPages::sums(const std::vector<std::string>& functions, const std::vector<Part>& parts) const {
  std::string outer;
  for (std::size_t i = 0; i < functions.size(); ++i) outer += concat(i == 0 ? "" : ", ", functions[i], "(c", i, ")");
  std::string selects;
  Values values;
  for (const Part& part : parts) {
    std::string inner;
    for (std::size_t i = 0; i < part.columns.size(); ++i) {
      inner += concat(i == 0 ? "" : ", ", part.columns[i].sql, " as c", i);
      values.insert(values.end(), part.columns[i].values.begin(), part.columns[i].values.end());
    }
    selects +=
        concat(selects.empty() ? "" : " union all ", "select ", inner, " from ", part.from, " where ", part.where.sql);
    values.insert(values.end(), part.where.values.begin(), part.where.values.end());
  }
  return context_.sql.run(concat("select ", outer, " from (", selects, ") rows_of_list"), values).rows.at(0);
}

ui::PageSource<ListedRow> AccountPages::source() {
  return {[this](bool forward, int limit) { return from_end(forward, limit); },
          [this](const ListedRow& from, bool forward, int limit) { return beyond(from, forward, limit); }};
}

ListedRows AccountPages::all() {
  constexpr int reading = 200;
  ListedRows rows = from_end(true, reading);
  for (ListedRows more = rows; !more.empty();) {
    more = beyond(more.back(), true, reading);
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

std::vector<ListedRows> AccountPages::read_groups(const std::vector<db::ViewRow>& instalments) {
  std::vector<ListedRows> groups = expand(instalments);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    for (std::size_t part = 0; part < groups[i].size(); ++part) {
      groups[i][part].instalment = instalments[i];
      groups[i][part].part = static_cast<int>(part);
    }
  }
  return groups;
}

ListedRows AccountPages::from_end(bool forward, int limit) {
  ListedRows rows;
  if (scope_.id_cliente == 0) return rows;
  const std::vector<db::ViewRow> instalments =
      view_.read(context_.sql, selection_, forward ? db::Direction::forward : db::Direction::backward, limit);
  add(read_groups(instalments), forward, forward ? at_start() : at_end(), limit, rows);
  return rows;
}

ListedRows AccountPages::beyond(const ListedRow& from, bool forward, int limit) {
  ListedRows rows;
  // The rest of the group of `from`, read again.
  ListedRows group = read_groups({from.instalment}).front();
  if (forward) {
    group.erase(group.begin(), group.begin() + std::min<std::size_t>(group.size(), from.part + 1));
  } else {
    group.resize(std::min<std::size_t>(group.size(), from.part));
  }
  const Balances added = added_by(from);
  const Balances running = forward ? Balances{from.own_after, from.national_after}
                                   : Balances{from.own_after - added.own, from.national_after - added.national};
  std::vector<ListedRows> groups{std::move(group)};
  if (std::ssize(groups.front()) < limit) {
    const std::vector<db::ViewRow> instalments = view_.read_beyond(
        context_.sql, selection_, from.instalment, forward ? db::Direction::forward : db::Direction::backward, limit);
    std::ranges::move(read_groups(instalments), std::back_inserter(groups));
  }
  add(std::move(groups), forward, running, limit, rows);
  return rows;
}

void AccountPages::add(std::vector<ListedRows> groups, bool forward, Balances running, int limit,
                       ListedRows& rows) const {
  for (ListedRows& group : groups) {
    if (!forward) std::ranges::reverse(group);
    for (ListedRow& row : group) {
      if (std::ssize(rows) >= limit) return;
      const Balances added = added_by(row);
      if (forward) running = {running.own + added.own, running.national + added.national};
      row.own_after = running.own;
      row.national_after = running.national;
      show_running(row);
      if (!forward) running = {running.own - added.own, running.national - added.national};
      rows.push_back(std::move(row));
    }
  }
}

namespace {

class PendingPages : public AccountPages {
 public:
  PendingPages(suite::Context& context, const AccountScope& scope)
      : AccountPages(context, scope),
        key_(scope.orden == 'C' ? ClientesCtacte::por_clifec : ClientesCtacte::por_clivence),
        ordered_(scope.orden == 'C' ? col(&ClientesCtacte::fecha_d) : col(&ClientesCtacte::fecha_vence_d)) {
    if (scope.orden == 'D') sorted_by_ = col(&ClientesCtacte::descripcion);
    if (scope.orden == 'T') sorted_by_ = col(&ClientesCtacte::id_trans);
    select(key_, open_, sorted_by_);
  }

  ListTotals totals() override {
    ListTotals totals;
    if (scope_.id_cliente == 0) return totals;
    const db::Row found = scope_.recounted ? recounted_sums() : kept_sums();
    totals.debe = found[0].as<Decimal>() + found[4].as<Decimal>();
    totals.haber = found[1].as<Decimal>() + found[5].as<Decimal>();
    totals.saldo = totals.debe - totals.haber;
    end_ = {found[2].as<Decimal>(), found[3].as<Decimal>()};
    // Bounds on the ordered date keep the walk among the listed rows: the receipts' rows, which have no due date and
    // come first, would be read past before the first page.
    if (found[7].is_null()) return totals;
    db::Condition bounds = ordered_ <= found[7].as<Date>();
    if (found[8].integer() == 0) bounds = ordered_ >= found[6].as<Date>() && bounds;
    select(key_, open_ && bounds, sorted_by_);
    return totals;
  }

 private:
  // The debit and credit of the open instalments and of what was applied to them, in national currency, what is open
  // in foreign currency and in national, and the first and last ordered dates with the count of instalments without
  // one.
  db::Row recounted_sums() {
    const std::string rate = rate_sql("cbtes");
    const db::Condition none = expression("0");
    // One state at a time, each a range of the index by customer and state.
    const std::vector<db::Condition> states{col(&ClientesCtacte::id_estado_cbte) == suite::Est_Cbte_Pendiente,
                                            col(&ClientesCtacte::id_estado_cbte) == suite::Est_Cbte_Parcial};
    const std::string ordered = ordered_.sql();
    const db::Condition no_date = expression("cast(null as timestamp)");
    std::vector<Part> parts;
    for (const db::Condition& state : states) {
      parts.push_back(
          {{expression(concat("case when clientes_ctacte.importe > 0 then ",
                              rounded("clientes_ctacte.importe * " + rate), " else 0 end")),
            expression(concat("case when clientes_ctacte.importe > 0 then 0 else ",
                              rounded("-(case when clientes_ctacte.saldo = 0 then clientes_ctacte.importe else "
                                      "clientes_ctacte.saldo end) * " +
                                      rate),
                              " end")),
            when(foreign_sql("clientes_ctacte", scope_.national), "clientes_ctacte.saldo"),
            expression(rounded("clientes_ctacte.saldo * " + rate)), none, none, expression(ordered),
            expression(ordered), expression(concat("case when ", ordered, " is null then 1 else 0 end"))},
           with_vouchers,
           counted_ && state});
    }
    // What is applied to the instalments that take applications, read from the links, each instalment's voucher only
    // for those that have some. Its type is asked as a value rather than as a condition, which the database would
    // weigh for every instalment.
    const db::Condition takers =
        db::Condition{"cbtes.id_estado_cbte <> 3", {}} && col(&Cbtes::id_tipo_cbte).in(taker_ids());
    for (const db::Condition& state : states) {
      parts.push_back(
          {{none, none, none, none, when(takers, link_debit), when(takers, link_credit), no_date, no_date, none},
           links_first,
           customers() && state && db::Condition{counted_link, {}}});
    }
    return sums({"sum", "sum", "sum", "sum", "sum", "sum", "min", "max", "sum"}, parts);
  }

  // The same, from the sums that the database keeps.
  db::Row kept_sums() {
    fold_kept_sums();
    const db::Condition open =
        col(&CtacteSumas::id_estado_cbte).in({suite::Est_Cbte_Pendiente, suite::Est_Cbte_Parcial});
    const db::Condition rows =
        customers("ctacte_sumas.id_cliente") && open && col(&CtacteSumas::id_tipo_cbte).in(listed_ids_);
    const db::Row found =
        sums({{"sum", expression("case when ctacte_sumas.debito = 1 then ctacte_sumas.nacional else 0 end")},
              {"sum", expression("case when ctacte_sumas.debito = 1 then 0 else ctacte_sumas.credito_abierto end")},
              {"sum", when(kept_foreign("ctacte_sumas.id_moneda", scope_.national), "ctacte_sumas.saldo")},
              {"sum", expression("ctacte_sumas.saldo_nacional")}},
             rows, {}, {}, "ctacte_sumas");
    const db::Condition links =
        customers("ctacte_sumas_aplica.id_cliente") &&
        col(&CtacteSumasAplica::id_estado_cbte).in({suite::Est_Cbte_Pendiente, suite::Est_Cbte_Parcial}) &&
        col(&CtacteSumasAplica::id_tipo_cbte).in(taker_ids()) && counted_kept_link;
    const db::Row applied =
        sums({{"sum", expression(kept_link_debit)}, {"sum", expression(kept_link_credit)}}, links, {}, {}, kept_links);
    // The bounds, of the keys that some row still brings.
    const std::string ordered = scope_.orden == 'C' ? "ctacte_sumas.fecha" : "ctacte_sumas.fecha_vence";
    const db::Row bounds =
        context_.sql
            .run(concat("select min(d), max(d), sum(case when d is null then f else 0 end) from (select ", ordered,
                        " d, sum(ctacte_sumas.filas) f from ctacte_sumas where ", rows.sql, " group by ", ordered,
                        " having sum(ctacte_sumas.filas) <> 0) kept"),
                 rows.values)
            .rows.at(0);
    return {found[0], found[1], found[2], found[3], applied[0], applied[1], bounds[0], bounds[1], bounds[2]};
  }

  // The types of the instalments that take applications.
  Values taker_ids() const {
    return type_ids(suite::unit_filter("cbtes_tipos.id_unid_negocio", scope_.units),
                    {"cbtes_tipos.compromete_factura <> -1 and cbtes_tipos.compromete_recibos <> 1", {}});
  }

 protected:
  std::vector<ListedRows> expand(const std::vector<db::ViewRow>& instalments) override {
    std::vector<Instalment> read;
    std::set<int> expanded;
    std::set<int> transactions;
    for (const db::ViewRow& row : instalments) {
      view_.load(row);
      read.push_back(instalment_of(a_, c_, t_, m_));
      transactions.insert(a_.id_trans);
      if (read.back().takes_applications()) expanded.insert(a_.id_trans);
    }
    const Applications applications = applications_of(context_, expanded, on_the_account("t"));
    const std::map<int, Date> contacts = last_contacts(transactions);
    const std::map<int, VoucherCard> cards = cards_of(context_, transactions);
    const std::map<int, Date> batches = last_batches(context_, transactions);

    std::vector<ListedRows> groups;
    for (const Instalment& v : read) {
      ListedRows& group = groups.emplace_back();
      ListedRow row = base_row(scope_, v);
      row.observacion = joined(v.cbt_observacion, v.observacion);
      const Decimal rate = rate_of(v.cotizacion);
      const Decimal credit = v.saldo.is_zero() ? -v.importe : -v.saldo;
      row.foreign = is_foreign(scope_, v.id_moneda);
      if (row.foreign) {
        (v.importe > 0 ? row.debe : row.haber) = v.importe > 0 ? v.importe : credit;
        row.saldo = v.saldo;
      }
      (v.importe > 0 ? row.debe_mc : row.haber_mc) = (v.importe > 0 ? v.importe : credit) * rate;
      row.saldo_mc = v.saldo * rate;
      row.cotizacion = rate;
      if (const auto contact = contacts.find(v.id_trans); contact != contacts.end()) {
        row.fecha_contacto = contact->second;
      }
      if (const auto card = cards.find(v.id_trans); card != cards.end()) {
        row.id_tarjeta = card->second.id;
        row.descriptarjeta = card->second.description;
      }
      if (const auto batch = batches.find(v.id_trans); batch != batches.end()) row.fechapresentarj = batch->second;
      group.push_back(std::move(row));
      if (!v.takes_applications()) continue;
      const auto links = applications.find({v.id_trans, v.nro_cuota});
      if (links == applications.end()) continue;
      for (const Applied& applied : links->second) {
        ListedRow application = applying_row(scope_, applied);
        application.observacion = joined(applied.applying.cbt_observacion, applied.applying.observacion);
        group.push_back(std::move(application));
      }
    }
    return groups;
  }

  // Only the instalment's own row runs, on what is open of it.
  Balances added_by(const ListedRow& row) const override {
    if (row.part != 0) return {};
    return {row.saldo.value(), row.saldo_mc.value()};
  }
  void show_running(ListedRow& row) const override {
    if (row.part != 0) return;
    row.acumulado = row.own_after;
    row.acumulado_mc = row.national_after;
  }
  Balances at_end() override {
    if (!end_) totals();
    return *end_;
  }

 private:
  // The date of the last contact about each voucher.
  std::map<int, Date> last_contacts(const std::set<int>& transactions) {
    std::map<int, Date> last;
    if (transactions.empty()) return last;
    const db::Rows rows = context_.sql
                              .run(concat("select l.id_trans, k.fecha from crm_contactos_cbtes l join crm_contactos k"
                                          " on k.id_contacto = l.id_contacto where l.id_trans in ",
                                          in_list(transactions.size()), " order by l.id_contacto"),
                                   Values(transactions.begin(), transactions.end()))
                              .rows;
    for (const db::Row& row : rows) last[row[0].integer()] = row[1].as<Date>();
    return last;
  }

  const db::Condition open_ =
      col(&ClientesCtacte::id_estado_cbte).in({suite::Est_Cbte_Pendiente, suite::Est_Cbte_Parcial});
  const db::Key<ClientesCtacte>& key_;
  db::Field ordered_;
  std::optional<db::Field> sorted_by_;
  std::optional<Balances> end_;
};

class CancelledPages : public AccountPages {
 public:
  CancelledPages(suite::Context& context, const AccountScope& scope) : AccountPages(context, scope) {
    const db::Condition in_range = col(&ClientesCtacte::id_estado_cbte) == suite::Est_Cbte_Cumplido &&
                                   col(&ClientesCtacte::importe) > 0 && col(&ClientesCtacte::fecha_d) >= scope.desde &&
                                   col(&ClientesCtacte::fecha_d) <= scope.hasta;
    const db::Condition settled = in_range && db::Condition{
                                                  "exists (select 1 from cbtes_aplica l where l.id_trans ="
                                                  " clientes_ctacte.id_trans and l.item ="
                                                  " clientes_ctacte.nro_cuota and l.importe <> 0)",
                                                  {}};
    select(ClientesCtacte::por_clivence, settled);
    if (scope.id_cliente == 0) return;
    const auto [found, settling] = scope.recounted ? recounted_sums(in_range) : kept_sums();
    const Decimal debe = found[3].as<Decimal>() + settling[0].as<Decimal>();
    const Decimal haber = settling[1].as<Decimal>();
    totals_ = {debe.abs(), haber.abs(), debe - haber};
    end_ = {found[4].as<Decimal>() + settling[2].as<Decimal>(), debe - haber};
    // The list goes by due date and the range by date: bounds on the due date keep the walk among the listed rows.
    if (found[1].is_null()) return;
    db::Condition bounds = col(&ClientesCtacte::fecha_vence_d) <= found[1].as<Date>();
    if (found[2].integer() == 0) bounds = col(&ClientesCtacte::fecha_vence_d) >= found[0].as<Date>() && bounds;
    select(ClientesCtacte::por_clivence, settled && bounds);
  }

  ListTotals totals() override { return totals_; }

 private:
  // Of the settled instalments of the range: the first and last due dates, the count of those without one, their
  // national amount and their foreign one. Of what settled them: the debit, the credit and the foreign amount.
  std::pair<db::Row, db::Row> recounted_sums(const db::Condition& in_range) const {
    db::Row found = sums({{"min", expression("clientes_ctacte.fecha_vence")},
                          {"max", expression("clientes_ctacte.fecha_vence")},
                          {"sum", expression("case when clientes_ctacte.fecha_vence is null then 1 else 0 end")},
                          {"sum", expression(rounded("clientes_ctacte.importe * " + rate_sql("cbtes")))},
                          {"sum", when(foreign_sql("clientes_ctacte", scope_.national), "clientes_ctacte.importe")}},
                         listed_);
    // What settled them, joined rather than asked row by row: a link of an amount makes the instalment listed. The
    // instalment's type is asked as a value, which the database weighs only for the rows it reaches, rather than as a
    // condition, which it would weigh at every step of the join.
    const db::Condition foreign_settling = foreign_sql("d", scope_.national);
    db::Row settling = sums({{"sum", when(listed_types_, link_debit)},
                             {"sum", when(listed_types_, link_credit)},
                             {"sum", when(listed_types_ && foreign_settling, signed_link)}},
                            customers() && db::Condition{"cbtes.id_estado_cbte <> 3", {}} && in_range &&
                                db::Condition{concat("l.importe <> 0 and ", counted_link), {}},
                            links_joined);
    return {std::move(found), std::move(settling)};
  }

  // The same, from the sums that the database keeps.
  std::pair<db::Row, db::Row> kept_sums() const {
    fold_kept_sums();
    const db::Condition rows = customers("ctacte_sumas.id_cliente") &&
                               col(&CtacteSumas::id_estado_cbte) == suite::Est_Cbte_Cumplido &&
                               col(&CtacteSumas::debito) == 1 && col(&CtacteSumas::aplicada) == 1 &&
                               col(&CtacteSumas::fecha) >= scope_.desde && col(&CtacteSumas::fecha) <= scope_.hasta &&
                               col(&CtacteSumas::id_tipo_cbte).in(listed_ids_);
    const db::Row amounts =
        sums({{"sum", expression("ctacte_sumas.nacional")},
              {"sum", when(kept_foreign("ctacte_sumas.id_moneda", scope_.national), "ctacte_sumas.importe")}},
             rows, {}, {}, "ctacte_sumas");
    const db::Row bounds =
        context_.sql
            .run(concat("select min(d), max(d), sum(case when d is null then f else 0 end) from (select "
                        "ctacte_sumas.fecha_vence d, sum(ctacte_sumas.filas) f from ctacte_sumas where ",
                        rows.sql, " group by ctacte_sumas.fecha_vence having sum(ctacte_sumas.filas) <> 0) kept"),
                 rows.values)
            .rows.at(0);
    const db::Condition links =
        customers("ctacte_sumas_aplica.id_cliente") &&
        col(&CtacteSumasAplica::id_estado_cbte) == suite::Est_Cbte_Cumplido && col(&CtacteSumasAplica::debito) == 1 &&
        col(&CtacteSumasAplica::fecha) >= scope_.desde && col(&CtacteSumasAplica::fecha) <= scope_.hasta &&
        col(&CtacteSumasAplica::id_tipo_cbte).in(listed_ids_) && counted_kept_link;
    db::Row settling =
        sums({{"sum", expression(kept_link_debit)},
              {"sum", expression(kept_link_credit)},
              {"sum", when(kept_foreign("ctacte_sumas_aplica.id_moneda_d", scope_.national), kept_link_amount)}},
             links, {}, {}, kept_links);
    return {{bounds[0], bounds[1], bounds[2], amounts[0], amounts[1]}, std::move(settling)};
  }

 protected:
  std::vector<ListedRows> expand(const std::vector<db::ViewRow>& instalments) override {
    std::vector<Instalment> read;
    std::set<int> transactions;
    for (const db::ViewRow& row : instalments) {
      view_.load(row);
      read.push_back(instalment_of(a_, c_, t_, m_));
      transactions.insert(a_.id_trans);
    }
    const Applications applications =
        applications_of(context_, transactions, "l.importe <> 0 and " + on_the_account("t"));
    std::vector<ListedRows> groups;
    for (const Instalment& v : read) {
      ListedRows& group = groups.emplace_back();
      ListedRow row = base_row(scope_, v);
      row.id_cliente = scope_.id_cliente;
      row.observacion = joined(v.cbt_observacion, v.observacion);
      if (row.id_trans_o == 0) row.id_trans_o = row.id_trans;
      const Decimal rate = rate_of(v.cotizacion);
      row.foreign = is_foreign(scope_, v.id_moneda);
      if (row.foreign) (row.importe > 0 ? row.debe : row.haber) = row.importe.abs();
      (row.importe > 0 ? row.debe_mc : row.haber_mc) = row.importe.abs() * rate;
      row.cotizacion = rate;
      group.push_back(std::move(row));
      const auto links = applications.find({v.id_trans, v.nro_cuota});
      if (links == applications.end()) continue;
      for (const Applied& applied : links->second) {
        ListedRow settling = applying_row(scope_, applied);
        settling.observacion = trim(applied.applying.observacion);
        group.push_back(std::move(settling));
      }
    }
    return groups;
  }

  Balances added_by(const ListedRow& row) const override { return {row.debe - row.haber, row.debe_mc - row.haber_mc}; }
  void show_running(ListedRow& row) const override {
    row.saldo = row.foreign ? Money(row.own_after) : Money();
    row.saldo_mc = row.national_after;
  }
  Balances at_end() override { return end_; }

 private:
  ListTotals totals_;
  Balances end_;
};

// The statement of the range, as the sales reports print it when it has no cash sales.
class StatementList : public AccountPages {
 public:
  StatementList(suite::Context& context, const AccountScope& scope) : AccountPages(context, scope) {
    scope_.grouped = false;
    const db::Condition entries = col(&ClientesCtacte::id_estado_cbte) != suite::Est_Cbte_Anulado;
    select(ClientesCtacte::por_clifec,
           entries && col(&ClientesCtacte::fecha_d) >= scope.desde && col(&ClientesCtacte::fecha_d) <= scope.hasta);
    if (scope.id_cliente == 0) return;
    const db::Row found = scope.recounted ? recounted_sums(entries) : kept_sums();
    before_ = found[0].as<Decimal>();
    totals_.debe = found[1].as<Decimal>();
    totals_.haber = found[2].as<Decimal>();
    totals_.saldo = before_ + totals_.debe - totals_.haber;
    end_ = {found[3].as<Decimal>(), totals_.saldo.value()};
  }

  Money saldo_anterior() const { return before_; }

 private:
  // Before the range, in national currency; within it, the debit, the credit and the foreign balance.
  db::Row recounted_sums(const db::Condition& entries) const {
    // One pass over the entries up to the end of the range: those before it make the opening balance.
    const std::string amount = "clientes_ctacte.importe * " + rate_sql("cbtes");
    const std::string in_range = "clientes_ctacte.fecha >= ? and ";
    const Value desde(scope_.desde);
    return sums({{"sum", expression(concat("case when clientes_ctacte.fecha < ? then ", rounded(amount), " else 0 end"),
                                    {desde})},
                 {"sum", expression(concat("case when ", in_range, "clientes_ctacte.importe > 0 then ", rounded(amount),
                                           " else 0 end"),
                                    {desde})},
                 {"sum", expression(concat("case when ", in_range, "clientes_ctacte.importe <= 0 then ",
                                           rounded("-" + amount), " else 0 end"),
                                    {desde})},
                 {"sum", when(db::Condition{"clientes_ctacte.fecha >= ?", {desde}} &&
                                  foreign_sql("clientes_ctacte", scope_.national),
                              "clientes_ctacte.importe")}},
                counted_ && entries && col(&ClientesCtacte::fecha_d) <= scope_.hasta);
  }

  // The same, from the sums that the database keeps.
  db::Row kept_sums() const {
    fold_kept_sums();
    const Value desde(scope_.desde);
    const std::string in_range = "ctacte_sumas.fecha >= ? and ";
    return sums({{"sum", expression("case when ctacte_sumas.fecha < ? then ctacte_sumas.nacional else 0 end", {desde})},
                 {"sum", expression(concat("case when ", in_range,
                                           "ctacte_sumas.debito = 1 then ctacte_sumas.nacional else 0 end"),
                                    {desde})},
                 {"sum", expression(concat("case when ", in_range,
                                           "ctacte_sumas.debito = 0 then ctacte_sumas.nacional_contra else 0 end"),
                                    {desde})},
                 {"sum", when(db::Condition{"ctacte_sumas.fecha >= ?", {desde}} &&
                                  kept_foreign("ctacte_sumas.id_moneda", scope_.national),
                              "ctacte_sumas.importe")}},
                customers("ctacte_sumas.id_cliente") && col(&CtacteSumas::id_estado_cbte) != suite::Est_Cbte_Anulado &&
                    col(&CtacteSumas::fecha) <= scope_.hasta && col(&CtacteSumas::id_tipo_cbte).in(listed_ids_),
                {}, {}, "ctacte_sumas");
  }

 public:
  ListTotals totals() override { return totals_; }

 protected:
  std::vector<ListedRows> expand(const std::vector<db::ViewRow>& instalments) override {
    std::vector<ListedRows> groups;
    for (const db::ViewRow& found : instalments) {
      view_.load(found);
      const Instalment v = instalment_of(a_, c_, t_, m_);
      ListedRow row = base_row(scope_, v);
      row.fecha = v.fecha_cuota;
      row.id_cliente = scope_.id_cliente;
      row.observacion = trim(v.observacion);
      const Decimal rate = rate_of(v.cotizacion);
      row.cotizacion = rate;
      row.foreign = is_foreign(scope_, v.id_moneda);
      if (v.importe > 0) {
        if (row.foreign) row.debe = v.importe;
        row.debe_mc = v.importe * rate;
      } else {
        if (row.foreign) row.haber = -v.importe;
        row.haber_mc = -v.importe * rate;
      }
      groups.push_back({std::move(row)});
    }
    return groups;
  }

  Balances added_by(const ListedRow& row) const override { return {row.debe - row.haber, row.debe_mc - row.haber_mc}; }
  void show_running(ListedRow& row) const override {
    row.saldo_mc = row.acumulado_mc = row.national_after;
    row.saldo = row.own_after;
  }
  Balances at_start() override { return {0, before_.value()}; }
  Balances at_end() override { return end_; }

 private:
  Money before_;
  ListTotals totals_;
  Balances end_;
};

}  // namespace

std::unique_ptr<AccountPages> pending_pages(suite::Context& context, const AccountScope& scope) {
  return std::make_unique<PendingPages>(context, scope);
}

std::unique_ptr<AccountPages> cancelled_pages(suite::Context& context, const AccountScope& scope) {
  return std::make_unique<CancelledPages>(context, scope);
}

StatementPages statement_pages(suite::Context& context, const AccountScope& scope) {
  auto list = std::make_unique<StatementList>(context, scope);
  const Money before = list->saldo_anterior();
  return {std::move(list), before};
}

ui::PageSource<ListedRow> source_over(ListedRows rows) {
  auto all = std::make_shared<ListedRows>(std::move(rows));
  for (std::size_t i = 0; i < all->size(); ++i) (*all)[i].index = static_cast<std::ptrdiff_t>(i);
  const auto slice = [all](std::ptrdiff_t from, bool forward, int limit) {
    ListedRows found;
    for (std::ptrdiff_t i = from; i >= 0 && i < std::ssize(*all) && std::ssize(found) < limit; i += forward ? 1 : -1) {
      found.push_back((*all)[i]);
    }
    return found;
  };
  return {[all, slice](bool forward, int limit) { return slice(forward ? 0 : std::ssize(*all) - 1, forward, limit); },
          [slice](const ListedRow& from, bool forward, int limit) {
            return from.index < 0 ? ListedRows{} : slice(from.index + (forward ? 1 : -1), forward, limit);
          }};
}

PendingList load_pending(suite::Context& context, const AccountScope& scope) {
  const std::unique_ptr<AccountPages> pages = pending_pages(context, scope);
  return {pages->all(), pages->totals()};
}

CancelledList load_cancelled(suite::Context& context, const AccountScope& scope) {
  const std::unique_ptr<AccountPages> pages = cancelled_pages(context, scope);
  CancelledList list{pages->all(), pages->totals()};
  if (!scope.cash_sales || scope.id_cliente == 0) return list;
  Decimal own = list.rows.empty() ? Decimal(0) : list.rows.back().own_after;
  Decimal national = list.totals.saldo;
  const suite::StatementRequest cash{
      .id_cliente = scope.id_cliente, .desde = scope.desde, .hasta = scope.hasta, .units = scope.units};
  for (ListedRow& row : listed(suite::cash_sale_rows(context, cash))) {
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
  list.totals.saldo = national;
  return list;
}

ListedRows listed(const AccountRows& rows) {
  ListedRows made;
  made.reserve(rows.size());
  for (const AccountRow& row : rows) {
    ListedRow& listed_row = made.emplace_back();
    static_cast<AccountRow&>(listed_row) = row;
  }
  return made;
}

Fixed<9, 4> convert_rows(suite::Context& context, ListedRows& rows, std::string_view target, Running running,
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
  for (ListedRow& row : rows) {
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

}  // namespace zelvor::sales
