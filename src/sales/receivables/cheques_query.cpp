/*
 * Finds a customer's cheques with two queries built on one common text, and completes each row
 * with lookups of its bank, state, vouchers and cash box. The first query applies the state and
 * the accreditation range asked for, and the second adds cheques credited after today. Both
 * results go into one list, where a set of value numbers keeps out duplicates. The unit is checked
 * in code, since it is known only once the vouchers have been read. An error in one query is
 * recorded and the other still runs.
 */
#include "sales/receivables/cheques_query.h"

#include <algorithm>
#include <set>

#include "suite/data/voucher_description.h"
#include "tables/bancos.h"
#include "tables/cajas.h"
#include "tables/cajas_periodos.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"
#include "tables/empresas_unid_negocios.h"
#include "tables/valores_estados.h"

namespace zelvor::sales {
namespace {

// The two states that the second query leaves out. Cheques in them appear only when the filter
// asks for that state.
constexpr int state_on_hand = 1;
constexpr int state_in_portfolio = 3;

// A value's latest movement, with the voucher of its first one as the income voucher (c1), of the customer's values
// that the voucher brought in from the customer. The conditions that follow are appended with their values bound, and
// each finds the customer's values by an index of the value's customer (in a state, or credited after a day), so that
// its history of cheques deposited and credited is not read.
constexpr const char* cheques_sql =
    "select v.valor_nro, v.id_banco, m.fecha_acreditacion, v.importe, m.id_estado_valor, m.id_valor, c1.id_trans,"
    " m.id_trans, v.cuit, m.renglon_nro, m.id_periodo_caja"
    " from valores_mov m join valores v on v.id_valor = m.id_valor"
    " left join cbtes c1 on c1.id_trans = (select f.id_trans from valores_mov f where f.id_valor = m.id_valor"
    "   and f.renglon_nro = (select min(x.renglon_nro) from valores_mov x where x.id_valor = m.id_valor))"
    " where v.id_tipo_val = 'CH3'"
    " and m.renglon_nro = (select max(y.renglon_nro) from valores_mov y where y.id_valor = m.id_valor)"
    " and c1.id_cliente = ?";

// The text and its bound values grow together: each condition must bring as many values as it has
// question marks, in the same order.
struct Query {
  std::string text = cheques_sql;
  Values values;

  void add(const char* condition, Values bound) {
    text += condition;
    values.insert(values.end(), bound.begin(), bound.end());
  }
};

void add_income_range(Query& query, const ChequeFilter& filter) {
  if (!filter.by_income) return;
  // The upper bound is the day after, excluded, so a range to 31 March becomes "before 1 April"
  // and takes in the whole last day even if the column holds a time.
  query.add(" and c1.fecha >= ? and c1.fecha < ?", {filter.ingreso_desde, filter.ingreso_hasta + 1});
}

struct Voucher {
  Cbtes cbt;
  CbtesTipos type;
};

// Gives a voucher only when both its header and its type exist, so that callers never handle half
// of one.
std::optional<Voucher> voucher_of(db::Sql& sql, int id_trans) {
  std::optional<Cbtes> cbt = sql.find<Cbtes>(id_trans);
  if (!cbt) return std::nullopt;
  std::optional<CbtesTipos> type = sql.find<CbtesTipos>(cbt->id_tipo_cbte);
  if (!type) return std::nullopt;
  return Voucher{std::move(*cbt), std::move(*type)};
}

// Where the cheque came from, or went to.
struct VoucherFields {
  // References into the cheque being filled, so one function can write either the income fields or
  // the outgoing ones.
  Date& fecha;
  int& id_trans;
  std::string& descrip;
  std::string& destinatario;
};

// The unit that the cheque is of follows it to the last voucher found.
void take_voucher(db::Sql& sql, ChequeInPortfolio& cheque, int id_trans, VoucherFields fields) {
  const std::optional<Voucher> voucher = voucher_of(sql, id_trans);
  // With no voucher the cheque's fields, and its unit, stay as they were.
  if (!voucher) return;
  fields.fecha = voucher->cbt.fecha_d;
  fields.id_trans = voucher->cbt.id_trans;
  fields.descrip = left(suite::cbtes_descrip(voucher->cbt, voucher->type), 24);
  fields.destinatario = left(trim(voucher->cbt.destinatario.str()), 35);
  cheque.id_unid_negocio = trim(voucher->type.id_unid_negocio.str());
  cheque.unid_descrip = sql.find_or_blank<EmpresasUnidNegocios>(voucher->type.id_unid_negocio).descripcion;
}

// The row is read by position, in the order of the select list of cheques_sql: 6 is the income
// voucher and 7 that of the latest movement. A column added in the middle of the select shifts
// these numbers.
ChequeInPortfolio cheque_of(db::Sql& sql, const db::Row& row) {
  ChequeInPortfolio cheque{.nro = row[0].integer(),
                           .banco = sql.find_or_blank<Bancos>(row[1].integer()).descripcion,
                           .fecha_acred = row[2].as<Date>(),
                           .importe = row[3].as<Money>(),
                           .estado = sql.find_or_blank<ValoresEstados>(row[4].integer()).descripcion,
                           .id_valor = row[5].integer(),
                           .cuit = trim(row[8].text()),
                           .renglon_nro = row[9].integer(),
                           .id_periodo_caja = row[10].integer()};
  take_voucher(sql, cheque, row[6].integer(),
               {cheque.ingreso, cheque.id_trans_ing, cheque.cbte_descrip_ing, cheque.origen});
  // A cheque whose latest movement is on the voucher it came in with has not gone anywhere, so its
  // outgoing fields stay blank. With vouchers 700 and 700 only the income is filled; with 700 and
  // 812 the second call fills the outgoing side, and the unit becomes that of 812's type. The
  // income call must come first for that reason.
  if (row[7].integer() != cheque.id_trans_ing) {
    take_voucher(sql, cheque, row[7].integer(),
                 {cheque.egreso, cheque.id_trans_egr, cheque.cbte_descrip_egr, cheque.destino});
  }
  if (const std::optional<CajasPeriodos> period = sql.find<CajasPeriodos>(cheque.id_periodo_caja)) {
    cheque.caja_descrip = sql.find_or_blank<Cajas>(period->id_caja).descripcion;
  }
  return cheque;
}

bool passes_unit(const ChequeFilter& filter, const ChequeInPortfolio& cheque) {
  // Both sides are trimmed, here and in take_voucher, so padding does not make equal units differ.
  const std::string unit = trim(filter.id_unid_negocio);
  return !filter.by_unit || unit.empty() || cheque.id_unid_negocio == unit;
}

}  // namespace

ChequeList load_cheques(db::Sql& sql, const ChequeFilter& filter, Date today) {
  Query asked;
  if (filter.by_accreditation) {
    asked.add(" and m.fecha_acreditacion >= ? and m.fecha_acreditacion < ?",
              {filter.fecha_desde, filter.fecha_hasta + 1});
  }
  asked.add(" and v.id_cliente = ? and v.id_estado_valor = ?", {filter.id_cliente, filter.estado});
  add_income_range(asked, filter);

  Query to_be_credited;
  // The accreditation range does not apply to this part, which has its own lower limit, but the
  // income range does.
  to_be_credited.add(" and m.id_cliente = ? and m.fecha_acreditacion > ? and v.id_estado_valor not in (?, ?)",
                     {filter.id_cliente, today, state_on_hand, state_in_portfolio});
  add_income_range(to_be_credited, filter);

  ChequeList list;
  std::set<int> listed;
  // When the state asked for is neither 1 nor 3, a cheque credited after today can come back from
  // both queries; the first one wins.
  for (Query* query : {&asked, &to_be_credited}) {
    // The common text ends with a question mark for the income voucher's customer, ahead of those
    // of the appended conditions, so its value goes in front.
    query->values.insert(query->values.begin(), filter.id_cliente);
    db::Rows rows;
    try {
      rows = sql.run(query->text + " order by m.id_valor", query->values).rows;
    } catch (const db::DatabaseError& failure) {
      list.failures.emplace_back(failure.what());
      continue;
    }
    int position = 0;
    for (const db::Row& row : rows) {
      // A cheque that both parts find is listed, and counted, once.
      if (listed.contains(row[5].integer())) continue;
      ChequeInPortfolio cheque = cheque_of(sql, row);
      // Skipped before it is numbered, so the positions of a part have no gaps.
      if (!passes_unit(filter, cheque)) continue;
      cheque.posicion = ++position;
      listed.insert(cheque.id_valor);
      list.cheques.push_back(std::move(cheque));
    }
  }
  // The positions were given in order of value number, query by query, and are not renumbered by
  // this sort.
  sort_cheques(list.cheques, 2);
  return list;
}

void sort_cheques(std::vector<ChequeInPortfolio>& cheques, int column) {
  // Rows with equal fields keep the order they had, which is what lets two sorts in a row make a
  // two-level order.
  const auto by = [&cheques](auto field) {
    std::stable_sort(cheques.begin(), cheques.end(),
                     [field](const auto& a, const auto& b) { return a.*field < b.*field; });
  };
  using C = ChequeInPortfolio;
  switch (column) {
    case 0:
      return by(&C::nro);
    case 1:
      by(&C::fecha_acred);
      // The second sort decides: banks in order and, within each bank, the dates left by the sort
      // before it.
      return by(&C::banco);
    case 2:
      return by(&C::fecha_acred);
    case 3:
      return by(&C::importe);
    case 4:
      return by(&C::estado);
    case 5:
      return by(&C::id_valor);
    case 6:
      return by(&C::ingreso);
    case 7:
      return by(&C::id_trans_ing);
    case 8:
      return by(&C::cbte_descrip_ing);
    case 9:
      return by(&C::origen);
    case 10:
      return by(&C::egreso);
    case 11:
      return by(&C::id_trans_egr);
    case 12:
      return by(&C::cbte_descrip_egr);
    case 13:
      return by(&C::destino);
    case 14:
      return by(&C::cuit);
    case 15:
      return by(&C::id_periodo_caja);
    default:
      return;
  }
}

}  // namespace zelvor::sales
