#include "suite/data/numbering.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"
#include "tables/empresas_suc.h"
#include "tables/transacciones.h"

namespace zelvor::suite {
namespace {

constexpr int nobody = -1;

// The type that keeps the counter of this one.
std::string counter_owner(const CbtesTipos& type) {
  const bool shares = words_of(type).numbering.is_shared() && !type.id_tipo_cbte_numerador.empty();
  return shares ? type.id_tipo_cbte_numerador : type.id_tipo_cbte;
}

Error unknown_type(std::string_view type) { return Error(concat("No existe el tipo de comprobante ", type, ".")); }

// The type's own row is locked as it is read: most types keep their own counter, and one that shares another's gets a
// copy of it (set_counter), so its row is written anyway. The other's is locked after it, as every save of that type
// locks it alone, so no two saves lock them in the opposite order.
CbtesTipos lock_owner(Context& context, std::string_view type) {
  std::optional<CbtesTipos> own = context.sql.lock<CbtesTipos>(type);
  if (!own) throw unknown_type(type);
  const std::string owner_type = counter_owner(*own);
  if (own->id_tipo_cbte == owner_type) return std::move(*own);
  std::optional<CbtesTipos> owner = context.sql.lock<CbtesTipos>(owner_type);
  if (!owner) throw unknown_type(owner_type);
  return std::move(*owner);
}

// The type's own row gets a copy, since some forms read the number from there.
void set_counter(Context& context, const CbtesTipos& owner, std::string_view type, int next) {
  context.sql.execute("update cbtes_tipos set proximo_nro = ? where id_tipo_cbte in (?, ?)", next, owner.id_tipo_cbte,
                      type);
}

// Answers whether another transaction holds that id or has stored it. When not, the open transaction holds it now.
bool claim(db::Sql& sql, int id_trans) {
  return sql.value<int>(sql.dialect().claim_key("transacciones", "id_trans"), id_trans) == 0;
}

// Whether any id from `first` to `last` is held or stored. On a connection that reads the latest version of a row and
// does not wait. Unlike a claim, this writes nothing, and it needs no transaction of its own.
bool is_held(db::Sql& probe, int first, int last) {
  return probe.value<int>(probe.dialect().key_range_is_held("transacciones", "id_trans"), first, last) != 0;
}

// The server may have dropped a connection while it was idle; a read outside a transaction hears of it, and runs again
// on a new one.
auto on_live_connection(db::Sql& sql, const auto& work) {
  try {
    return work(sql);
  } catch (const db::DatabaseError& error) {
    if (error.kind() != db::DatabaseError::Kind::connection_lost) throw;
    return work(sql);
  }
}

// Whether any transaction holds one of those ids, committed or not. An insert of an id that another save holds would
// wait for that save's commit, so this asks on a connection that does not wait.
bool is_taken(Context& context, int first, int last) {
  return on_live_connection(context.probe(), [&](db::Sql& probe) { return is_held(probe, first, last); });
}

// A probe that is new to the thread connects before the turn: meanwhile it would hold up every other save that takes an
// id.
void ready_probe(Context& context) { context.probe().connect(); }

// Workstations take turns between asking for an id and inserting it, or two might insert the same one, and the second
// would wait for the first to commit. The turn is a transaction on the connection aside that reserves this table, for
// those few statements alone: another workstation's turn waits at its start until this one ends. It writes no row, so
// that its start and its end write a page each, and nothing of it stands in the way of the save's own pages.
//
// Its end is waited for: on a thread of its own it wrote at the same moment as the save, which then waited longer for
// the database's pages than the end takes.
constexpr std::string_view turn_table = "version_esquema";

db::Transaction take_id_turn(Context& context) {
  db::Sql& aside = context.aside();
  aside.set_options({.reserved_table = std::string(turn_table)});
  // One that the server dropped while it was idle begins on a new connection.
  return db::Transaction(aside);
}

// Returns once the transaction that inserted that id has ended, one way or the other: a claim of the same id waits for
// it. Inside a transaction, which undoes the claim.
void wait_for_end_of(db::Sql& sql, int id_trans) {
  // A claim that was refused while the row is not there to be read has given up waiting.
  if (!claim(sql, id_trans) && !sql.exists<Transacciones>(col(&Transacciones::id_trans) == id_trans)) {
    throw db::DatabaseError(db::DatabaseError::Kind::lock_timeout,
                            "El servidor todavía no terminó la grabación que se interrumpió.");
  }
}

// The id alone would not do: that of a save that was undone goes to the next one, from any workstation. So the
// voucher is known by the moment and the user of its transaction's row, to the hundredth of a second, which nothing
// changes once it is stored; not by its own columns, which other saves may change (an approval its type, a change its
// customer, the type's procedure its total) while the clerk waits to ask again.
db::Rows identity_of(db::Sql& sql, int id_trans) {
  return sql.rows(
      "select t.fecha, t.id_usuario from transacciones t where t.id_trans = ?"
      " and exists (select 1 from cbtes c where c.id_trans = t.id_trans)",
      id_trans);
}

// Nothing when the user gives up waiting for the database.
std::optional<bool> was_stored(Context& context, int id_trans, const db::Rows& identity) {
  return find_out_if_stored(context, "el comprobante quedó guardado", [&] {
    const db::Transaction check(context.sql);
    wait_for_end_of(context.sql, id_trans);
    return identity_of(context.sql, id_trans) == identity;
  });
}

// Inserts `count` rows like `row`, each under the highest id plus one or the next that no other save holds, in one
// turn, and answers their ids in rising order. The ids above the highest are asked about together, which is one
// question where nobody else is saving; once another save holds one of them, the rest are asked about one at a time,
// so that no free id below a held one is passed over.
std::vector<int> insert_under_new_ids(Context& context, Transacciones row, int count) {
  std::vector<int> ids;
  if (count <= 0) return ids;
  // Each round lost is an id that another save holds or has stored since, so the rounds need no limit. Another program
  // that takes the highest plus one may still win an id between the question and the insert.
  ready_probe(context);
  const db::Transaction turn = take_id_turn(context);
  int passed = 0;
  bool one_at_a_time = false;
  while (std::ssize(ids) < count) {
    const int highest = context.sql.value<int>("select max(id_trans) from transacciones");
    const int first = std::max(highest, passed) + 1;
    const int last = one_at_a_time ? first : first + count - static_cast<int>(std::ssize(ids)) - 1;
    if (is_taken(context, first, last)) {
      // Which id of a range is held is not known, so from there they are asked about one at a time.
      if (last == first) passed = first;
      one_at_a_time = true;
      continue;
    }
    for (row.id_trans = first; row.id_trans <= last; ++row.id_trans) {
      try {
        context.sql.insert(row, {col(&Transacciones::id_usuario)});
      } catch (const db::DatabaseError& error) {
        if (error.kind() != db::DatabaseError::Kind::duplicate_key) throw;
        passed = row.id_trans;
        break;
      }
      ids.push_back(row.id_trans);
    }
  }
  return ids;
}

Transacciones transaction_row(Context& context, std::string_view description, const std::optional<Timestamp>& moment) {
  const Timestamp dated = moment.value_or(now());
  Transacciones row;
  row.fecha_d = dated.date;
  row.fecha_t = dated.time;
  row.id_usuario = context.user() == nobody ? 0 : context.user();
  row.descripcion = description;
  return row;
}

}  // namespace

std::optional<bool> find_out_if_stored(Context& context, std::string_view what, const std::function<bool()>& stored) {
  while (true) {
    try {
      return stored();
    } catch (const db::DatabaseError& error) {
      const std::string text =
          concat("Se perdió la conexión con la base de datos al grabar, y todavía no se sabe si ", what,
                 ".|Presione Reintentar para averiguarlo cuando el servidor vuelva a funcionar.||", error.what());
      if (context.screen.ask(text, "Atención", ui::Icon::warning, {"&Reintentar", "Cancelar"}) != 1) return {};
    }
  }
}

void commit_new_voucher(Context& context, db::Transaction& transaction, int id_trans) {
  const db::Rows identity = identity_of(context.sql, id_trans);
  try {
    transaction.commit();
  } catch (const db::DatabaseError& error) {
    if (error.kind() != db::DatabaseError::Kind::connection_lost || context.sql.in_transaction()) throw;
    const std::optional<bool> stored = was_stored(context, id_trans, identity);
    if (!stored) throw;
    if (*stored) return;
    throw db::DatabaseError(
        error.kind(), "Se perdió la conexión con la base de datos y el comprobante no se guardó. Vuelva a intentarlo.");
  }
}

int new_transaction_id(Context& context, std::string_view description, const std::optional<Timestamp>& moment) {
  // Alone, it commits the id in a transaction of its own. Inside a save it needs no savepoint: its one write is the
  // insert that ends it, and an insert that fails leaves nothing behind.
  std::optional<db::Transaction> own;
  if (!context.sql.in_transaction()) own.emplace(context.sql);
  const int id_trans = insert_under_new_ids(context, transaction_row(context, description, moment), 1).front();
  if (own) own->commit();
  return id_trans;
}

std::vector<TakenTransactionId> new_transaction_ids(Context& context, int count, std::string_view description) {
  // Committed on their own, the ids would be no one's: the vouchers that they are for are stored with them.
  if (!context.sql.in_transaction()) throw std::logic_error("Transaction ids taken for vouchers outside their save");
  std::vector<TakenTransactionId> taken;
  for (const int id : insert_under_new_ids(context, transaction_row(context, description, std::nullopt), count)) {
    taken.push_back(TakenTransactionId(id));
  }
  return taken;
}

int provisional_transaction_id(Context& context, ProvisionalId shown) {
  const int last = context.sql.value<int>("select coalesce(max(id_trans), 0) from transacciones");
  return shown == ProvisionalId::last_given ? last : last + 1;
}

int number_from_type(const ProposedNumber& proposed, int current, const TypeProposalOptions& options) {
  const Numbering numbering = proposed.numbering();
  if (numbering.proposes_number(options.shared_counter_proposes)) return proposed.number;
  if (numbering.is_by_hand() && options.manual_clears) return 0;
  return current;
}

int branch_from_type(int type_branch, int workstation_branch, const TypeProposalOptions& options) {
  return type_branch == 0 && options.workstation_branch_by_default ? workstation_branch : type_branch;
}

EmpresasSuc take_type_branch(Context& context, const CbtesTipos& type, Cbtes& cbt, const TypeProposalOptions& options) {
  cbt.id_sucursal = branch_from_type(type.id_sucursal, context.glo.id_sucursal.get(), options);
  if (options.takes_type_warehouses && !type.id_dep_fisico.empty()) {
    if (cbt.id_dep_fisico.empty()) cbt.id_dep_fisico = type.id_dep_fisico;
    if (cbt.id_dep_logico.empty()) cbt.id_dep_logico = type.id_dep_logico;
  }
  if (!options.takes_branch_warehouses) return {};
  EmpresasSuc branch = context.sql.find_or_blank<EmpresasSuc>(cbt.id_sucursal);
  if (cbt.id_dep_fisico.empty()) cbt.id_dep_fisico = branch.id_deposito_fisico;
  if (cbt.id_dep_logico.empty()) cbt.id_dep_logico = branch.id_deposito_log;
  return branch;
}

ProposedNumber take_type_number(Context& context, const CbtesTipos& type, int& number,
                                const TypeProposalOptions& options) {
  ProposedNumber proposed = cbtes_tipos_traer_tipo_num(context, type.id_tipo_cbte);
  context.trace(concat("Tipo Num:", proposed.kind, " Numero: ", proposed.number));
  number = number_from_type(proposed, number, options);
  if (options.manual_proposes_none && proposed.numbering().is_by_hand()) proposed.number = 0;
  return proposed;
}

ProposedNumber cbtes_tipos_traer_tipo_num(Context& context, std::string_view type) {
  const auto own = context.sql.find_or_blank<CbtesTipos>(type);
  const std::string owner = counter_owner(own);
  if (own.id_tipo_cbte == owner) return {own.tipo_num, own.proximo_nro};
  return {own.tipo_num, context.sql.find_or_blank<CbtesTipos>(owner).proximo_nro};
}

LockedCounter lock_type_counter(Context& context, std::string_view type) {
  return {.type = std::string(type), .owner = lock_owner(context, type)};
}

std::optional<Cbtes> lock_counter_and_voucher(Context& context, const Cbtes& seen) {
  lock_counter(context, seen.id_tipo_cbte);
  return context.sql.lock<Cbtes>(seen.id_trans);
}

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

void advance_counter_past(Context& context, LockedCounter& counter, int used) {
  if (counter.owner.proximo_nro > used) return;
  set_counter(context, counter.owner, counter.type, used + 1);
  counter.owner.proximo_nro = used + 1;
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
