/*
 * Reads a filter of units into ids and from them builds a condition with bound values, which
 * narrows the total of a customer's third-party cheques. That total is summed in national money by
 * one query and then divided by today's rate of the currency asked for. Two separate helpers
 * refuse a missing or inactive customer with a message and list a customer together with those
 * that refer to it.
 */
#include "suite/data/customer_account.h"

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/currencies.h"
#include "tables/clientes.h"

namespace zelvor::suite {

std::vector<std::string> unit_ids(std::string_view text) {
  const std::string units = trim(std::string(text));
  if (units.empty()) return {};
  // Without an opening parenthesis the whole text is one id, commas and quotes included.
  if (units.front() != '(') return {units};
  std::vector<std::string> ids;
  std::string current;
  const auto flush = [&] {
    const std::string id = trim(current);
    if (!id.empty()) ids.push_back(id);
    current.clear();
  };
  for (const char c : units.substr(1)) {
    if (c == ',' || c == ')') {
      flush();
    } else if (c != '\'' && c != '"') {
      current += c;
    }
  }
  // Takes the last id when the closing parenthesis is missing; after a closing one there is
  // nothing left to add.
  flush();
  return ids;
}

db::Condition unit_filter(std::string_view column, std::string_view units) {
  const std::vector<std::string> ids = unit_ids(units);
  // A list such as "()" also holds no id, and so filters nothing rather than matching nothing.
  if (ids.empty()) return {};
  db::Condition condition{concat(column, " in ("), {}};
  for (const std::string& id : ids) {
    // Two ids give "in (?, ?)". The test must come before the id is added, since it tells the
    // first id by the list still being empty.
    condition.sql += condition.values.empty() ? "?" : ", ?";
    condition.values.emplace_back(id);
  }
  condition.sql += ")";
  return condition;
}

int cliente_validarusuario(Context& context, int id_cliente) {
  const std::optional<Clientes> cli = context.sql.find<Clientes>(id_cliente);
  if (!cli) {
    context.screen.message(concat("No existe el cliente ", id_cliente, "."), "Atención", ui::Icon::warning);
    return 1;
  }
  if (!cli->activo) {
    context.screen.message(concat("El cliente ", id_cliente, " - ", trim(cli->razon_social), " está inactivo."),
                           "Atención", ui::Icon::warning);
    return 1;
  }
  return 0;
}

Money cliente_saldocheq(Context& context, int id_cliente, std::string_view currency, std::string_view units) {
  const db::Condition unit = unit_filter("t.id_unid_negocio", units);
  // The values follow the order of the question marks: customer, state, then the units.
  Values values{id_cliente, value_in_portfolio};
  values.insert(values.end(), unit.values.begin(), unit.values.end());
  // A value's voucher and its type are read only to ask their unit.
  const std::string of_unit = unit.empty() ? std::string()
                                           : " left join cbtes c on c.id_trans = v.id_trans"
                                             " left join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte";
  const Decimal national = context.sql
                               .run("select sum(v.importe_mn) from valores v" + of_unit +
                                        " where v.id_cliente = ? and v.id_tipo_val = 'CH3' and v.id_estado_valor = ?" +
                                        (unit.empty() ? std::string() : " and " + unit.sql),
                                    values)
                               .rows.at(0)
                               .at(0)
                               .as<Decimal>();
  // A rate is national money for one unit, hence the division: 1000 national at a rate of 50 is
  // 20.
  return national / rate_on(context, currency, today());
}

std::string clientes_traerref(Context& context, int id_cliente) {
  // The customer opens the list and the query leaves it out, so one that refers to itself is not
  // listed twice. References are followed one level only.
  std::string ids = concat("(", id_cliente);
  for (const db::Row& row : context.sql.rows(
           "select id_cliente from clientes where id_cliente_ref = ? and id_cliente <> ? order by id_cliente",
           id_cliente, id_cliente)) {
    ids += concat(",", row.at(0).integer());
  }
  return ids + ")";
}

}  // namespace zelvor::suite
