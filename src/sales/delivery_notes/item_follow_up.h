#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/context.h"

namespace zelvor::sales {

// A line of a voucher, beside the voucher it went into or, when it went into none, the one it came from.
struct FollowedLine {
  std::string id_producto;
  std::string analisis;
  Fixed<13, 2> cantidad;
  std::string descripcion_producto;
  // Of the linked voucher; blank when there is none.
  Date fecha;
  std::string id_tipo_cbte;
  int cbte_nro = 0;
  std::string destinatario;
  std::string observacion;
  // Of the voucher followed.
  std::string nota1;
  std::string nota2;
  int id_trans = 0;
  int reng = 0;
  // The customer's code in the suite before this one.
  std::string cod_ant;
  Fixed<13, 2> precio;
};

// The lines of that voucher, whatever its state, by product. Of several links in one direction the first counts.
std::vector<FollowedLine> follow_lines(db::Sql& sql, int id_trans);

// SEGUIMIENTO:ITEMS: shows the lines of that voucher with what became of them, or where they came from.
void seguimiento_items(suite::Context& context, int id_trans);

}  // namespace zelvor::sales
