#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"

namespace zelvor::suite {

class Context;

// A received cheque as the portfolio query lists it: where it came from, where it went, and its cash period.
struct ChequeInPortfolio {
  int nro = 0;
  std::string banco;
  Date fecha_acred;
  Money importe;
  std::string estado;
  int id_valor = 0;
  // The voucher that brought it in, and the one that took it out when that is another.
  Date ingreso;
  int id_trans_ing = 0;
  std::string cbte_descrip_ing;
  std::string origen;
  Date egreso;
  int id_trans_egr = 0;
  std::string cbte_descrip_egr;
  std::string destino;
  std::string cuit;
  int renglon_nro = 0;
  // Its place within its part of the query.
  int posicion = 0;
  int id_periodo_caja = 0;
  std::string caja_descrip;
  // Of the type of the voucher that took it out, else of the one that brought it in.
  std::string id_unid_negocio;
  std::string unid_descrip;
};

// CHEQUES:RPT: the cheques in the order given, with their total, under the accreditation dates asked for; empty
// dates when none were.
void cheques_rpt(Context& context, const std::vector<ChequeInPortfolio>& cheques, Date desde, Date hasta);

}  // namespace zelvor::suite
