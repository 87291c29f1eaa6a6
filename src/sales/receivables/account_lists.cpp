/*
 * Reads a customer's account as rows for three lists: open instalments with what was applied to
 * them, settled ones with what settled them, and a statement of movements. Each list hands
 * select() its filter, and the walk reads instalments forward or backward, has expand() turn each
 * into a group of rows, and lets add() carry the running balances. A finished row keeps its
 * instalment, its place in the group and the balances after it, so the next page starts from that
 * row. The load functions read a whole list; source_over() and convert_rows() work on rows already
 * in memory.
 */
#include "sales/receivables/account_lists.h"

#include <algorithm>
#include <map>
#include <set>

#include "db/statement_text.h"
#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/receivables/account_cards.h"
#include "sales/receivables/account_list_pages.h"
#include "suite/data/currencies.h"
#include "suite/data/customer_account.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/customer_statement.h"

namespace zelvor::sales {

namespace {

// A stored rate of 0 counts as 1.
Decimal rate_of(const Decimal& rate) { return rate.is_zero() ? Decimal(1) : rate; }

// A blank currency counts as national, so such a row fills the national columns alone.
bool is_foreign(const AccountScope& scope, std::string_view currency) {
  const std::string id = trim(std::string(currency));
  return !id.empty() && id != scope.national;
}

// Two blank texts give a single space, not an empty string.
std::string joined(std::string_view first, std::string_view second) {
  return concat(trim(std::string(first)), " ", trim(std::string(second)));
}

// A count of 0 would leave the parentheses empty, so the callers deal with an empty set before
// they come here.
std::string in_list(std::size_t count) { return concat("(", db::placeholders(count), ")"); }

// What the lists take of an account row, its voucher, type and currency.
struct Instalment {
  int id_trans = 0;
  int nro_cuota = 0;
  int id_cliente = 0;
  Date fecha_vence;
  // The instalment's own date, by which the statement ranges and shows it; `fecha` below is the
  // voucher's.
  Date fecha_cuota;
  // Signed, in the instalment's own currency: above 0 the lists show it as a debit, otherwise as a
  // credit.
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
  bool takes_applications() const {
    return suite::account_side(compromete_factura, compromete_recibos) != suite::AccountSide::credit;
  }
  // Applied to an instalment, it charges the customer again: a debit note, or an exchange difference in the customer's
  // debit.
  bool charges() const {
    return suite::account_side(compromete_factura, compromete_recibos) == suite::AccountSide::debit;
  }
};

// The columns of an applying instalment row, with its voucher, type and currency, in the order of Instalment.
const std::string instalment_columns =
    "a.id_trans, a.nro_cuota, a.id_cliente, a.fecha_vence, a.fecha, a.importe, a.saldo, a.id_estado_cbte,"
    " a.id_trans_o, a.nro_cuota_o, a.descripcion, a.observacion, a.id_moneda, c.fecha, c.cotizacion, c.observacion,"
    " c.destinatario, m.signo, t.compromete_factura, t.compromete_recibos";

// Reads by position, so the order here must stay that of instalment_columns. `first` skips what
// the statement selects ahead of them: with the three columns of a link in front, `first` is 3 and
// the amount, at 5, is column 8 of the row.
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

// Takes copies of the records that view_.load() has just filled; the next load fills the same
// records again, so this must come before it.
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

// Fills what the lists share and leaves debit, credit, rate and balances to the caller. A grouped
// list mixes several customers, so there the description also names the addressee: "Cuota 1" for
// "Sucursal Norte" reads "Cuota 1 - Sucursal Norte".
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
  // The amount of the link itself, which applying_row() shows in place of the applying
  // instalment's own `importe`.
  Decimal amount;
  Instalment applying;
};
using Applications = std::map<std::pair<int, int>, std::vector<Applied>>;

// Whether each of the instalments is known to have links, or is to be asked.
enum class Linked { asked, known };

// The links from the instalments of those transactions that `wanted` lets through (links l, applying rows a, their
// vouchers c and types t), by instalment.
Applications applications_of(suite::Context& context, const std::set<int>& transactions, const db::Condition& wanted,
                             Linked linked_ones = Linked::asked) {
  Applications found;
  if (transactions.empty()) return found;
  // The instalments of most pages of open ones have no link.
  const std::set<int> linked =
      linked_ones == Linked::known ? transactions : named_in(context, "cbtes_aplica", transactions);
  if (linked.empty()) return found;
  const db::Condition counted = suite::not_in_void_state("c.id_estado_cbte") && suite::not_of_letter_l("t") && wanted;
  // The marks are bound in the order of the text: first the ids of the "in" list, then the values
  // of `counted`, whose condition follows it.
  Values values(linked.begin(), linked.end());
  values.insert(values.end(), counted.values.begin(), counted.values.end());
  // The sort goes down to the applying instalment, so that a group read again has its parts in the
  // same places. beyond() relies on this when it cuts a group at `part`.
  const db::Rows rows =
      context.sql
          .run(concat("select l.id_trans, l.item, l.importe, ", instalment_columns,
                      " from cbtes_aplica l join clientes_ctacte a on a.id_trans = l.id_trans_d and a.nro_cuota = "
                      "l.item_d join cbtes c on c.id_trans = a.id_trans join cbtes_tipos t on t.id_tipo_cbte = "
                      "c.id_tipo_cbte left join valores_monedas m on m.id_moneda = a.id_moneda"
                      " where l.id_trans in ",
                      in_list(linked.size()), " and ", counted.sql,
                      db::sorted_by({"l.id_trans", "l.item", "l.id_trans_d", "l.item_d"})),
               values)
          .rows;
  // The key is the transaction and instalment number that the link points from, the pair by which
  // expand() looks the links up.
  for (const db::Row& row : rows) {
    found[{row[0].integer(), row[1].integer()}].push_back({row[2].as<Decimal>(), instalment_of(row, 3)});
  }
  return found;
}

// The applying row of a link, signed by what the applying voucher is.
ListedRow applying_row(const AccountScope& scope, const Applied& applied) {
  const Instalment& v = applied.applying;
  ListedRow row = base_row(scope, v);
  // For a link of 100 at a rate of 2, a voucher that charges gives an `importe` of 100 and 200 in
  // debe_mc; another one gives -100 and 200 in haber_mc.
  row.importe = v.charges() ? applied.amount : -applied.amount;
  row.foreign = is_foreign(scope, v.id_moneda);
  if (row.foreign) (row.importe > 0 ? row.debe : row.haber) = row.importe.abs();
  const Decimal rate = rate_of(v.cotizacion);
  row.cotizacion = rate;
  (row.importe > 0 ? row.debe_mc : row.haber_mc) = row.importe.abs() * rate;
  return row;
}

}  // namespace

// The walk along the index

AccountPages::AccountPages(suite::Context& context, const AccountScope& scope)
    : context_(context), scope_(scope), view_(a_) {
  // One read thus brings the instalment together with its voucher, type and currency, and
  // view_.load() can fill all four records without a further query.
  view_.join(c_, a_.id_trans).join(t_, c_.id_tipo_cbte).join(m_, a_.id_moneda);
}

// Grouped, the account takes in the customer and those that refer to it through id_cliente_ref, so
// the id is bound twice.
db::Condition AccountPages::customers(std::string_view column) const {
  if (!scope_.grouped) return {concat(column, " = ?"), {scope_.id_cliente}};
  return {concat(column, " in (select id_cliente from clientes where id_cliente = ? or id_cliente_ref = ?)"),
          {scope_.id_cliente, scope_.id_cliente}};
}

// May be called again to narrow the filter once the dates of the listed rows are known; what
// depends on the scope alone is worked out by the first call and kept. `state` belongs with a key
// that has the state right after the customer, since the two values form the range along the key.
void AccountPages::select(const db::Key<ClientesCtacte>& key, db::Condition filter, std::optional<db::Field> sorted_by,
                          std::optional<int> state) {
  // The sums leave the types out of the join: the listed ones are few, and known beforehand.
  if (counted_.empty()) {
    listed_ids_ = type_ids(suite::unit_filter("cbtes_tipos.id_unid_negocio", scope_.units), {});
    listed_types_ = col(&Cbtes::id_tipo_cbte).in(listed_ids_);
    voucher_ = suite::not_in_void_state("cbtes.id_estado_cbte") && listed_types_;
    counted_ = customers() && voucher_;
  }
  listed_ = counted_ && filter;
  // So do the pages, which would otherwise read a type's row for each row shown. The ids are told as an expression
  // of the column, which no index serves: on the column itself, the engine would weigh each of the vouchers' many
  // indexes for each id listed whenever it prepares the statement.
  const db::Condition common =
      suite::not_in_void_state("cbtes.id_estado_cbte") &&
      (listed_ids_.empty()
           ? db::no_row()
           : db::Condition{concat(db::off_its_indexes("cbtes.id_tipo_cbte", true), " in ", in_list(listed_ids_.size())),
                           listed_ids_});
  if (scope_.grouped) {
    // The group's rows lie apart in every index; the database sorts them.
    selection_ = {.filter = customers() && common && filter,
                  .sorted_by = sorted_by.value_or(db::Field(key_field(key)))};
  } else {
    Values range{scope_.id_cliente};
    if (state) range.push_back(*state);
    selection_ = {.key = &key, .range = range, .filter = common && filter, .sorted_by = sorted_by};
  }
}

// The statement gives the table no alias, so `units` and `also` must name their columns through
// cbtes_tipos. Their values are bound in the order in which the conditions are joined.
Values AccountPages::type_ids(const db::Condition& units, const db::Condition& also) const {
  const db::Condition wanted =
      suite::not_of_letter_l("cbtes_tipos") && suite::takes_the_account("cbtes_tipos") && units && also;
  Values ids;
  for (const db::Row& row :
       context_.sql.run("select id_tipo_cbte from cbtes_tipos where " + wanted.sql, wanted.values).rows) {
    ids.push_back(row[0]);
  }
  return ids;
}

// The column after the customer. select() asks for it only when grouped, with keys where that is
// the date the list goes by; a key with the state in second place would sort by state instead.
db::Field AccountPages::key_field(const db::Key<ClientesCtacte>& key) {
  return {ClientesCtacte::table, ClientesCtacte::table.columns[key.columns[1]]};
}

// Both functions hold `this`, so the list must outlive the source made from it.
ui::PageSource<ListedRow> AccountPages::source() {
  return {[this](bool forward, int limit) { return from_end(forward, limit); },
          [this](const ListedRow& from, bool forward, int limit) { return beyond(from, forward, limit); }};
}

// Each lot goes on from the last row of the one before, until a lot comes back empty. 450 rows
// take four reads, of 200, 200, 50 and 0; an empty first read ends the loop at once.
ListedRows AccountPages::all() {
  constexpr int reading = 200;
  ListedRows rows = from_end(true, reading);
  for (ListedRows more = rows; !more.empty();) {
    more = beyond(more.back(), true, reading);
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

// Marks each row with the instalment and place that beyond() needs to find it again. expand() must
// answer one group for each instalment, in the same order, since the two are paired by index.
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

// Answers rows in the order of the walk, so a backward read has the last row of the list first. It
// then starts from the closing balance, which is the one that the last row shows.
ListedRows AccountPages::from_end(bool forward, int limit) {
  ListedRows rows;
  if (scope_.id_cliente == 0) return rows;
  const db::Direction direction = forward ? db::Direction::forward : db::Direction::backward;
  const int wanted = instalments_for(limit);
  const std::vector<db::ViewRow> instalments = view_.read(context_.sql, selection_, direction, wanted);
  std::vector<ListedRows> groups = read_groups(instalments);
  // As many instalments as asked for may have more behind them, while fewer mean that the
  // selection is at its end.
  if (std::ssize(instalments) == wanted) read_on(groups, instalments.back(), direction, limit);
  add(std::move(groups), forward, forward ? at_start() : at_end(), limit, rows);
  return rows;
}

// `from` must be a row that this list answered, with its instalment, part and balances still as
// add() left them.
ListedRows AccountPages::beyond(const ListedRow& from, bool forward, int limit) {
  ListedRows rows;
  // The rest of the group of `from`, read again.
  ListedRows group = read_groups({from.instalment}).front();
  // A page may end in the middle of a group. With four parts and `from` at part 1, forward keeps
  // parts 2 and 3 and backward keeps part 0. The group may have become shorter since it was shown,
  // so the cut is held to its size.
  if (forward) {
    group.erase(group.begin(), group.begin() + std::min<std::size_t>(group.size(), from.part + 1));
  } else {
    group.resize(std::min<std::size_t>(group.size(), from.part));
  }
  // Going back, the row before `from` shows the balance without what `from` added: 150 after a row
  // that added 50 leaves 100.
  const Balances added = added_by(from);
  const Balances running = forward ? Balances{from.own_after, from.national_after}
                                   : Balances{from.own_after - added.own, from.national_after - added.national};
  std::vector<ListedRows> groups{std::move(group)};
  read_on(groups, from.instalment, forward ? db::Direction::forward : db::Direction::backward, limit);
  add(std::move(groups), forward, running, limit, rows);
  return rows;
}

// Adds whole groups until they hold `limit` rows or the selection ends. The last group may go past
// the limit; add() stops at it, and the next page picks up the rest by part.
void AccountPages::read_on(std::vector<ListedRows>& groups, db::ViewRow last, db::Direction direction, int limit) {
  const auto held = [&] {
    std::ptrdiff_t rows = 0;
    for (const ListedRows& group : groups) rows += std::ssize(group);
    return rows;
  };
  // The number of rows that an instalment expands to is known only after reading it, so what is
  // still lacking is counted anew on each turn.
  for (std::ptrdiff_t have = held(); have < limit; have = held()) {
    const int wanted = instalments_for(static_cast<int>(limit - have));
    const std::vector<db::ViewRow> instalments = view_.read_beyond(context_.sql, selection_, last, direction, wanted);
    if (instalments.empty()) return;
    std::ranges::move(read_groups(instalments), std::back_inserter(groups));
    if (std::ssize(instalments) < wanted) return;
    last = instalments.back();
  }
}

// Forward adds a row's amounts before showing the balance, and backward takes them off after
// showing it, so a row shows the same balance from either side. Rows of 100 and -30 show 100 and
// 70 going forward; from a closing 70, backward shows 70, then 70 + 30 = 100.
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
      // show_running() must leave alone the fields that added_by() reads: beyond() calls
      // added_by() on the finished row to take its amounts off again.
      show_running(row);
      if (!forward) running = {running.own - added.own, running.national - added.national};
      rows.push_back(std::move(row));
    }
  }
}

// The lists

PendingPages::PendingPages(suite::Context& context, const AccountScope& scope)
    : AccountPages(context, scope),
      key_(scope.orden == 'C' ? ClientesCtacte::por_clifec : ClientesCtacte::por_clivence),
      ordered_(scope.orden == 'C' ? col(&ClientesCtacte::fecha_d) : col(&ClientesCtacte::fecha_vence_d)) {
  // These two orders still choose the due date key, and totals() still bounds them by due date;
  // only the sorting differs.
  if (scope.orden == 'D') sorted_by_ = col(&ClientesCtacte::descripcion);
  if (scope.orden == 'T') sorted_by_ = col(&ClientesCtacte::id_trans);
  select(key_, open_, sorted_by_);
}

// Besides answering the sums, this sets the closing balance for backward reads and narrows the
// selection of the reads that follow. Pages read without it list the same instalments from a wider
// walk.
ListTotals PendingPages::totals() {
  ListTotals totals;
  if (scope_.id_cliente == 0) return totals;
  // Columns 0 and 1 are the debit and credit of the instalments, 4 and 5 those of what was applied
  // to them. 2 and 3 are what is open in foreign and in national currency, and 6 to 8 the first
  // date, the last date and whether some have none.
  const db::Row found = scope_.recounted ? recounted_sums() : kept_sums();
  totals.debe = found[0].as<Decimal>() + found[4].as<Decimal>();
  totals.haber = found[1].as<Decimal>() + found[5].as<Decimal>();
  totals.saldo = totals.debe - totals.haber;
  end_ = {found[2].as<Decimal>(), found[3].as<Decimal>()};
  // Bounds on the ordered date keep the walk among the listed rows: the receipts' rows, which have no due date and
  // come first, would be read past before the first page.
  if (found[7].is_null()) return totals;
  db::Condition bounds = ordered_ <= found[7].as<Date>();
  // Instalments without a date lie before the first dated one and a lower bound would drop them,
  // so with any of these open the upper bound stands alone.
  if (found[8].integer() == 0) bounds = ordered_ >= found[6].as<Date>() && bounds;
  // Settled instalments lie among the open ones along the customer's key, as many as its history has: when only one
  // open state has rows, the walk goes along that state's alone.
  std::optional<int> state;
  // Columns 9 and 10 count the pending and the partly settled instalments and are read from the
  // kept sums only. With 12 pending and 0 partly settled, the walk takes the pending state. A
  // grouped selection follows no key, so it has no use for a state.
  if (!scope_.recounted && !scope_.grouped) {
    if (found[10].integer() == 0) state = suite::Est_Cbte_Pendiente;
    if (found[9].integer() == 0) state = suite::Est_Cbte_Parcial;
  }
  if (state) {
    select(scope_.orden == 'C' ? ClientesCtacte::por_cliestfec : ClientesCtacte::por_cliestvence, open_ && bounds,
           sorted_by_, state);
  } else {
    select(key_, open_ && bounds, sorted_by_);
  }
  return totals;
}

// Goes over the instalments twice: first to gather the transactions, so that links, contacts,
// cards and batches are each asked once for the whole page, then to build the groups from the
// answers.
std::vector<ListedRows> PendingPages::expand(const std::vector<db::ViewRow>& instalments) {
  std::vector<Instalment> read;
  std::set<int> expanded;
  std::set<int> transactions;
  std::vector<VoucherPayer> payers;
  for (const db::ViewRow& row : instalments) {
    view_.load(row);
    read.push_back(instalment_of(a_, c_, t_, m_));
    transactions.insert(a_.id_trans);
    if (read.back().takes_applications()) expanded.insert(a_.id_trans);
    payers.push_back({c_.id_trans, c_.id_contrato, c_.id_cliente, c_.id_tarjeta.str()});
  }
  const Applications applications = applications_of(context_, expanded, suite::takes_the_account("t"));
  const std::map<int, Date> contacts = last_contacts(transactions);
  const std::map<int, VoucherCard> cards = cards_of(context_, payers);
  const std::map<int, Date> batches = last_batches(context_, transactions);

  std::vector<ListedRows> groups;
  for (const Instalment& v : read) {
    ListedRows& group = groups.emplace_back();
    ListedRow row = base_row(scope_, v);
    row.observacion = joined(v.cbt_observacion, v.observacion);
    const Decimal rate = rate_of(v.cotizacion);
    // A credit shows what is left of it, or its full amount when no balance is stored: -100 with
    // -40 open shows 40, and with 0 open shows 100. A debit shows its full amount, since what was
    // applied to it is listed below.
    const Decimal credit = v.saldo.is_zero() ? -v.importe : -v.saldo;
    row.foreign = is_foreign(scope_, v.id_moneda);
    if (row.foreign) {
      (v.importe > 0 ? row.debe : row.haber) = v.importe > 0 ? v.importe : credit;
      row.saldo = v.saldo;
    }
    (v.importe > 0 ? row.debe_mc : row.haber_mc) = (v.importe > 0 ? v.importe : credit) * rate;
    row.saldo_mc = v.saldo * rate;
    row.cotizacion = rate;
    // Contacts, cards and batches go by voucher, so all instalments of one voucher show the same
    // ones.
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

// `saldo` is filled for foreign instalments alone, so national ones do not move the own balance.
// 40 open at a rate of 5, then 300 national, run to 40 in own currency and 200 + 300 = 500 in
// national.
PendingPages::Balances PendingPages::added_by(const ListedRow& row) const {
  if (row.part != 0) return {};
  return {row.saldo.value(), row.saldo_mc.value()};
}

// A row under an instalment adds nothing, since the instalment's balance is what is left open after it: the running
// balance stands as it was, and a row that showed none would read as a balance of 0.
void PendingPages::show_running(ListedRow& row) const {
  row.acumulado = row.own_after;
  row.acumulado_mc = row.national_after;
}

// totals() leaves end_ unset for customer 0; from_end() answers no rows for that customer before
// it would ask for this.
PendingPages::Balances PendingPages::at_end() {
  if (!end_) totals();
  return *end_;
}

std::map<int, Date> PendingPages::last_contacts(const std::set<int>& page) {
  std::map<int, Date> last;
  const std::set<int> transactions = named_in(context_, "crm_contactos_cbtes", page);
  if (transactions.empty()) return last;
  const db::Rows rows = context_.sql
                            .run(concat("select l.id_trans, k.fecha from crm_contactos_cbtes l join crm_contactos k"
                                        " on k.id_contacto = l.id_contacto where l.id_trans in ",
                                        in_list(transactions.size()), db::sorted_by({"l.id_contacto"})),
                                 Values(transactions.begin(), transactions.end()))
                            .rows;
  // The rows come by rising contact id and each overwrites the one before, so the contact with the
  // highest id gives the date, even if another has a later one.
  for (const db::Row& row : rows) last[row[0].integer()] = row[1].as<Date>();
  return last;
}

// The sums are read here, so totals() and at_end() have their answers from the start; for customer
// 0 they stay at their defaults.
CancelledPages::CancelledPages(suite::Context& context, const AccountScope& scope) : AccountPages(context, scope) {
  const db::Condition in_range = col(&ClientesCtacte::id_estado_cbte) == suite::Est_Cbte_Cumplido &&
                                 col(&ClientesCtacte::importe) > 0 && col(&ClientesCtacte::fecha_d) >= scope.desde &&
                                 col(&ClientesCtacte::fecha_d) <= scope.hasta;
  // An instalment marked as settled is listed only when some link to it has an amount, so each one
  // listed has something to expand to.
  const db::Condition settled = in_range && db::Condition{
                                                "exists (select 1 from cbtes_aplica l where l.id_trans ="
                                                " clientes_ctacte.id_trans and l.item ="
                                                " clientes_ctacte.nro_cuota and l.importe <> 0)",
                                                {}};
  select(ClientesCtacte::por_clivence, settled);
  if (scope.id_cliente == 0) return;
  const auto [found, settling] = scope.recounted ? recounted_sums(in_range) : kept_sums();
  // What settled the instalments may charge as well: 1000 of instalments, a debit note of 200 and
  // receipts of 1200 give 1200 on both sides and a balance of 0. The totals show both sides
  // without sign, but the balance is taken from the signed ones.
  const Decimal debe = found[3].as<Decimal>() + settling[0].as<Decimal>();
  const Decimal haber = settling[1].as<Decimal>();
  totals_ = {debe.abs(), haber.abs(), debe - haber};
  end_ = {found[4].as<Decimal>() + settling[2].as<Decimal>(), debe - haber};
  // The list goes by due date and the range by date: bounds on the due date keep the walk among the listed rows.
  if (found[1].is_null()) return;
  db::Condition bounds = col(&ClientesCtacte::fecha_vence_d) <= found[1].as<Date>();
  // Undated instalments would fall below a lower bound, so it is set only when there are none.
  if (found[2].integer() == 0) bounds = col(&ClientesCtacte::fecha_vence_d) >= found[0].as<Date>() && bounds;
  select(ClientesCtacte::por_clivence, settled && bounds);
}

std::vector<ListedRows> CancelledPages::expand(const std::vector<db::ViewRow>& instalments) {
  std::vector<Instalment> read;
  std::set<int> transactions;
  for (const db::ViewRow& row : instalments) {
    view_.load(row);
    read.push_back(instalment_of(a_, c_, t_, m_));
    transactions.insert(a_.id_trans);
  }
  // Each was listed for a link of an amount.
  const Applications applications = applications_of(
      context_, transactions, db::Condition{"l.importe <> 0", {}} && suite::takes_the_account("t"), Linked::known);
  std::vector<ListedRows> groups;
  for (const Instalment& v : read) {
    ListedRows& group = groups.emplace_back();
    ListedRow row = base_row(scope_, v);
    row.id_cliente = scope_.id_cliente;
    row.observacion = joined(v.cbt_observacion, v.observacion);
    // An instalment without an origin refers to itself, while the rows below it keep the origin
    // they were read with.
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

// All rows of a group count here, unlike in the pending list: an instalment of 1000 settled by one
// receipt shows 1000 and then 0. The own balance appears on foreign rows alone, as the others do
// not move it.
void CancelledPages::show_running(ListedRow& row) const {
  row.saldo = row.foreign ? Money(row.own_after) : Money();
  row.saldo_mc = row.national_after;
}

StatementList::StatementList(suite::Context& context, const AccountScope& scope) : AccountPages(context, scope) {
  // The statement is of one customer even when the scope asks for a group. This must come before
  // select(), which reads scope_ to choose the customers and the key.
  scope_.grouped = false;
  const db::Condition entries = suite::not_in_void_state(col(&ClientesCtacte::id_estado_cbte));
  select(ClientesCtacte::por_clifec,
         entries && col(&ClientesCtacte::fecha_d) >= scope.desde && col(&ClientesCtacte::fecha_d) <= scope.hasta);
  if (scope.id_cliente == 0) return;
  const db::Row found = scope.recounted ? recounted_sums(entries) : kept_sums();
  before_ = found[0].as<Decimal>();
  totals_.debe = found[1].as<Decimal>();
  totals_.haber = found[2].as<Decimal>();
  // The opening balance counts in: 500 before the range, 300 of debit and 200 of credit close at
  // 600. The foreign balance in end_ covers the range alone, in keeping with at_start(), which
  // opens it at 0.
  totals_.saldo = before_ + totals_.debe - totals_.haber;
  end_ = {found[3].as<Decimal>(), totals_.saldo.value()};
}

// Each group has a single row, because an applying instalment is a movement of its own in the
// statement and is not repeated under the one it settles.
std::vector<ListedRows> StatementList::expand(const std::vector<db::ViewRow>& instalments) {
  std::vector<ListedRows> groups;
  for (const db::ViewRow& found : instalments) {
    view_.load(found);
    const Instalment v = instalment_of(a_, c_, t_, m_);
    ListedRow row = base_row(scope_, v);
    // Replaces the voucher's date from base_row() with the date by which the range and the key go,
    // so the rows read in order.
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
      // Credits are stored below 0 and shown without sign: -50 at a rate of 2 gives 50 in `haber`
      // and 100 in haber_mc.
      if (row.foreign) row.haber = -v.importe;
      row.haber_mc = -v.importe * rate;
    }
    groups.push_back({std::move(row)});
  }
  return groups;
}

void StatementList::show_running(ListedRow& row) const {
  row.saldo_mc = row.acumulado_mc = row.national_after;
  row.saldo = row.own_after;
}

std::unique_ptr<AccountPages> pending_pages(suite::Context& context, const AccountScope& scope) {
  return std::make_unique<PendingPages>(context, scope);
}

std::unique_ptr<AccountPages> cancelled_pages(suite::Context& context, const AccountScope& scope) {
  return std::make_unique<CancelledPages>(context, scope);
}

StatementPages statement_pages(suite::Context& context, const AccountScope& scope) {
  auto list = std::make_unique<StatementList>(context, scope);
  // Taken before the return, which moves the list away.
  const Money before = list->saldo_anterior();
  return {std::move(list), before};
}

// The rows are shared by the functions of the source, which therefore stays usable after this
// call. Each row's `index` is its place, and paging goes on from it. Of three rows, a backward
// read starts at 2; beyond row 0 it would start at -1, which is outside and gives none, as does an
// empty list.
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
            // A negative index marks a row that was not given a place here, and nothing follows
            // it.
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
  // The cash sales go on from where the settled rows end: the own balance from the last row, the
  // national one from the totals. A cash row of 250 in debe_mc takes a balance of 0 to 250 and
  // adds 250 to the debit total.
  Decimal own = list.rows.empty() ? Decimal(0) : list.rows.back().own_after;
  Decimal national = list.totals.saldo;
  const suite::StatementRequest cash{
      .id_cliente = scope.id_cliente, .desde = scope.desde, .hasta = scope.hasta, .units = scope.units};
  for (ListedRow& row : listed(suite::cash_sale_rows(context, cash))) {
    // Rows without an amount in their own currency neither move nor show the own balance.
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

// Copies the AccountRow part only. What ListedRow adds, such as the place in a list, keeps its
// defaults until source_over() or a walk sets it.
ListedRows listed(const AccountRows& rows) {
  ListedRows made;
  made.reserve(rows.size());
  for (const AccountRow& row : rows) {
    ListedRow& listed_row = made.emplace_back();
    static_cast<AccountRow&>(listed_row) = row;
  }
  return made;
}

// Rewrites the rows in place and adds the rate to their remarks, so it must run once over any set
// of rows. By movement, the balance opens with `opening`, converted at `opening_date`, and runs on
// debit less credit; by balance, it opens at 0, leaves `opening` unused and adds up the converted
// balances. Answers the rate of the last conversion made.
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
  // Several rows may belong to one voucher, whose currency and rate are then read once. A voucher
  // that is not found is kept too, with a blank currency and a rate of 0.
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
    // A voucher already in the target currency converts the row's own amounts with the voucher's
    // rate; any other goes through the national amounts at the date of the row. Case and outer
    // blanks do not count in the comparison.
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
      // Uses the amounts already converted above, so the order matters: an opening 100, then 50 of
      // debit and 20 of credit, shows 130.
      balance += row.debe - row.haber;
      row.saldo = balance;
    }
    // The rate told is that of the row's last conversion: its balance when running by balance,
    // otherwise its credit.
    row.observacion = concat(trim(row.observacion), " Cotiz. ", target, ": ", trim(Picture("n-7.4").format(applied)));
  }
  return applied;
}

}  // namespace zelvor::sales
