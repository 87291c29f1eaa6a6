#include "sales/receivables/account_list_pages.h"

#include <algorithm>
#include <map>

#include "db/statement_text.h"
#include "runtime/concat.h"
#include "suite/data/customer_account.h"
#include "suite/data/voucher_words.h"
#include "tables/ctacte_saldos.h"
#include "tables/ctacte_sumas.h"
#include "tables/ctacte_sumas_aplica.h"

namespace zelvor::sales {
namespace {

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
db::Condition when(const db::Condition& test, const db::Condition& amount) {
  Values values = test.values;
  values.insert(values.end(), amount.values.begin(), amount.values.end());
  return {concat("case when ", test.sql, " then ", amount.sql, " else 0 end"), std::move(values)};
}
std::string rounded(std::string_view amount) { return concat("cast(", amount, " as numeric(18, 2))"); }

db::Condition expression(std::string sql, Values values = {}) { return {std::move(sql), std::move(values)}; }

// Text and bound pieces of an expression, in their order.
db::Condition pieces(std::initializer_list<db::Condition> parts) {
  db::Condition joined;
  for (const db::Condition& part : parts) {
    joined.sql += part.sql;
    joined.values.insert(joined.values.end(), part.values.begin(), part.values.end());
  }
  return joined;
}

// The signed amount of a link, by what its applying voucher is (alias dt).
const db::Condition signed_link = pieces(
    {expression("(case when "), suite::takes_the_debit_side("dt"), expression(" then l.importe else -l.importe end)")});

// What a link adds to the debit and to the credit, in national currency.
const db::Condition link_debit =
    pieces({expression("case when "), signed_link, expression(" > 0 then cast("), signed_link,
            expression(concat(" * ", rate_sql("dc"), " as numeric(18, 2)) else 0 end"))});
const db::Condition link_credit =
    pieces({expression("case when "), signed_link, expression(" > 0 then 0 else cast(-"), signed_link,
            expression(concat(" * ", rate_sql("dc"), " as numeric(18, 2)) end"))});

// The links from an account row to the applying rows, their vouchers and types.
const std::string links_joined =
    " join cbtes_aplica l on l.id_trans = clientes_ctacte.id_trans and l.item = clientes_ctacte.nro_cuota"
    " join clientes_ctacte d on d.id_trans = l.id_trans_d and d.nro_cuota = l.item_d"
    " join cbtes dc on dc.id_trans = d.id_trans join cbtes_tipos dt on dt.id_tipo_cbte = dc.id_tipo_cbte";
// The same, reaching the account row's own voucher only through a link: where few rows have links, the database then
// reads the vouchers of those alone.
const std::string links_first =
    concat("clientes_ctacte", links_joined, " join cbtes on cbtes.id_trans = ", db::off_its_indexes("l.id_trans"));
// What the applying voucher (aliases dc and dt) must be for its link to count.
const db::Condition counted_link =
    suite::not_in_void_state("dc.id_estado_cbte") && suite::not_of_letter_l("dt") && suite::takes_the_account("dt");

// The kept sums of the links, with the type of the applying voucher (alias dt).
const std::string kept_links =
    "ctacte_sumas_aplica join cbtes_tipos dt on dt.id_tipo_cbte = ctacte_sumas_aplica.id_tipo_cbte_d";
// What the applying type must be for the kept links to count; the kept sums hold no voided voucher.
const db::Condition counted_kept_link = suite::not_of_letter_l("dt") && suite::takes_the_account("dt");
// What the kept links add to the debit and to the credit, in national currency, and in their own currency, signed by
// what the applying voucher is, as signed_link signs a link.
const db::Condition kept_charges = suite::takes_the_debit_side("dt");
const db::Condition kept_link_debit =
    pieces({expression("case when "), kept_charges,
            expression(" then ctacte_sumas_aplica.nacional_debe else ctacte_sumas_aplica.nacional_haber end")});
const db::Condition kept_link_credit =
    pieces({expression("case when "), kept_charges,
            expression(" then ctacte_sumas_aplica.nacional_haber else ctacte_sumas_aplica.nacional_debe end")});
const db::Condition kept_link_amount =
    pieces({expression("case when "), kept_charges,
            expression(" then ctacte_sumas_aplica.importe else -ctacte_sumas_aplica.importe end")});
// Whether a currency as the kept sums store it, trimmed, is foreign.
db::Condition kept_foreign(std::string_view column, const std::string& national) {
  return {concat("not (", column, " = '' or ", column, " = ?)"), {national}};
}

// A stretch of days that the kept sums read either by day or by month: the first and last day, or the first days of
// the first and last month; without a last, onwards.
struct Span {
  bool by_month;
  Date from;
  std::optional<Date> to;
};

// The days from `from` to `to` (onwards without it), as the kept sums read them: the whole months among them from the
// sums by month, and only the days of the months that the range cuts, at its ends, from those by day. So a range
// reads a row per key for each of its months and for each day of its first and last, whatever the account's history.
std::vector<Span> spans(Date from, std::optional<Date> to) {
  std::vector<Span> found;
  if (to && *to < from) return found;
  const Date first_whole = from.day() == 1 ? from : from.last_of_month() + 1;
  if (!to) {
    if (from < first_whole) found.push_back({false, from, first_whole - 1});
    found.push_back({true, first_whole, {}});
    return found;
  }
  // The first day after the last whole month.
  const Date after_whole = (*to + 1).first_of_month();
  if (!(first_whole < after_whole)) return {{false, from, to}};
  if (from < first_whole) found.push_back({false, from, first_whole - 1});
  found.push_back({true, first_whole, after_whole.plus_months(-1)});
  if (!(*to < after_whole)) found.push_back({false, after_whole, to});
  return found;
}

// The condition on the date of a span's kept rows, whose table has that alias.
db::Condition in_span(const Span& span, std::string_view table) {
  const std::string column = concat(table, span.by_month ? ".mes" : ".fecha");
  db::Condition found{concat(column, " >= ?"), {span.from}};
  if (span.to) found = found && db::Condition{concat(column, " <= ?"), {*span.to}};
  return found;
}

// The table of a span's kept sums of the account rows, or of their links, under the alias of those by day, which the
// expressions of the sums name: those by month have the columns that the ranges ask under the same names.
std::string kept_rows_of(const Span& span) { return span.by_month ? "ctacte_sumas_mes ctacte_sumas" : "ctacte_sumas"; }
std::string kept_links_of(const Span& span) {
  return concat(span.by_month ? "ctacte_sumas_aplica_mes ctacte_sumas_aplica" : "ctacte_sumas_aplica",
                " join cbtes_tipos dt on dt.id_tipo_cbte = ctacte_sumas_aplica.id_tipo_cbte_d");
}

}  // namespace

void AccountPages::fold_kept_sums() const {
  // Below this many deltas a customer's sums read quickly enough as they are.
  constexpr int many = 64;
  if (context_.sql.in_transaction()) return;
  // Counted where the sums without the day take one delta for each of the sums by day: among a few folded rows, not
  // among every day of the account.
  const db::Condition whose = customers("ctacte_saldos.id_cliente");
  Values values = whose.values;
  values.push_back(many);
  const db::Rows gathered =
      context_.sql
          .run(concat("select ctacte_saldos.id_cliente from ctacte_saldos where ", whose.sql,
                      " and ctacte_saldos.plegado is null group by ctacte_saldos.id_cliente having count(*) >= ?"),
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

db::Row PendingPages::recounted_sums() {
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
        {{expression(concat("case when clientes_ctacte.importe > 0 then ", rounded("clientes_ctacte.importe * " + rate),
                            " else 0 end")),
          expression(concat("case when clientes_ctacte.importe > 0 then 0 else ",
                            rounded("-(case when clientes_ctacte.saldo = 0 then clientes_ctacte.importe else "
                                    "clientes_ctacte.saldo end) * " +
                                    rate),
                            " end")),
          when(foreign_sql("clientes_ctacte", scope_.national), "clientes_ctacte.saldo"),
          expression(rounded("clientes_ctacte.saldo * " + rate)), none, none, expression(ordered), expression(ordered),
          expression(concat("case when ", ordered, " is null then 1 else 0 end"))},
         with_vouchers,
         counted_ && state});
  }
  // What is applied to the instalments that take applications, read from the links, each instalment's voucher only
  // for those that have some. Its type is asked as a value rather than as a condition, which the database would
  // weigh for every instalment.
  const db::Condition takers =
      suite::not_in_void_state("cbtes.id_estado_cbte") && col(&Cbtes::id_tipo_cbte).in(taker_ids());
  for (const db::Condition& state : states) {
    parts.push_back(
        {{none, none, none, none, when(takers, link_debit), when(takers, link_credit), no_date, no_date, none},
         links_first,
         customers() && state && counted_link});
  }
  return sums({"sum", "sum", "sum", "sum", "sum", "sum", "min", "max", "sum"}, parts);
}

db::Row PendingPages::kept_sums() {
  fold_kept_sums();
  // The open instalments, from the sums without the day.
  const db::Condition open = suite::in_open_state(col(&CtacteSaldos::id_estado_cbte));
  const db::Condition rows =
      customers("ctacte_saldos.id_cliente") && open && col(&CtacteSaldos::id_tipo_cbte).in(listed_ids_);
  const auto in_state = [](suite::VoucherState state) {
    return expression(concat("case when ctacte_saldos.id_estado_cbte = ", static_cast<int>(state),
                             " then ctacte_saldos.filas else 0 end"));
  };
  const db::Row found =
      sums({{"sum", expression("case when ctacte_saldos.debito = 1 then ctacte_saldos.nacional else 0 end")},
            {"sum", expression("case when ctacte_saldos.debito = 1 then 0 else ctacte_saldos.credito_abierto end")},
            {"sum", when(kept_foreign("ctacte_saldos.id_moneda", scope_.national), "ctacte_saldos.saldo")},
            {"sum", expression("ctacte_saldos.saldo_nacional")},
            {"sum", in_state(suite::Est_Cbte_Pendiente)},
            {"sum", in_state(suite::Est_Cbte_Parcial)}},
           rows, {}, {}, "ctacte_saldos");
  // One open state at a time, each a range of the index by customer and state.
  const db::Condition links = customers("ctacte_sumas_aplica.id_cliente") &&
                              col(&CtacteSumasAplica::id_tipo_cbte).in(taker_ids()) && counted_kept_link;
  const db::Row applied = sums({{"sum", kept_link_debit}, {"sum", kept_link_credit}}, links, {},
                               {col(&CtacteSumasAplica::id_estado_cbte) == suite::Est_Cbte_Pendiente,
                                col(&CtacteSumasAplica::id_estado_cbte) == suite::Est_Cbte_Parcial},
                               kept_links);
  const db::Row bounds = open_bounds();
  return {found[0],  found[1],  found[2],  found[3], applied[0], applied[1],
          bounds[0], bounds[1], bounds[2], found[4], found[5]};
}

db::Row PendingPages::open_bounds() const {
  const std::string ordered = scope_.orden == 'C' ? "fecha" : "fecha_vence";
  if (scope_.grouped) {
    // The group's rows lie apart in every index.
    const db::Condition rows = customers() && open_;
    return context_.sql
        .run(concat("select cast(min(clientes_ctacte.", ordered, ") as date), cast(max(clientes_ctacte.", ordered,
                    ") as date), sum(case when clientes_ctacte.", ordered,
                    " is null then 1 else 0 end) from clientes_ctacte where ", rows.sql),
             rows.values)
        .rows.at(0);
  }
  // The first and the last dated instalment of each open state along its index, and whether the first of all has no
  // date, as those without one come first: of every open instalment, which may be more than the list shows (those of
  // voided vouchers, of types it leaves out), so the bounds are never narrower than its rows. Each is a statement of
  // its own, with the state written in, which the database walks along the index for its first row.
  Value first;
  Value last;
  int undated = 0;
  for (const suite::VoucherState state : suite::open_states) {
    const std::string where = concat(" from clientes_ctacte where id_cliente = ", scope_.id_cliente,
                                     " and id_estado_cbte = ", static_cast<int>(state));
    const auto along = [&](std::string_view what, std::string_view also, std::string_view direction) {
      return context_.sql.row(concat("select first 1 ", what, where, also, " order by id_cliente ", direction,
                                     ", id_estado_cbte ", direction, ", ", ordered, " ", direction));
    };
    const std::string dated = concat(" and ", ordered, " is not null");
    const std::string day = concat("cast(", ordered, " as date)");
    if (const auto row = along(day, dated, "asc");
        row && (first.is_null() || row->at(0).as<Date>() < first.as<Date>())) {
      first = row->at(0);
    }
    if (const auto row = along(day, dated, "desc");
        row && (last.is_null() || last.as<Date>() < row->at(0).as<Date>())) {
      last = row->at(0);
    }
    if (const auto row = along(concat("iif(", ordered, " is null, 1, 0)"), "", "asc")) undated += row->at(0).integer();
  }
  return {first, last, Value(undated)};
}

Values PendingPages::taker_ids() const {
  return type_ids(suite::unit_filter("cbtes_tipos.id_unid_negocio", scope_.units),
                  !suite::takes_the_credit_side("cbtes_tipos"));
}

std::pair<db::Row, db::Row> CancelledPages::recounted_sums(const db::Condition& in_range) const {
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
                          customers() && suite::not_in_void_state("cbtes.id_estado_cbte") && in_range &&
                              expression("l.importe <> 0") && counted_link,
                          links_joined);
  return {std::move(found), std::move(settling)};
}

std::pair<db::Row, db::Row> CancelledPages::kept_sums() const {
  fold_kept_sums();
  // The rows of one state, sign and mark: each span reads along the index that starts with them
  // (ctsmes_porcliestmes, ctsum_porcliestfecha) those alone, not every key of its months and days.
  const db::Condition rows = customers("ctacte_sumas.id_cliente") &&
                             col(&CtacteSumas::id_estado_cbte) == suite::Est_Cbte_Cumplido &&
                             col(&CtacteSumas::debito) == 1 && col(&CtacteSumas::aplicada) == 1 &&
                             col(&CtacteSumas::id_tipo_cbte).in(listed_ids_);
  // By the index of the months or of the days: the state is asked of each row of the range, not as the range of
  // another index.
  const db::Condition links =
      customers("ctacte_sumas_aplica.id_cliente") &&
      db::Condition{db::off_its_indexes("ctacte_sumas_aplica.id_estado_cbte") + " = ?", {suite::Est_Cbte_Cumplido}} &&
      col(&CtacteSumasAplica::debito) == 1 && col(&CtacteSumasAplica::id_tipo_cbte).in(listed_ids_) &&
      counted_kept_link;
  std::vector<Part> settled_by;
  for (const Span& span : spans(scope_.desde, scope_.hasta)) {
    settled_by.push_back({{kept_link_debit, kept_link_credit,
                           when(kept_foreign("ctacte_sumas_aplica.id_moneda_d", scope_.national), kept_link_amount)},
                          kept_links_of(span),
                          links && in_span(span, "ctacte_sumas_aplica")});
  }
  // An empty range: no rows, as the sums of none are.
  if (settled_by.empty()) return {{Value(), Value(), Value(), Value(), Value()}, {Value(), Value(), Value()}};
  const RangeSums range = range_sums(rows);
  return {{range.first_due, range.last_due, Value(range.undated), Value(range.national), Value(range.foreign)},
          sums({"sum", "sum", "sum"}, settled_by)};
}

CancelledPages::RangeSums CancelledPages::range_sums(const db::Condition& rows) const {
  RangeSums found;
  // Each span's rows once, by the due date (by day) or its month, with what they bring: the amounts add up, and the
  // due dates and months of the rows that are there bound the first and last due dates.
  std::optional<Date> lowest;
  std::optional<Date> highest;
  const auto bound = [&](Date from, Date to) {
    if (!lowest || from < *lowest) lowest = from;
    if (!highest || *highest < to) highest = to;
  };
  const std::string foreign = when(kept_foreign("ctacte_sumas.id_moneda", scope_.national), "ctacte_sumas.importe").sql;
  for (const Span& span : spans(scope_.desde, scope_.hasta)) {
    const db::Condition in_rows = rows && in_span(span, "ctacte_sumas");
    const std::string due = span.by_month ? "ctacte_sumas.mes_vence" : "ctacte_sumas.fecha_vence";
    Values values{scope_.national};
    values.insert(values.end(), in_rows.values.begin(), in_rows.values.end());
    for (const db::Row& row :
         context_.sql
             .run(concat("select ", due, ", sum(ctacte_sumas.filas), sum(ctacte_sumas.nacional), sum(", foreign,
                         ") from ", kept_rows_of(span), " where ", in_rows.sql, " group by ", due),
                  values)
             .rows) {
      found.national += row[2].is_null() ? Decimal(0) : row[2].as<Decimal>();
      found.foreign += row[3].is_null() ? Decimal(0) : row[3].as<Decimal>();
      if (row[1].integer() == 0) continue;
      if (row[0].is_null()) {
        found.undated += row[1].integer();
      } else {
        const Date day = row[0].as<Date>();
        bound(day, span.by_month ? day.last_of_month() : day);
      }
    }
  }
  if (!lowest) return found;
  // The exact first and last due dates within those bounds, each the first group along the index by due date
  // (ctsum_porcliestvence, and its descending twin) whose rows are there: past no more than the rows that fall due
  // in the same month but lie outside the range.
  const db::Condition in_range =
      rows && db::Condition{"ctacte_sumas.fecha >= ? and ctacte_sumas.fecha <= ?", {scope_.desde, scope_.hasta}};
  // Along the index itself, whose columns the walk is ordered by, so that it stops at the first group; the group's
  // customers lie apart in it, and are sorted.
  const auto along = [&](std::string_view from, const Date& limit, bool descending) {
    const db::Condition walked = in_range && db::Condition{concat("ctacte_sumas.fecha_vence ", from, " ?"), {limit}};
    const std::string direction = descending ? " desc" : "";
    const std::string key =
        concat("ctacte_sumas.id_estado_cbte", direction, ", ctacte_sumas.debito", direction, ", ctacte_sumas.aplicada",
               direction, ", ctacte_sumas.id_cliente", direction, ", ctacte_sumas.fecha_vence", direction);
    const std::string plan =
        scope_.grouped ? "" : concat(" plan (ctacte_sumas order ctsum_porcliestvence", descending ? "_d" : "", ")");
    const db::Rows row =
        context_.sql
            .run(concat("select first 1 ctacte_sumas.fecha_vence from ctacte_sumas where ", walked.sql,
                        " group by ctacte_sumas.id_estado_cbte, ctacte_sumas.debito, ctacte_sumas.aplicada,"
                        " ctacte_sumas.id_cliente, ctacte_sumas.fecha_vence having sum(ctacte_sumas.filas) <> 0",
                        plan, " order by ", key),
                 walked.values)
            .rows;
    return row.empty() ? Value() : row.front().at(0);
  };
  found.first_due = along(">=", *lowest, false);
  found.last_due = along("<=", *highest, true);
  return found;
}

namespace {

// A span of the statement's kept sums, as a table under the alias of those by day, which its expressions name, and
// the condition on its rows: its whole months from the statement's own sums by month, which hold no voided row and
// none of the keys that it does not ask (due month, state, mark of being applied), and the days of the months that it
// cuts from the sums by day, not those in the voided state.
struct StatementSpan {
  std::string table;
  db::Condition rows;
};
StatementSpan statement_span(const Span& span, const db::Condition& whose) {
  if (span.by_month) return {"ctacte_resumen_mes ctacte_sumas", whose && in_span(span, "ctacte_sumas")};
  return {"ctacte_sumas",
          whose && suite::not_in_void_state(col(&CtacteSumas::id_estado_cbte)) && in_span(span, "ctacte_sumas")};
}

}  // namespace

db::Row StatementList::recounted_sums(const db::Condition& entries) const {
  // One pass over the entries up to the end of the range: those before it make the opening balance.
  const std::string amount = "clientes_ctacte.importe * " + rate_sql("cbtes");
  const std::string in_range = "clientes_ctacte.fecha >= ? and ";
  const Value desde(scope_.desde);
  return sums(
      {{"sum",
        expression(concat("case when clientes_ctacte.fecha < ? then ", rounded(amount), " else 0 end"), {desde})},
       {"sum",
        expression(concat("case when ", in_range, "clientes_ctacte.importe > 0 then ", rounded(amount), " else 0 end"),
                   {desde})},
       {"sum", expression(concat("case when ", in_range, "clientes_ctacte.importe <= 0 then ", rounded("-" + amount),
                                 " else 0 end"),
                          {desde})},
       {"sum",
        when(db::Condition{"clientes_ctacte.fecha >= ?", {desde}} && foreign_sql("clientes_ctacte", scope_.national),
             "clientes_ctacte.importe")}},
      counted_ && entries && col(&ClientesCtacte::fecha_d) <= scope_.hasta);
}

db::Row StatementList::kept_sums() const {
  fold_kept_sums();
  // The balance before the range is the whole account's, from the sums without the day, less what lies from the range
  // on: the range, whose own sums are those of its entries, and what lies after it. Each is read by its months, from
  // the statement's own sums, and the days of the months it cuts.
  // Those without a date count in none of the four, as in the rows.
  const db::Condition whole = customers("ctacte_saldos.id_cliente") && col(&CtacteSaldos::con_fecha) == 1 &&
                              suite::not_in_void_state(col(&CtacteSaldos::id_estado_cbte)) &&
                              col(&CtacteSaldos::id_tipo_cbte).in(listed_ids_);
  const db::Condition none = expression("0");
  const std::vector<db::Condition> in_range{
      expression("-ctacte_sumas.nacional"),
      expression("case when ctacte_sumas.debito = 1 then ctacte_sumas.nacional else 0 end"),
      expression("case when ctacte_sumas.debito = 0 then ctacte_sumas.nacional_contra else 0 end"),
      when(kept_foreign("ctacte_sumas.id_moneda", scope_.national), "ctacte_sumas.importe")};
  const std::vector<db::Condition> after_range{expression("-ctacte_sumas.nacional"), none, none, none};
  const db::Condition whose = customers("ctacte_sumas.id_cliente") && col(&CtacteSumas::id_tipo_cbte).in(listed_ids_);
  std::vector<Part> parts{{{expression("ctacte_saldos.nacional"), none, none, none}, "ctacte_saldos", whole}};
  for (const Span& span : spans(scope_.desde, scope_.hasta)) {
    StatementSpan read = statement_span(span, whose);
    parts.push_back({in_range, std::move(read.table), std::move(read.rows)});
  }
  for (const Span& span : spans(scope_.hasta + 1, std::nullopt)) {
    StatementSpan read = statement_span(span, whose);
    parts.push_back({after_range, std::move(read.table), std::move(read.rows)});
  }
  return sums({"sum", "sum", "sum", "sum"}, parts);
}

}  // namespace zelvor::sales
