#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/text.h"
#include "suite/data/constants.h"
#include "suite/sales_reports/account_rows.h"

namespace zelvor::suite {
class Context;
}

// The settlement of a customer's building contract: its price with taxes, the adjustment vouchers, the monthly
// updates by the construction-cost index (CAC) and the payments, with the running balance, the updated value of the
// house and the share of the contract paid. The settlement window shows it; the regeneration of a plan takes from it
// the share still owed.
namespace zelvor::sales {

using SettlementPercent = Fixed<11, 5>;
// An index of the construction cost is in the tens of thousands.
using CacIndex = Fixed<13, 4>;

// One line of the settlement, as the window lists it and the report prints it: an account row whose columns say
//   fecha_vence, fecha   blank on the price and tax lines, which sort first
//   nro_cuota            the running number of a payment; 0 on every other line
//   debe, haber          the updated value of the house at this line, and what a payment cancels
//   signo                "AMP" on the lines of adjustment vouchers
//   cotizacion           the month's index on an index line, the starting one on the price line; 0 on any other
// and the settlement's own columns below.
struct SettlementLine : suite::AccountRow {
  // Still to pay, and paid, after this line.
  SettlementPercent porcacumulado;
  SettlementPercent porccancelado;
  // The index of two months before a payment.
  Fixed<13, 5> cac_mes_pago;
  SettlementPercent porc_cancelado_valor_actual;
  // Not printed: a line of an adjustment voucher, and the instalment of the account row that a line shows.
  bool adjustment = false;
  int cuota_ctacte = 0;

  bool operator==(const SettlementLine&) const = default;
};

// Who asks: the settlement window, or the regeneration of a plan, whose settlement differs (see `settle`).
enum class SettlementUse { statement, regeneration };

struct ContractRow {
  int id_contrato = 0;
  Date fecha_alta;
  // The date of the starting index.
  Date fecha_desde;
};

// A voucher of improvements, bonuses or reduction of the house type.
struct AdjustmentVoucher {
  int id_trans = 0;
  Decimal imp_total;
  Date fecha;
  // The reduction's text: its first line's description.
  std::string descripcion;
};

// A row of the customer's account with what its voucher and type say of it.
struct SettlementEntry {
  int id_trans = 0;
  int nro_cuota = 0;
  int id_cliente = 0;
  Date fecha_vence;
  std::string descripcion;
  Decimal importe;
  Decimal saldo;
  int id_estado = 0;
  std::string observacion;
  // Of the voucher; a row without one is left out.
  bool has_voucher = false;
  std::string id_tipo_cbte;
  int id_estado_cbte = suite::Est_Cbte_Nuevo;
  Date fecha_d;
  Decimal cotizacion;
  // Of its type; a row without one is left out.
  bool has_type = false;
  std::string letra;
  int compromete_factura = 0;
  int compromete_recibos = 0;
  std::string id_unid_negocio;
};

// Everything the settlement reads, loaded before it runs.
struct SettlementInput {
  int id_cliente = 0;
  std::optional<ContractRow> contract;
  // The contract's first product.
  std::string id_producto;
  std::string descripcion_producto;
  Decimal precio;
  // The first improvement and the first reduction; every bonus.
  std::optional<AdjustmentVoucher> mejora;
  std::vector<AdjustmentVoucher> bonificaciones;
  std::optional<AdjustmentVoucher> reduccion;
  // The adjustment types, which the account's lines leave out.
  std::vector<std::string> adjustment_types;
  // Every quotation of the index currency, by date.
  std::map<Date, Decimal> indices;
  // Days added to an index's date before it is given its month.
  int index_lag = 0;
  // When not blank, only vouchers of types of this business unit count.
  std::string id_unid_negocio;
  std::vector<SettlementEntry> entries;
};

struct Settlement {
  bool has_contract = false;
  int id_contrato = 0;
  Date fecha_alta;
  Date fecha_cac_inicio;
  std::string id_producto;
  std::string descripcion_producto;
  CacIndex cac_inicial;
  // In date order.
  std::vector<SettlementLine> lines;
  // Under the list: "Monto Actualiz. sobre Saldo", "Total Abonado", "Saldo Actual".
  Money total_debe;
  Money total_haber;
  Money saldo;
  // The share of the contract still owed, and the share paid.
  SettlementPercent porc_acumulado;
  Fixed<13, 5> porc_cancelado;
  // The payments for whose month two months before no index is stored.
  int payments_without_index = 0;
};

// The statement and the regeneration settle alike, except that the regeneration lists no bonus and no reduction,
// marks no adjustment line, gives the adjustment the index of its own month, leaves out no credit note of letter
// "L" but numbers it as a payment, takes a payment at its amount (the statement at its open balance when it has
// one), looks for no index of the payment's month, counts every credit as a payment in the percentages and keeps no
// totals. Only the first improvement and the first reduction count.
Settlement settle(const SettlementInput& input, SettlementUse use);

// A line of a delivery note of the customer's plan, of the type of the company's delivery notes.
struct PlannedNote {
  // Its place in date order.
  int nro_cuota = 0;
  Date fecha;
  // The line's quantity, which on a plan's note is its share of the contract.
  Fixed<13, 4> porcentaje;
  Text<20> estado;
};

// The lines of the customer's notes that are not voided, in date order.
std::vector<PlannedNote> planned_notes(suite::Context& context, int id_cliente);

// Reads what `settle` needs for the customer's active contract.
SettlementInput load_settlement_input(suite::Context& context, int id_cliente, const std::string& id_unid_negocio);

}  // namespace zelvor::sales
