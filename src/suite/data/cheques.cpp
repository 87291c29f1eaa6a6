#include "suite/data/cheques.h"

#include "suite/data/context.h"
#include "suite/data/currencies.h"

namespace zelvor::suite {

Money cliente_saldocheq_pendacred(Context& context, int id_cliente, std::string_view currency) {
  // Found by their credit dates among the customer's own movements, so that its history of cheques credited long ago
  // is not read.
  const auto national = context.sql.value<Decimal>(
      "select sum(v.importe_mn) from valores_mov m join valores v on v.id_valor = m.id_valor "
      "where m.id_cliente = ? and m.fecha_acreditacion > ? "
      "and v.id_tipo_val = 'CH3' and v.id_estado_valor not in (?, ?) "
      "and m.renglon_nro = (select max(later.renglon_nro) from valores_mov later where later.id_valor = v.id_valor)",
      id_cliente, today(), value_withdrawn, value_in_portfolio);
  return national / rate_on(context, currency, today());
}

}  // namespace zelvor::suite
