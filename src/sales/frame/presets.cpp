#include "sales/frame/presets.h"

#include <utility>

#include "db/sql.h"
#include "runtime/concat.h"
#include "suite/data/application.h"
#include "tables/seg_usuarios_var.h"

namespace zelvor::sales {
namespace {

SegUsuariosVar row_for(suite::Context& context, std::string_view procedure, std::string_view variable) {
  SegUsuariosVar row;
  row.id_usuario = context.user();
  row.procedimiento = procedure;
  row.nombre_variable = variable;
  return row;
}

std::optional<SegUsuariosVar> stored(db::Sql& sql, const SegUsuariosVar& row) {
  return sql.find<SegUsuariosVar>(row.id_usuario, row.procedimiento, row.nombre_variable);
}

// False when another window of this user was first.
bool try_to_insert(db::Sql& sql, const SegUsuariosVar& row) {
  try {
    sql.insert(row);
    return true;
  } catch (const db::DatabaseError& error) {
    if (error.kind() != db::DatabaseError::Kind::duplicate_key) throw;
    return false;
  }
}

std::string failure_text(const db::DatabaseError& error) {
  return concat("Error al intentar abrir Seg_Usuarios_Var:", error.what());
}

// Dates and times are kept by their numbers, as the rest of the suite keeps them.
bool is_kept_as_number(const Variable& variable) {
  return variable.type().kind == ValueKind::date || variable.type().kind == ValueKind::time;
}

}  // namespace

std::string fetch_user_var(suite::Context& context, std::string_view procedure, std::string_view variable) {
  SegUsuariosVar row = row_for(context, procedure, variable);
  try {
    if (const auto found = stored(context.sql, row)) return found->valor;
    row.valor = context.app.ini.fetch(procedure, variable);
    try_to_insert(context.sql, row);
  } catch (const db::DatabaseError& error) {
    // Without the database the window cannot open either: the failure is its opening's, not the presets' alone.
    if (error.kind() == db::DatabaseError::Kind::connection_lost) throw;
    context.screen.message(failure_text(error));
  }
  return row.valor;
}

void store_user_var(suite::Context& context, std::string_view procedure, std::string_view variable,
                    std::string_view value) {
  SegUsuariosVar row = row_for(context, procedure, variable);
  row.valor = value;
  try {
    if (stored(context.sql, row) || !try_to_insert(context.sql, row)) context.sql.update(row);
  } catch (const db::DatabaseError& error) {
    if (error.kind() == db::DatabaseError::Kind::connection_lost) throw;
    throw Error(failure_text(error));
  }
}

void Presets::remember(std::string name, Variable variable) {
  const Value text = fetch_user_var(context_, procedure_, name);
  variables_.push_back({std::move(name), variable, text.text()});
  if (text.empty()) return;
  try {
    variable.set(is_kept_as_number(variable) ? Value(text.integer()) : text);
  } catch (const ArithmeticError&) {
    // A value that does not fit leaves the default, and is replaced when the window closes.
  }
}

void Presets::store() const {
  std::vector<std::pair<std::string_view, std::string>> changed;
  for (const auto& [name, variable, stored] : variables_) {
    const Value value = is_kept_as_number(variable) ? Value(variable.get().integer()) : variable.get();
    if (value.text() != stored) changed.emplace_back(name, value.text());
  }
  if (changed.empty()) return;
  // In one transaction: a commit for each variable would write its pages through to the disk again.
  db::Transaction transaction(context_.sql);
  for (const auto& [name, value] : changed) store_user_var(context_, procedure_, name, value);
  transaction.commit();
}

}  // namespace zelvor::sales
