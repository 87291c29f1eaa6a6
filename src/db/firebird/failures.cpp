/*
 * Sorts a Firebird failure by the codes in its status and builds the DatabaseError for it: advice
 * in Spanish, followed by the engine's own words when the engine reported the failure. A failure
 * to open a database is first reduced to an Obstacle, which picks the advice, while failures of
 * statements and commits go straight from codes to a text. One failure may carry several codes, so
 * the order of the tests decides, and network trouble comes first. The functions return the error
 * and leave the throwing to their caller.
 */
#include "db/firebird/failures.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace zelvor::db::firebird {
namespace {

using Kind = DatabaseError::Kind;

constexpr std::string_view restore_advice = "Restaure la última copia de seguridad o pida ayuda a su administrador.";

// A status is a list of tagged arguments.
bool has_argument(const fb::FbException& failure, std::intptr_t tag, std::initializer_list<std::intptr_t> values) {
  // An argument is a tag and one value, except isc_arg_cstring, which is followed by a length and
  // a pointer. Stepping over that one by two would take its pointer for the next tag.
  for (const std::intptr_t* item = failure.getStatus()->getErrors(); *item != isc_arg_end;
       item += *item == isc_arg_cstring ? 3 : 2) {
    // The tag has to match too, because an errno under isc_arg_unix and a Firebird code under
    // isc_arg_gds are separate numberings. The search goes on to the end, since the telling code
    // may follow a general one.
    if (item[0] == tag && std::ranges::count(values, item[1]) > 0) return true;
  }
  return false;
}

// Kept apart from is_connection_lost because obstacle_of gives the shutdown codes other advice:
// there the server did answer.
bool is_network_failure(const fb::FbException& failure) {
  return has_code(failure, {isc_network_error, isc_net_read_err, isc_net_write_err, isc_net_connect_err,
                            isc_net_lookup_err, isc_lost_db_connection, isc_conn_lost, isc_connect_reject});
}

bool is_connection_lost(const fb::FbException& failure) {
  return is_network_failure(failure) || has_code(failure, {isc_shutdown, isc_att_shutdown, isc_bad_db_handle});
}

bool is_damage(const fb::FbException& failure) {
  return has_code(failure, {isc_bad_db_format, isc_wrong_ods, isc_db_corrupt, isc_bug_check, isc_badpagtyp,
                            isc_bad_checksum, isc_page_type_err});
}

// The first match wins, so specific causes stand before general ones. A file that may not be
// opened reports isc_io_error, isc_io_open_err and EACCES together: it must come out as forbidden,
// and would be called missing or damaged if those tests ran earlier.
Obstacle obstacle_of(const fb::FbException& failure) {
  if (is_network_failure(failure)) return Obstacle::unreachable;
  if (has_code(failure, {isc_login})) return Obstacle::wrong_password;
  if (has_code(failure, {isc_login_error, isc_att_shutdown, isc_charset_not_found})) return Obstacle::server_refused;
  if (has_code(failure, {isc_already_opened, isc_shutdown, isc_shutinprog, isc_lock_timeout})) return Obstacle::locked;
  if (has_code(failure, {isc_db_or_file_exists}) || has_argument(failure, isc_arg_unix, {EEXIST})) {
    return Obstacle::exists;
  }
  if (has_argument(failure, isc_arg_unix, {EROFS})) return Obstacle::read_only;
  if (has_code(failure, {isc_no_priv, isc_conf_access_denied}) ||
      has_argument(failure, isc_arg_unix, {EACCES, EPERM})) {
    return Obstacle::forbidden;
  }
  if (has_code(failure, {isc_io_open_err})) return Obstacle::missing;
  if (has_code(failure, {isc_io_create_err})) return Obstacle::not_created;
  // A failed write, as on a full disk, is no sign of damage, but its isc_io_error would match the
  // next test.
  if (has_code(failure, {isc_io_write_err})) return Obstacle::unknown;
  if (is_damage(failure) || has_code(failure, {isc_io_error})) return Obstacle::damaged;
  return Obstacle::unknown;
}

std::string advice_for(Obstacle obstacle, const Address& address) {
  const std::string name = fmt::format("\"{}\"", address.database);
  switch (obstacle) {
    case Obstacle::missing:
      return fmt::format("No se encuentra la base de datos {}. Revise su ubicación en la configuración.", name);
    case Obstacle::exists:
      return fmt::format("La base de datos {} ya existe y no se reemplaza. Elija otro nombre.", name);
    case Obstacle::not_created:
      return fmt::format(
          "No se puede crear la base de datos {}. Verifique que no exista ya y que se pueda escribir en su carpeta.",
          name);
    case Obstacle::forbidden:
      return fmt::format("No tiene permiso para usar la base de datos {}. Pídalo a su administrador.", name);
    case Obstacle::read_only:
      return fmt::format(
          "El archivo de la base de datos {} es de solo lectura, o está en un disco de solo lectura, y el programa "
          "necesita escribir en él. Permita escribir en el archivo, o pídaselo a su administrador.",
          name);
    case Obstacle::locked:
      return fmt::format(
          "La base de datos {} está bloqueada por otro programa u otro usuario. Ciérrelo y vuelva a intentar, o "
          "conéctese a través de un servidor.",
          name);
    case Obstacle::damaged:
      return fmt::format("El archivo {} está dañado o no es una base de datos de Firebird 3. {}", name, restore_advice);
    case Obstacle::wrong_password:
      return fmt::format(
          "El servidor de base de datos no aceptó el usuario \"{}\" o su contraseña. Revíselos en la configuración.",
          address.user);
    case Obstacle::server_refused:
      return fmt::format(
          "El servidor de base de datos \"{}\" no admitió la conexión con la base de datos {}. Si se está deteniendo "
          "o iniciando, espere un momento y vuelva a intentar; si no, revise la configuración del servidor.",
          address.server, name);
    case Obstacle::unreachable:
      return fmt::format(
          "No se puede conectar con el servidor de base de datos \"{}\". Verifique que esté encendido, que la red "
          "funcione y que su nombre figure bien en la configuración.",
          address.server);
    // With each enumerator listed and no default, a compiler that checks switches can point out a
    // new one left without advice.
    case Obstacle::unknown:
      break;
  }
  return fmt::format("No se puede abrir la base de datos {}. Revise la configuración.", name);
}

// The buffer starts zeroed and its last byte is withheld from formatStatus, so the words end in a
// zero even when they are cut at 2047 bytes. Such a cut can split a character, hence valid_utf8.
DatabaseError with_engine_words(Kind kind, std::string_view advice, const fb::FbException& failure) {
  std::array<char, 2048> words{};
  master().getUtilInterface()->formatStatus(words.data(), words.size() - 1, failure.getStatus());
  return {kind, fmt::format("{}\n\n{}", advice, valid_utf8(words.data()))};
}

}  // namespace

bool has_code(const fb::FbException& failure, std::initializer_list<std::intptr_t> codes) {
  return has_argument(failure, isc_arg_gds, codes);
}

// For obstacles found without asking the engine, such as an empty database name, so there are no
// engine words to add.
DatabaseError open_failure(Obstacle obstacle, const Address& address) {
  return {Kind::other, advice_for(obstacle, address)};
}

// The text and the kind are decided separately: isc_shutdown gets the advice for a locked
// database, yet its kind is connection_lost.
DatabaseError open_failure(const fb::FbException& failure, const Address& address) {
  Obstacle obstacle = obstacle_of(failure);
  // Only a server is ever stopping or starting.
  if (obstacle == Obstacle::server_refused && address.server.empty()) obstacle = Obstacle::unknown;
  // A server that is ending its connections refuses new ones too, and one that is starting refuses logins for a moment.
  const Kind kind =
      obstacle == Obstacle::unreachable || obstacle == Obstacle::server_refused || is_connection_lost(failure)
          ? Kind::connection_lost
          : Kind::other;
  return with_engine_words(kind, advice_for(obstacle, address), failure);
}

DatabaseError statement_failure(const fb::FbException& failure) {
  if (is_connection_lost(failure)) {
    return with_engine_words(Kind::connection_lost,
                             "Se perdió la conexión con la base de datos. Verifique la red y el servidor, y vuelva a "
                             "intentar la operación.",
                             failure);
  }
  // Both codes count as duplicates: one names a violated key constraint, the other a repeated
  // value in a unique index.
  if (has_code(failure, {isc_unique_key_violation, isc_no_dup})) {
    return with_engine_words(Kind::duplicate_key, "Ya existe un registro con esa clave.", failure);
  }
  // The last, when a row that a statement waited for kept changing until the time to wait ran out.
  if (has_code(failure, {isc_lock_timeout, isc_lock_conflict, isc_deadlock, isc_update_conflict, isc_no_cur_rec})) {
    // Deadlocks and update conflicts share this kind with a wait that timed out, so a caller can
    // tell them apart only by the engine's words.
    return with_engine_words(Kind::lock_timeout, held_row_advice, failure);
  }
  if (is_damage(failure)) {
    return with_engine_words(Kind::other, fmt::format("La base de datos está dañada. {}", restore_advice), failure);
  }
  return with_engine_words(Kind::other, "La base de datos rechazó la operación.", failure);
}

// Only a lost connection needs its own text here. Other failures are sorted as a statement's are,
// so a duplicate found at commit is still reported as duplicate_key.
DatabaseError commit_failure(const fb::FbException& failure) {
  if (!is_connection_lost(failure)) return statement_failure(failure);
  // The server may have committed and only its answer been lost.
  return with_engine_words(Kind::connection_lost,
                           "Se perdió la conexión con la base de datos al confirmar la operación. Verifique si quedó "
                           "guardada antes de repetirla.",
                           failure);
}

}  // namespace zelvor::db::firebird
