#include "sales/orders/order_copy.h"

#include <optional>

#include "sales/frame/refusal.h"
#include "suite/data/voiding.h"
#include "tables/cbtes.h"

namespace zelvor::sales {
namespace {

using suite::Context;

// The copy's transaction, or nothing when the database refused it, which the clerk is told. A copy that fails half-way
// is rolled back whole.
std::optional<int> copy_order(Context& context, int id_trans) {
  std::string refusal;
  try {
    db::Transaction transaction(context.sql);
    const db::Row answer = context.sql.call("QP_Cbtes_Copiar", {id_trans, context.user(), 0}).at(0);
    if (answer.at(0).integer() == 0) {
      transaction.commit();
      return answer.at(7).integer();
    }
    refusal = trim(answer.at(5).text());
  } catch (const db::DatabaseError& failure) {
    refusal = std::string("No se pudo copiar el pedido.|") + failure.what();
  }
  refuse(context, refusal, "Error");
  return std::nullopt;
}

void void_abandoned_copy(Context& context, int id_trans) {
  try {
    suite::anular_cbte(context, id_trans);
  } catch (const Error& failure) {
    refuse(context, std::string("Ocurrio un error al anular!|") + failure.what(), "Error");
  }
}

constexpr std::string_view unsaved_copy_refusal = "El pedido es una copia que aún no se guardó: no puede reemplazarse.";

// A copy that its form has not stored yet is new and has no number; it may still be abandoned.
bool is_unsaved_copy(const std::optional<Cbtes>& order) {
  return order && order->id_estado_cbte == suite::Est_Cbte_Nuevo && order->comprobante_nro == 0;
}

void open_copy(Context& context, int id_trans, suite::CallingEvent event) {
  if (event == suite::e_Ped_Reemplazar && is_unsaved_copy(context.sql.find<Cbtes>(id_trans))) {
    refuse(context, unsaved_copy_refusal, "Atención");
    return;
  }
  const std::optional<int> copy = copy_order(context, id_trans);
  if (!copy || *copy == 0) return;
  const std::optional<Cbtes> cbt = context.sql.find<Cbtes>(*copy);
  if (!cbt) return;

  Cbtes& handed = context.record<Cbtes>();
  handed = *cbt;
  if (event == suite::e_Ped_Reemplazar) {
    // Only in the form's buffer: its save stores them, and a cancelled replacement leaves the copy without them.
    handed.id_trans_origen = id_trans;
    handed.id_cond_pago = 0;
  }
  context.request = suite::ChangeRecord;
  context.handover.evento = event;
  context.call("PEDIDOS:FICHA");
  // A form that never opened takes no calling event: the next one must not find this one's.
  context.handover.evento = suite::e_Ninguno;
  if (context.response == suite::RequestCancelled) void_abandoned_copy(context, *copy);
}

}  // namespace

void pedido_copiar(Context& context, int id_trans) { open_copy(context, id_trans, suite::e_Ped_Copiar); }

void pedido_reemplazar(Context& context, int id_trans) { open_copy(context, id_trans, suite::e_Ped_Reemplazar); }

void retire_replaced_order(Context& context, int replaced, int replacement) {
  context.sql.execute("delete from cbtes_aplica where id_trans = ? and id_trans_d = ?", replaced, replacement);
  // One that was voided meanwhile is retired already.
  suite::anular_cbte(context, replaced);
}

}  // namespace zelvor::sales
