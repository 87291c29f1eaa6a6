/*
 * Authorises a waiting voucher without any outside service, within a single transaction. It
 * refuses a database that is not purely for demonstration, locks the voucher, checks that its
 * amounts agree, and only then writes the code, its expiry and the new state. The checks throw
 * before the first write.
 */
#include "authorisation.h"

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "suite/data/constants.h"
#include "suite/sales_reports/print_numbering.h"
#include "tables/cbtes.h"
#include "tables/empresas.h"

namespace zelvor::afip {
namespace {

constexpr int days_valid = 10;

// An invented code on a real invoice would be a forgery.
void check_demonstration(db::Sql& sql) {
  // An empty table is refused too, and a single company without the flag is enough to refuse the
  // whole database.
  if (!sql.exists<Empresas>({}) || sql.exists<Empresas>(col(&Empresas::flag_demo) == 0)) {
    throw Error("El simulador sólo trabaja con una empresa de demostración.");
  }
}

void check_vat(const Decimal& percent, const Decimal& base, const Decimal& vat) {
  const Decimal due = (base * percent / 100).rounded(2);
  // One cent of rounding is allowed: 21 % of 100.03 is 21.0063, due as 21.01, so 21.00 and 21.02
  // pass and 21.03 does not.
  if ((vat - due).abs() <= 0.01_d) return;
  throw Error(concat("El IVA al ", show(percent, "n6.2"), " % es ", show(vat, "n-17.2"), " y debería ser ",
                     show(due, "n-17.2"), "."));
}

void check_amounts(const Cbtes& cbt) {
  const Decimal parts = cbt.imp_nogravado + cbt.imp_exento + cbt.imp_gravado + cbt.imp_gravado2 + cbt.imp_gravado3 +
                        cbt.imp_iva + cbt.imp_iva2 + cbt.imp_iva3 + cbt.imp_adicional1 + cbt.imp_adicional2 +
                        cbt.imp_percep;
  // The sum gets no such allowance and must match to the cent.
  if (parts != cbt.imp_total) {
    throw Error(
        concat("El total es ", show(cbt.imp_total, "n-17.2"), " y sus partes suman ", show(parts, "n-17.2"), "."));
  }
  check_vat(cbt.porc_iva, cbt.imp_gravado, cbt.imp_iva);
  check_vat(cbt.porc_iva2, cbt.imp_gravado2, cbt.imp_iva2);
  check_vat(cbt.porc_iva3, cbt.imp_gravado3, cbt.imp_iva3);
}

}  // namespace

std::string authorise(db::Sql& sql, int id_trans) {
  check_demonstration(sql);
  db::Transaction transaction(sql);
  // Locked before its code and state are read, so that two runs cannot both find it waiting.
  const std::optional<Cbtes> cbt = sql.lock<Cbtes>(id_trans);
  if (!cbt) throw Error(concat("No existe el comprobante ", id_trans, "."));
  // Comes before the state check, so a repeated call gets the same code again.
  if (!cbt->nro_auto_trib.empty()) return cbt->nro_auto_trib;
  if (cbt->id_estado_cbte != suite::Est_Cbte_Pend_Autoriz) throw Error("El comprobante no espera autorización.");
  check_amounts(*cbt);

  // The number is padded to ten digits: voucher 42 gets 70000000000042.
  const std::string code = concat("7000", show(id_trans, "n010"));
  sql.execute("update cbtes set nro_auto_trib = ?, cai_vence = ?, id_estado_cbte = ? where id_trans = ?", code,
              cbt->fecha_d + days_valid, suite::issued_state(*cbt).state, id_trans);
  suite::release_voucher(sql, id_trans);
  transaction.commit();
  return code;
}

}  // namespace zelvor::afip
