#pragma once

#include "tables/cbtes.h"
#include "tables/cbtes_estados.h"
#include "tables/cbtes_tipos.h"
#include "tables/centro_costos.h"
#include "tables/clientes.h"
#include "tables/empresas_suc.h"
#include "tables/transacciones.h"
#include "tables/valores_monedas.h"

namespace zelvor::sales {

// A row of a voucher browse: the voucher and what it refers to. A record that it does not refer to is blank.
struct ListedVoucher {
  Cbtes cbt;
  CbtesTipos cbtt;
  CbtesEstados cbtest;
  ValoresMonedas vmon;
  Clientes cli;
  // The reference customer.
  Clientes cli2;
  EmpresasSuc suc;
  CentroCostos cen;
  Transacciones trans;
};

}  // namespace zelvor::sales
