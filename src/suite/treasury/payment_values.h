#pragma once

#include <string_view>
#include <vector>

#include "db/sql.h"
#include "suite/data/constants.h"
#include "tables/valores.h"

namespace zelvor::suite {

// One way in which a voucher is paid. Its id_valor is 0 until it is stored.
using PaymentValue = Valores;
// GCOL:VALORES. It belongs to the voucher being edited, so no form can see another's.
using PaymentValues = std::vector<PaymentValue>;

// The kinds (ID_TIPO_VAL) that have rules of their own.
inline constexpr std::string_view Tipo_Val_Efectivo = "EFE";
inline constexpr std::string_view Tipo_Val_Cheque = "CH3";
inline constexpr std::string_view Tipo_Val_Tarjeta = "TAR";
inline constexpr std::string_view Tipo_Val_Financiacion = "FIN";
inline constexpr std::string_view Tipo_Val_Ajuste = "AJU";
inline constexpr std::string_view Tipo_Val_Cupon = "CUP";

// VALORES:TOTALIZAR, in national currency.
Decimal valores_totalizar(const PaymentValues& values);

// Card and financing values are held until they are credited; their empty dates become the voucher's.
void hold_card_values(PaymentValues& values, Date fecha);

// VALORES:CARGAR: the stored values of a voucher, in the order in which they were entered.
PaymentValues valores_cargar(db::Sql& sql, int id_trans);

// VALORES:CARGARCTASCONT: gives each value the account of its kind.
void valores_cargarctascont(db::Sql& sql, PaymentValues& values);

struct ValuesOwner {
  int id_trans = 0;
  int id_cliente = 0;
  int id_periodo_caja = 0;
  // The id was taken for this save, so no value can be stored under it yet.
  bool nothing_stored = false;
};

// VALORES:GUARDAR: makes the voucher's stored values equal to these, all or nothing, and answers them as stored.
// Those loaded from another voucher are stored anew. One that the voucher already has keeps its id, state and
// movements, and cannot be dropped once it has moved on.
PaymentValues valores_guardar(db::Sql& sql, PaymentValues values, const ValuesOwner& owner);

}  // namespace zelvor::suite
