/*
 * Turns an errno value into the Spanish text of an Error, so that the user reads a cause and not a
 * number.
 */
#include "runtime/os_failure.h"

#include <cerrno>
#include <system_error>

#include "runtime/concat.h"
#include "runtime/errors.h"

namespace zelvor::os {
namespace {

std::string reason(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return "no existe el archivo o la carpeta";
    case EACCES:
    case EPERM:
    case EROFS:
      return "no tiene permiso";
    case EISDIR:
      return "es una carpeta";
    case ENOSPC:
    case EDQUOT:
      return "no queda espacio en el disco";
    // Codes without a case above, such as EEXIST, get the system's own message, which need not be
    // Spanish.
    default:
      return std::generic_category().message(error_number);
  }
}

}  // namespace

void fail(const std::string& action, const std::string& subject, int error_number) {
  throw Error(concat("No se puede ", action, " ", subject, ": ", reason(error_number), "."));
}

}  // namespace zelvor::os
