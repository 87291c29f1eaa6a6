/*
 * Stores how a voucher is paid: its cash movement with the concept line, its payment values, and
 * the coupons it uses up. The voucher must have its id_trans, type and total by then, because the
 * rows are keyed, signed and described from them. A cash movement is not updated in place but
 * taken out, changed and inserted again. Database work in the three save functions goes through
 * save_step, with a message for each step, and none of them commits: the caller's transaction
 * does.
 */
#include "sales/voucher_rules/voucher_payment.h"

#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "suite/treasury/cash_concept.h"
#include "suite/treasury/coupons.h"
#include "tables/cajas_mov.h"
#include "tables/cajas_mov_conceptos.h"
#include "tables/clientes.h"

namespace zelvor::sales {
namespace {

// Stored as they stand in id_tipo_mov_caja; the enum is unscoped so that they convert to a number
// without a cast.
enum CashMovementKind { cash_sale = 11, cash_refund = 15 };

constexpr std::string_view movement_failure = "Error al agregar en cajas_mov.";

// Removes the voucher's movement, and answers it.
std::optional<CajasMov> take_out_movement(db::Sql& sql, int id_trans) {
  std::optional<CajasMov> movement = sql.lock<CajasMov>(id_trans);
  if (movement) {
    sql.remove_where<CajasMovConceptos>(col(&CajasMovConceptos::id_trans) == id_trans);
    sql.remove(*movement);
  }
  return movement;
}

}  // namespace

void save_cash_movement(suite::Context& context, const Voucher& voucher, const CashMovementOptions& options) {
  db::Sql& sql = context.sql;
  const Cbtes& cbt = voucher.cbt;
  // An id that was just taken has nothing stored under it yet.
  const auto stored = options.first_save
                          ? std::nullopt
                          : save_step(movement_failure, [&] { return take_out_movement(sql, cbt.id_trans); });
  // The old movement is already out by now, so a voucher changed from cash to account ends up with
  // none.
  if (!voucher.is_cash()) return;

  const int first_state =
      suite::words_of(voucher.type).prints_on_save ? suite::cash_movement_on_hold : suite::cash_movement_done;
  // A movement that was taken out comes back with its state and every column not set below. Only a
  // new one gets first_state.
  CajasMov movement = stored.value_or(
      CajasMov{.id_trans = cbt.id_trans,
               .id_estado_mov_caja = suite::born_in(suite::transitions::cash_movement_born, first_state)});
  // A total of 100 is stored as 100 for an invoice and as -100 for a credit note.
  movement.importe = cbt.imp_total * voucher.sign();
  movement.descripcion = suite::cbtes_descrip(cbt, voucher.type);
  // With no period in the voucher, a movement that was stored before keeps its own.
  if (voucher.id_periodo_caja != 0) movement.id_periodo_caja = voucher.id_periodo_caja;
  movement.id_tipo_mov_caja = voucher.sign() > 0 ? cash_sale : cash_refund;
  movement.fecha_d = cbt.fecha_d;
  movement.fecha_t = Time::midnight();
  save_step(movement_failure, [&] { sql.insert(movement); });

  save_step("Error al agregar en cajas_mov_conceptos.", [&] {
    // The form's customer serves only if it is still the voucher's; otherwise the row is read
    // again.
    const bool held = options.customer && options.customer->id_cliente == cbt.id_cliente;
    const Clientes customer = held ? *options.customer : sql.find_or_blank<Clientes>(cbt.id_cliente);
    sql.insert(CajasMovConceptos{.id_trans = cbt.id_trans,
                                 .item = 1,
                                 .id_concepto = suite::cash_concept_of(context, customer),
                                 .importe = cbt.imp_total,
                                 .id_estado_concepto = movement.id_estado_mov_caja,
                                 .id_periodo_caja = movement.id_periodo_caja});
  });
}

void set_cash_movement_state(db::Sql& sql, int id_trans, suite::CashMovementState state) {
  suite::store_cash_movement_state(sql, suite::transitions::cash_movement_with_voucher, id_trans, state);
}

void save_payment_values(db::Sql& sql, Voucher& voucher, bool first_save) {
  const suite::ValuesOwner owner{.id_trans = voucher.cbt.id_trans,
                                 .id_cliente = voucher.cbt.id_cliente,
                                 .id_periodo_caja = voucher.id_periodo_caja,
                                 .nothing_stored = first_save};
  // The list that valores_guardar answers replaces the voucher's, so later steps work with that
  // one.
  voucher.values =
      save_step("Error al guardar los valores.", [&] { return suite::valores_guardar(sql, voucher.values, owner); });
}

void redeem_coupons(db::Sql& sql, Voucher& voucher) {
  save_step("ERROR AL CERRAR EL CUPON", [&] {
    for (const suite::PaymentValue& value : voucher.coupons) {
      const auto found = suite::find_coupon(sql, value.codigo_cupon);
      // The state is judged on the locked row, not on what find_coupon read. As each coupon is
      // stored before the next is looked up, one listed twice throws the second time.
      const auto coupon = found ? sql.lock<Cbtes>(found->id_trans) : std::nullopt;
      if (!coupon) continue;
      // Another workstation may have taken it since it was typed.
      Cbtes redeemed = *coupon;
      if (!take(transitions::redeem_coupon, redeemed, suite::Est_Cbte_Canjeado)) {
        throw Error("El cupón " + value.codigo_cupon + " ya fue canjeado.", "Atención");
      }
      store_state(sql, redeemed);
    }
  });
  // Reached only when every coupon went through; after an error the list is still whole.
  voucher.coupons.clear();
}

}  // namespace zelvor::sales
