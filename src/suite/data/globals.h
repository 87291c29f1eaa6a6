#pragma once

#include <mutex>
#include <string>
#include <utility>

#include "db/condition.h"
#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/constants.h"

namespace zelvor::suite {

// One value that any thread may read or replace.
template <class T>
class Shared {
 public:
  T get() const {
    const std::scoped_lock lock(mutex_);
    return value_;
  }
  void set(T value) {
    const std::scoped_lock lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

// The GLO: values that say where the user works. The host sets them; picks change the branch and the cash period.
struct Globals {
  Shared<int> id_empresa;
  Shared<int> id_sucursal;
  Shared<std::string> id_unid_negocio;
  Shared<int> id_periodo_caja;
  Shared<int> id_idioma;
  Shared<std::string> encabezado_rpt;
  Shared<std::string> ownername;
  Shared<std::string> tipo_mov;
  // The computer's name, by which the point of sale chooses its branch; blank when it has none.
  Shared<std::string> nombre_equipo;
};

// The GLO: values that a caller sets just before it calls an exported procedure, or reads just after. Each thread
// has its own and a started thread begins with a copy of its starter's, so no window can take another's.
struct Handover {
  Request accion = NoRequest;
  CallingEvent evento = e_Ninguno;
  int id_trans = 0;
  int id_cliente = 0;
  int id_proveedor = 0;
  Date fecha_desde;
  Date fecha_hasta;
  std::string filtro;
  Percent bonif_factura;
  std::string motivoanulacion;
  // The key asked for was accepted.
  bool debug = false;
};

}  // namespace zelvor::suite
