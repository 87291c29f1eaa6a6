/*
 * Finds a coupon voucher by its code and decides whether it can be used on a given day.
 */
#include "suite/treasury/coupons.h"

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "suite/data/constants.h"
#include "suite/data/voucher_words.h"

namespace zelvor::suite {

std::optional<Cbtes> find_coupon(db::Sql& sql, std::string_view code) {
  // A blank code stops here, so it cannot match a voucher whose external number is blank.
  if (trim(code).empty()) return std::nullopt;
  return sql.first<Cbtes>(col(&Cbtes::cbte_nro_externo) == trim(code) && col(&Cbtes::id_tipo_cbte).in({"CUPO", "VOUC"}),
                          Cbtes::por_cbteext);
}

Cbtes usable_coupon(db::Sql& sql, std::string_view code, Date date) {
  const auto refusal = [&](const std::string& reason) { return Error(concat("El cupón ", code, reason), "Atención"); };
  const std::optional<Cbtes> coupon = find_coupon(sql, code);
  if (!coupon) throw refusal(" no existe.");
  if (coupon->id_estado_cbte == Est_Cbte_Canjeado) throw refusal(" ya fue canjeado.");
  if (in_void_state(coupon->id_estado_cbte)) throw refusal(" está anulado.");
  // Without a due date a coupon does not expire. One due on the 10th is still good that day and is
  // refused on the 11th.
  if (!coupon->fecha_venc_d.empty() && coupon->fecha_venc_d < date) {
    throw refusal(concat(" venció el ", show(coupon->fecha_venc_d, "d6"), "."));
  }
  return *coupon;
}

}  // namespace zelvor::suite
