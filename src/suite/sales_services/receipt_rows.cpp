#include "suite/sales_services/receipt_rows.h"

#include "suite/data/constants.h"
#include "tables/cajas_mov.h"
#include "tables/cbtes_aplica.h"

namespace zelvor::suite {
namespace {

constexpr int cash_movement_receipt = 7;

}  // namespace

int ReceiptRows::add_collected(int id_trans, int nro_cuota, const Money& amount, std::string_view id_moneda) {
  return add_account_row({.importe = -amount,
                          .id_moneda = id_moneda,
                          .id_estado_cbte = Est_Cbte_Cumplido,
                          .id_trans_o = id_trans,
                          .nro_cuota_o = nro_cuota});
}

void ReceiptRows::add_payment_on_account(const Money& amount) {
  if (amount.is_zero()) return;
  const int row = add_account_row(
      {.importe = -amount, .saldo = -amount, .id_moneda = cbt_.id_moneda, .id_estado_cbte = Est_Cbte_Parcial});
  sql_.insert(CbtesAplica{.id_trans_d = cbt_.id_trans, .item_d = row, .importe = amount});
}

void ReceiptRows::add_cash_movement(const Money& received, int id_periodo_caja) {
  sql_.insert(CajasMov{.id_trans = cbt_.id_trans,
                       .id_estado_mov_caja = cash_movement_done,
                       .importe = received,
                       .descripcion = description_,
                       .id_periodo_caja = id_periodo_caja,
                       .id_tipo_mov_caja = cash_movement_receipt,
                       .fecha_d = cbt_.fecha_d});
}

int ReceiptRows::add_account_row(ClientesCtacte row) {
  row.id_trans = cbt_.id_trans;
  row.nro_cuota = ++account_rows_;
  row.id_cliente = cbt_.id_cliente;
  row.fecha_d = cbt_.fecha_d;
  row.fecha_t = cbt_.fecha_t;
  row.descripcion = description_;
  sql_.insert(row);
  return row.nro_cuota;
}

}  // namespace zelvor::suite
