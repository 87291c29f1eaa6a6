/*
 * Writes an audit entry when a window opens and completes it when the window ends. The end is
 * written either by audit_exit or by a save, and two keys in the thread's state carry the second
 * case: the window sets the awaited one, the save writes its closing and, once committed, moves
 * the key to the written one, where the closing window finds it.
 */
#include "suite/data/audit.h"

#include <random>
#include <utility>

#include "runtime/picture.h"
#include "suite/data/context.h"
#include "tables/seg_auditoria.h"

namespace zelvor::suite {
namespace {

// Sorts by time, and is random enough that workstations need not agree on it.
std::string new_key(Timestamp moment) {
  constexpr std::string_view symbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // One generator for each thread, so that drawing symbols needs no lock.
  thread_local std::mt19937_64 generator(std::random_device{}());
  std::string key = show(moment.date, "d11") + replace_all(show(moment.time, "t1"), ":", "");
  while (key.size() < decltype(SegAuditoria::clave)::capacity) key += symbols[generator() % symbols.size()];
  return key;
}

// The closing that a window hands to its save, and the one that a committed save wrote.
struct ClosingBySave {
  // At most one key waits at a time: a second ClosedBySave on the same thread replaces the first
  // one's.
  std::string awaited;
  std::string written;
};

}  // namespace

std::string audit_entry(Context& context, std::string_view procedure, std::string_view title, Request request) {
  const Timestamp moment = now();
  SegAuditoria entry;
  entry.clave = new_key(moment);
  entry.id_usuario = context.user();
  entry.equipo = context.glo.nombre_equipo.get();
  entry.procedimiento = procedure;
  entry.titulo = title;
  entry.solicitud = request;
  entry.inicio_d = moment.date;
  entry.inicio_t = moment.time;
  context.sql.insert(entry);
  return entry.clave;
}

void audit_exit(Context& context, const std::string& key, Response response) {
  context.sql.execute("update seg_auditoria set respuesta = ?, fin = ? where clave = ?", response, now(), key);
}

ClosedBySave::ClosedBySave(Context& context, std::string key) : context_(context) {
  context.state<ClosingBySave>().awaited = std::move(key);
}

ClosedBySave::~ClosedBySave() { context_.state<ClosingBySave>().awaited.clear(); }

std::string close_audit_in_save(Context& context) {
  // The key stays awaited until audit_closed_by_save, so that a save that rolls back leaves it for
  // the next attempt.
  const std::string& key = context.state<ClosingBySave>().awaited;
  if (!key.empty()) audit_exit(context, key, RequestCompleted);
  return key;
}

void audit_closed_by_save(Context& context, std::string key) {
  if (key.empty()) return;
  ClosingBySave& closing = context.state<ClosingBySave>();
  closing.awaited.clear();
  closing.written = std::move(key);
}

bool audit_was_closed_by_save(Context& context, const std::string& key, Response response) {
  ClosingBySave& closing = context.state<ClosingBySave>();
  if (closing.written != key) return false;
  closing.written.clear();
  // The mark is used up even when the answer is false. A window that saved but ends as cancelled
  // is told false, and its own audit_exit then overwrites the response and end that the save
  // wrote.
  return response == RequestCompleted;
}

}  // namespace zelvor::suite
