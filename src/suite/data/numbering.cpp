#include "suite/data/numbering.h"

#include <algorithm>

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"
#include "tables/transacciones.h"

namespace zelvor::suite {
namespace {

constexpr int nobody = -1;

// The type that keeps the counter of this one.
std::string counter_owner(const CbtesTipos& type) {
  const bool shares = type.tipo_num == "DEP" && !type.id_tipo_cbte_numerador.empty();
  return shares ? type.id_tipo_cbte_numerador : type.id_tipo_cbte;
}

Error unknown_type(std::string_view type) { return Error(concat("No existe el tipo de comprobante ", type, ".")); }

CbtesTipos lock_owner(Context& context, std::string_view type) {
  const std::optional<CbtesTipos> own = context.sql.find<CbtesTipos>(type);
  if (!own) throw unknown_type(type);
  std::optional<CbtesTipos> owner = context.sql.lock<CbtesTipos>(counter_owner(*own));
  if (!owner) throw unknown_type(counter_owner(*own));
  return std::move(*owner);
}

// The type's own row gets a copy, since some forms read the number from there.
void set_counter(Context& context, const CbtesTipos& owner, std::string_view type, int next) {
  context.sql.execute("update cbtes_tipos set proximo_nro = ? where id_tipo_cbte in (?, ?)", next, owner.id_tipo_cbte,
                      type);
}

}  // namespace

int new_transaction_id(Context& context, std::string_view description) {
  const Timestamp moment = now();
  Transacciones row;
  row.fecha_d = moment.date;
  row.fecha_t = moment.time;
  row.id_usuario = context.user() == nobody ? 0 : context.user();
  row.descripcion = description;

  // Two inserts of one id at the same instant wait for each other until the lock times out, so workstations take
  // turns at the one row that every company has.
  db::Transaction transaction(context.sql);
  context.sql.rows(context.sql.dialect().select_locked("version", "version_esquema", "version > 0"));

  // Other programs do not take turns. Each round lost is an id that one of them has won, so the rounds need no limit.
  while (true) {
    const int highest = context.sql.value<int>("select max(id_trans) from transacciones");
    row.id_trans = std::max(highest, row.id_trans) + 1;
    try {
      context.sql.insert(row, {col(&Transacciones::id_usuario)});
      break;
    } catch (const db::DatabaseError& error) {
      if (error.kind() != db::DatabaseError::Kind::duplicate_key) throw;
    }
  }
  transaction.commit();
  return row.id_trans;
}

ProposedNumber cbtes_tipos_traer_tipo_num(Context& context, std::string_view type) {
  const auto own = context.sql.find_or_blank<CbtesTipos>(type);
  const std::string owner = counter_owner(own);
  if (own.id_tipo_cbte == owner) return {own.tipo_num, own.proximo_nro};
  return {own.tipo_num, context.sql.find_or_blank<CbtesTipos>(owner).proximo_nro};
}

int lock_counter(Context& context, std::string_view type) { return lock_owner(context, type).proximo_nro; }

int take_number(Context& context, std::string_view type) {
  db::Transaction transaction(context.sql);
  const CbtesTipos owner = lock_owner(context, type);
  set_counter(context, owner, type, owner.proximo_nro + 1);
  transaction.commit();
  return owner.proximo_nro;
}

void advance_counter_past(Context& context, std::string_view type, int used) {
  db::Transaction transaction(context.sql);
  const CbtesTipos owner = lock_owner(context, type);
  if (owner.proximo_nro <= used) set_counter(context, owner, type, used + 1);
  transaction.commit();
}

bool is_number_taken(Context& context, const Cbtes& cbt, int number) {
  return context.sql.exists<Cbtes>(col(&Cbtes::id_tipo_cbte) == cbt.id_tipo_cbte &&
                                   col(&Cbtes::id_sucursal) == cbt.id_sucursal &&
                                   col(&Cbtes::comprobante_nro) == number &&
                                   col(&Cbtes::cbte_grupo) == cbt.cbte_grupo && col(&Cbtes::id_trans) != cbt.id_trans);
}

int take_free_number(Context& context, const Cbtes& cbt) {
  while (true) {
    const int number = take_number(context, cbt.id_tipo_cbte);
    if (number != 0 && !is_number_taken(context, cbt, number)) return number;
  }
}

}  // namespace zelvor::suite
