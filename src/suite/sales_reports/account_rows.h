#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"

namespace zelvor::suite {

// A row of a customer's account as the account window lists it and the account reports print it. Amounts are kept
// in the row's own currency (only when that is not the national one) and in national currency (the _mc columns).
// A contract's settlement lists its lines in the same shape, with a few columns of its own.
struct AccountRow {
  Date fecha_vence;
  Date fecha;
  Text<100> descripcion;
  int nro_cuota = 0;
  Money debe;
  Money haber;
  Money saldo;
  Money acumulado;
  Text<200> observacion;
  int id_trans = 0;
  int id_cliente = 0;
  Money importe;
  int id_estado = 0;
  int id_trans_o = 0;
  int nro_cuota_o = 0;
  Text<3> signo;
  Money debe_mc;
  Money haber_mc;
  Money saldo_mc;
  Money acumulado_mc;
  // The row's rate of exchange; on a settlement's line, the construction-cost index, in the tens of thousands.
  Fixed<13, 4> cotizacion;
  // Of the pending list only.
  Date fecha_contacto;
  Date fechapresentarj;
  Text<20> id_tarjeta;
  Text<50> descriptarjeta;

  bool operator==(const AccountRow&) const = default;
};
using AccountRows = std::vector<AccountRow>;

}  // namespace zelvor::suite
