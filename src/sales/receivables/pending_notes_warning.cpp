#include "sales/receivables/pending_notes_warning.h"

#include "runtime/concat.h"
#include "runtime/picture.h"

namespace zelvor::sales {
namespace {

const std::string open_lines =
    "select sum(i.cantidad_saldo) from cbtes c join cbtes_items i on i.id_trans = c.id_trans"
    " join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
    " where c.id_cliente = ? and i.cantidad_saldo > 0 and c.id_estado_cbte in (?, ?) and ";

void warn(suite::Context& context, int id_cliente, const Decimal& sum, std::string_view text, std::string_view title) {
  if (sum <= 0) return;
  context.screen.message(concat("ATENCION: Este Cliente tiene ", Picture("n_4").format(sum), text), title,
                         ui::Icon::stop);
  context.call("CONSULTA:ITEMS:REMITIDOS:POR_CLIENTE", {id_cliente});
}

Decimal of_type(suite::Context& context, int id_cliente, const std::string& type) {
  return context.sql.value<Decimal>(open_lines + "c.id_tipo_cbte = ?", id_cliente, suite::Est_Cbte_Pendiente,
                                    suite::Est_Cbte_Parcial, type);
}

}  // namespace

void warn_of_pending_notes(suite::Context& context, int id_cliente) {
  if (context.param_int("REM_Pend_Ctacte") == 1) {
    const Decimal sum = context.sql.value<Decimal>(open_lines + "t.compromete_remitos in (1, -1)", id_cliente,
                                                   suite::Est_Cbte_Pendiente, suite::Est_Cbte_Parcial);
    return warn(context, id_cliente, sum, " items en remitos pendientes de facturar", "REMITOS PENDIENTES");
  }
  if (const std::string type = context.param_text("Rem_A_Validar_FC"); !type.empty()) {
    warn(context, id_cliente, of_type(context, id_cliente, type), " productos pendientes", "REMITOS PENDIENTES");
  }
  if (const std::string type = context.param_text("REM_CONS_VALID_FC"); !type.empty()) {
    warn(context, id_cliente, of_type(context, id_cliente, type), " productos en consignación pendientes",
         "CONSIGNACIONES PENDIENTES");
  }
}

}  // namespace zelvor::sales
