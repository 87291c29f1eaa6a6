#pragma once

#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"

namespace zelvor::suite {

// Goods that are yet to be scanned or assigned.
struct PendingUnits {
  Text<14> id_producto;
  // Still to be scanned.
  Fixed<13, 4> cantidad;
  Text<100> descripcion;
  // Expected in all, for a dialog that shows it.
  Fixed<13, 4> cantidad_saldo;
  Text<25> lote;
  Date fecha_venc;
  Text<100> serie;
  Text<100> despacho;
  Text<30> analisis;
  int id_cliente = 0;
};

// GCOL:GQ:UBICACION, as context.state<GqUbicacion>(). The caller of a barcode dialog fills it, and scans count it down.
struct GqUbicacion : std::vector<PendingUnits> {};

}  // namespace zelvor::suite
