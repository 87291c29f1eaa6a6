#include "suite/data/cheques.h"

#include "suite/data/context.h"
#include "suite/data/currencies.h"

namespace zelvor::suite {

Money cliente_saldocheq_pendacred(Context& context, int id_cliente, std::string_view currency) {
  const auto national = context.sql.value<Decimal>(
      "select sum(v.importe_mn) from cbtes c "
      "join valores v on v.id_trans = c.id_trans "
      "join valores_mov m on m.id_valor = v.id_valor "
      "where c.id_cliente = ? and v.id_tipo_val = 'CH3' and v.id_estado_valor not in (?, ?) "
      "and m.fecha_acreditacion > ? "
      "and m.renglon_nro = (select max(later.renglon_nro) from valores_mov later where later.id_valor = v.id_valor)",
      id_cliente, value_withdrawn, value_in_portfolio, today());
  return national / rate_on(context, currency, today());
}

}  // namespace zelvor::suite
