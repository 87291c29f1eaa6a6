/*
 * Builds the texts that name a voucher to people from its header and its type's row, and writes
 * the order's number into a voucher's first note.
 */
#include "suite/data/voucher_description.h"

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::suite {

std::string voucher_number(const Cbtes& voucher) {
  // Branch 3 and number 45 give "0003-00000045".
  return pad_left(concat(voucher.id_sucursal), 4, '0') + "-" + pad_left(concat(voucher.comprobante_nro), 8, '0');
}

std::string cbtes_descrip(const Cbtes& voucher, const CbtesTipos& type) {
  // The type's id stands in for a blank short description, so a type row that was not found still
  // yields a name.
  std::string name = type.descrip_corta.empty() ? voucher.id_tipo_cbte.str() : type.descrip_corta.str();
  if (!type.letra.empty()) name += " " + type.letra;
  return name + " " + voucher_number(voucher);
}

std::string cbtes_descrip(Context& context, const Cbtes& voucher) {
  return cbtes_descrip(voucher, context.sql.find_or_blank<CbtesTipos>(voucher.id_tipo_cbte));
}

void note_order_number(Context& context, Cbtes& voucher, std::string_view number, std::string_view follows) {
  if (!context.param_on("Guardar_ped_dp1")) return;
  const std::string note = concat("Nro.Pedido: ", number);
  // This replaces the whole note: number 123 with "Urgente" after it gives "Nro.Pedido: 123
  // Urgente".
  voucher.nota_part1 = follows.empty() ? note : concat(note, " ", follows);
}

}  // namespace zelvor::suite
