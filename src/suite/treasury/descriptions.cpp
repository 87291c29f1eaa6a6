/*
 * Builds the short texts that name a payment value or a cash period's register.
 */
#include "suite/treasury/descriptions.h"

#include "runtime/concat.h"
#include "tables/bancos.h"
#include "tables/cajas.h"
#include "tables/cajas_periodos.h"
#include "tables/valores_tarjetas_cred.h"
#include "tables/valores_tipos.h"

namespace zelvor::suite {
namespace {

// Only the end of a card's number is ever shown.
std::string last_digits(const std::string& number) {
  // "1234567890" gives "7890"; a number of four characters or fewer comes back whole.
  constexpr std::size_t shown = 4;
  return number.size() > shown ? number.substr(number.size() - shown) : number;
}

}  // namespace

std::string valor_descrip(db::Sql& sql, const PaymentValue& value) {
  if (value.id_tipo_val == Tipo_Val_Cheque) {
    return clip(concat("Cheque Nro. ", value.valor_nro, " ", sql.find_or_blank<Bancos>(value.id_banco).descripcion));
  }
  const auto card = value.id_tarjeta.empty() ? std::nullopt : sql.find<ValoresTarjetasCred>(value.id_tarjeta);
  // A value with no card, or with one that is not in the table, is named by its kind. This must
  // come before the lines below, which read the card.
  if (!card) return sql.find_or_blank<ValoresTipos>(value.id_tipo_val).descripcion;
  if (value.id_tipo_val == Tipo_Val_Cupon) return clip(concat(card->descripcion, " ", value.codigo_cupon));

  const std::string name = clip(concat(card->descripcion, " ", last_digits(value.tarjeta_nro)));
  // Three instalments add ", 3 cuotas"; 0 or 1 adds nothing.
  return value.cant_cuotas > 1 ? concat(name, ", ", value.cant_cuotas, " cuotas") : name;
}

// Goes from the period to its register; a period whose register is not found also gives a blank
// name.
std::string cajas_descrip(db::Sql& sql, int id_periodo_caja) {
  const auto period = sql.find<CajasPeriodos>(id_periodo_caja);
  return period ? sql.find_or_blank<Cajas>(period->id_caja).descripcion.str() : "";
}

}  // namespace zelvor::suite
