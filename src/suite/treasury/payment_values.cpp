/*
 * Loads, totals, prepares and stores the payment values of a transaction. valores_guardar compares
 * the values it is given with the stored ones: it inserts the new, updates the changed and drops
 * those left out, all in one transaction. A value enters with its first movement and can be
 * dropped only while it has no later one.
 */
#include "suite/treasury/payment_values.h"

#include <algorithm>

#include "runtime/concat.h"
#include "suite/data/next_id.h"
#include "suite/data/transitions.h"
#include "tables/valores_mov.h"
#include "tables/valores_tipos.h"

namespace zelvor::suite {
namespace {

constexpr int first_movement = 1;

// The value goes in first because its movement carries the id_valor assigned by that insertion.
void bring_in(db::Sql& sql, PaymentValue& value, int id_periodo_caja) {
  insert_with_next_id(sql, value, &PaymentValue::id_valor);
  sql.insert(ValoresMov{.id_valor = value.id_valor,
                        .renglon_nro = first_movement,
                        .id_trans = value.id_trans,
                        .fecha_acreditacion = value.fecha_acreditacion,
                        .id_estado_valor = value.id_estado_valor,
                        .id_periodo_caja = id_periodo_caja});
}

// A movement numbered above 1 blocks the removal. Otherwise the movements are deleted before the
// value they belong to.
void drop(db::Sql& sql, const PaymentValue& value) {
  const Condition its_movements = col(&ValoresMov::id_valor) == value.id_valor;
  if (sql.exists<ValoresMov>(its_movements && col(&ValoresMov::renglon_nro) > first_movement)) {
    throw Error(concat("El valor \"", value.descripcion, "\" ya tiene movimientos y no se puede quitar."));
  }
  sql.remove_where<ValoresMov>(its_movements);
  sql.remove(value);
}

}  // namespace

Decimal valores_totalizar(const PaymentValues& values) {
  Decimal total;
  for (const PaymentValue& value : values) total += value.importe_mn;
  return total;
}

void hold_card_values(PaymentValues& values, Date fecha) {
  for (PaymentValue& value : values) {
    if (value.id_tipo_val != Tipo_Val_Tarjeta && value.id_tipo_val != Tipo_Val_Financiacion) continue;
    take_state(transitions::value_born, value.id_estado_valor, value_in_portfolio);
    // Dates already given are kept; only empty ones take fecha.
    if (value.fecha_emision.empty()) value.fecha_emision = fecha;
    if (value.fecha_acreditacion.empty()) value.fecha_acreditacion = fecha;
  }
}

PaymentValues valores_cargar(db::Sql& sql, int id_trans) {
  return sql.select<Valores>(col(&Valores::id_trans) == id_trans, Valores::por_trans);
}

void valores_cargarctascont(db::Sql& sql, PaymentValues& values) {
  for (PaymentValue& value : values) {
    // A value whose kind is not found keeps the account it had.
    if (const auto kind = sql.find<ValoresTipos>(value.id_tipo_val)) value.id_alias_cta_cont = kind->id_alias_cta_cont;
  }
}

// Works on its own copy and returns it with the new ids. With 1, 2 and 3 stored, passing 2 and a
// new value checks 2 for changes, inserts the new one and drops 1 and 3.
PaymentValues valores_guardar(db::Sql& sql, PaymentValues values, const ValuesOwner& owner) {
  PaymentValues stored = owner.nothing_stored ? PaymentValues{} : valores_cargar(sql, owner.id_trans);
  if (values.empty() && stored.empty()) return values;

  db::Transaction transaction(sql);
  for (PaymentValue& value : values) {
    value.id_trans = owner.id_trans;
    value.id_cliente = owner.id_cliente;
    const auto kept = std::ranges::find(stored, value.id_valor, &PaymentValue::id_valor);
    if (kept == stored.end()) {
      bring_in(sql, value, owner.id_periodo_caja);
      continue;
    }
    // The stored state is put back before the comparison, so a state changed in the caller's copy
    // neither causes an update nor gets saved.
    take_state(transitions::value_keeps_stored_state, value.id_estado_valor,
               Target{kept->id_estado_valor, chosen::kept});
    if (value != *kept) sql.update(value);
    // What remains in stored after the loop is what the caller left out. Erasing invalidates kept,
    // so this must be its last use.
    stored.erase(kept);
  }
  for (const PaymentValue& value : stored) drop(sql, value);
  transaction.commit();
  return values;
}

}  // namespace zelvor::suite
