#include "suite/data/voucher_words.h"

#include <string>

#include "runtime/text.h"
#include "suite/data/context.h"

namespace zelvor::suite {

Numbering::Numbering(std::string_view tipo_num) {
  const std::string kind = trim(tipo_num);
  if (kind == "AUT") kind_ = Kind::by_counter;
  if (kind == "SEM") kind_ = Kind::proposed;
  if (kind == "DEP") kind_ = Kind::shared;
  if (kind == "MAN") kind_ = Kind::by_hand;
}

AccountSide account_side(int compromete_factura, int compromete_recibos) {
  if (compromete_factura == 1 || compromete_recibos == -1) return AccountSide::debit;
  if (compromete_factura == -1 || compromete_recibos == 1) return AccountSide::credit;
  return AccountSide::neither;
}

TypeWords::TypeWords(const CbtesTipos& type)
    : numbering(type.tipo_num.str()),
      electronic_mark(type.flag_electronico != 0),
      electronic_pdf_mark(type.flag_electronico == 1),
      born_awaiting_authorisation(type.id_estado_cbte == Est_Cbte_Pend_Autoriz),
      side(account_side(type.compromete_factura, type.compromete_recibos)),
      most_lines(type.cant_max_lineas > 0 ? type.cant_max_lineas : 0) {}

int imported_lines_cap(Context& context, const TypeWords& type) {
  return context.param_int("Limitar_items_fac") == 1 ? type.most_lines : 0;
}

bool awaits_printing(const Cbtes& cbt) {
  return in_void_state(cbt.id_estado_cbte) && cbt.comprobante_nro == 0 && cbt.flag_anulado == 0;
}

bool is_void(const Cbtes& cbt) { return in_void_state(cbt.id_estado_cbte) && !awaits_printing(cbt); }

}  // namespace zelvor::suite
