/*
 * Numbers a new receipt, checks each debt it collects under lock, and writes the account, link,
 * cash and value rows that belong to it. ReceiptRows keeps references to the receipt's header and
 * description, so both must be filled in, transaction id included, before the first row is added.
 * Its account rows share one running number, by which links and receipt lines point at them.
 */
#include "suite/sales_services/receipt_rows.h"

#include "runtime/concat.h"
#include "suite/data/constants.h"
#include "suite/data/context.h"
#include "suite/data/numbering.h"
#include "suite/data/transitions.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_services/receipt.h"
#include "tables/cajas_mov.h"
#include "tables/cbtes_aplica.h"

namespace zelvor::suite {
namespace {

constexpr int cash_movement_receipt = 7;

}  // namespace

std::string number_receipt(Context& context, Cbtes& cbt, const CbtesTipos& type) {
  // The id that the form showed may be another voucher's by now, and that voucher's number would not count as taken.
  cbt.id_trans = 0;
  if (cbt.comprobante_nro == 0) {
    cbt.comprobante_nro = take_free_number(context, cbt);
  } else {
    // The lock comes before the test, so two saves that typed the same number cannot both find it
    // free.
    lock_counter(context, cbt.id_tipo_cbte);
    if (is_number_taken(context, cbt, cbt.comprobante_nro)) throw Error("Comprobante Duplicado", "Atención");
    if (!words_of(type).numbering.is_by_hand()) advance_counter_past(context, cbt.id_tipo_cbte, cbt.comprobante_nro);
  }
  return cbtes_descrip(cbt, type);
}

LockedInstalment lock_collected(db::Sql& sql, const Cbtes& receipt, const ClientesCtacte& debt,
                                const Decimal& collected) {
  LockedInstalment locked = lock_instalment(sql, debt.id_trans, debt.nro_cuota);
  const auto& [voucher, instalment] = locked;
  // The debt was read before the lock, so everything is compared again here. With 100 owed,
  // collecting 40 passes the amount tests, while 120 or -40 throws. Presence is tested first
  // because the later terms dereference both records.
  if (!voucher || !instalment || !is_open(voucher->id_estado_cbte) || !is_open(instalment->id_estado_cbte) ||
      instalment->saldo.sign() != collected.sign() || instalment->saldo.abs() < collected.abs() ||
      instalment->id_cliente != receipt.id_cliente || instalment->id_moneda != debt.id_moneda) {
    throw DebtChanged(concat("La cuota ", debt.nro_cuota, " de ", debt.descripcion,
                             " fue cobrada, modificada o anulada desde otro puesto.|El recibo no se guardó."),
                      "Atención");
  }
  return locked;
}

int ReceiptRows::add_collected(int id_trans, int nro_cuota, const Money& amount, std::string_view id_moneda) {
  // What is collected lowers the customer's account, hence the sign: 300 collected becomes a row
  // of -300.
  return add_account_row({.importe = -amount,
                          .id_moneda = id_moneda,
                          .id_estado_cbte = transitions::fulfilled_row,
                          .id_trans_o = id_trans,
                          .nro_cuota_o = nro_cuota});
}

void ReceiptRows::add_payment_on_account(const Money& amount, std::string_view id_moneda) {
  if (amount.is_zero()) return;
  ClientesCtacte credit{.importe = -amount,
                        .saldo = -amount,
                        .id_moneda = cbt_.id_moneda,
                        .id_estado_cbte = transitions::partly_applied_row};
  if (!id_moneda.empty()) credit.id_moneda = id_moneda;
  const int row = add_account_row(credit);
  // The link names no origin voucher, only this receipt and its credit row; the window of
  // applications leaves such links out.
  sql_.insert(CbtesAplica{.id_trans_d = cbt_.id_trans, .item_d = row, .importe = amount});
}

void ReceiptRows::add_cash_movement(const Money& received, int id_periodo_caja) {
  sql_.insert(CajasMov{.id_trans = cbt_.id_trans,
                       .id_estado_mov_caja = born_in(transitions::cash_movement_born, cash_movement_done),
                       .importe = received,
                       .descripcion = description_,
                       .id_periodo_caja = id_periodo_caja,
                       .id_tipo_mov_caja = cash_movement_receipt,
                       .fecha_d = cbt_.fecha_d});
}

void ReceiptRows::add_values(PaymentValues values, int id_periodo_caja) {
  // This changes the by-value parameter before it is stored, so a caller that passed a copy keeps
  // its own values as they were.
  hold_card_values(values, cbt_.fecha_d);
  valores_guardar(sql_, std::move(values), {cbt_.id_trans, cbt_.id_cliente, id_periodo_caja});
}

int ReceiptRows::add_account_row(ClientesCtacte row) {
  row.id_trans = cbt_.id_trans;
  // Counts from 1 and is not reset, so one ReceiptRows object serves exactly one receipt.
  row.nro_cuota = ++account_rows_;
  row.id_cliente = cbt_.id_cliente;
  row.fecha_d = cbt_.fecha_d;
  row.fecha_t = cbt_.fecha_t;
  row.descripcion = description_;
  sql_.insert(row);
  return row.nro_cuota;
}

}  // namespace zelvor::suite
