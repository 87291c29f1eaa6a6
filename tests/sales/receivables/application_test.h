#pragma once

#include <functional>

#include "accounts_test.h"

namespace zelvor::testing {

// Customer 2's account, to which credits are applied.
class ApplicationTest : public AccountsTest {
 protected:
  int pay_on_account(const Decimal& amount, std::string_view currency = "PES", const Decimal& rate = 1) {
    return testing::pay_on_account(context(), amount, std::string(currency), rate);
  }

  // Type, total, and the account row's amount, balance and state, of each voucher written after `after`.
  Rows written_after(int after) {
    return db.rows(
        "select c.id_tipo_cbte, c.comprobante_nro, c.imp_total, a.importe, a.saldo, a.id_estado_cbte"
        " from cbtes c join clientes_ctacte a on a.id_trans = c.id_trans where c.id_trans > ? order by c.id_trans",
        after);
  }

  // Those rows of written_after() with the number that their save gave them all.
  static Rows numbered(Rows rows, const std::string& number) {
    for (Texts& row : rows) row[1] = number;
    return rows;
  }

  // Collects customer 2's dollar instalments on the exchange-difference receipt at that rate, in cash: as many as
  // `take` adds, by default the first, whole.
  void collect_on_exchange_receipt(
      std::string_view rate, std::string_view cash, const std::function<void()>& take = [] {}) {
    open("RECIBOS:FICHA:DIFCAMBIO");
    // The register is asked for once.
    if (user.title() == "Elegir Caja Abierta") user.key(ui::keys::enter);
    user.pick("Ferretería del Sur");
    user.pick("REC");
    user.type("?CBT:COTIZACION", rate);
    user.press("?BCARGAR");
    user.press("?AGREGAR");
    take();
    user.tab("&Forma de Pago");
    user.press("?VALORES:AGREGAR");
    user.scan(cash);
    user.check("?LOC:IMPRIMIR", false);
    user.press("?OK");
    ASSERT_FALSE(user.has_window());
  }

  // A dollar invoice of 100 and 50 at 1000, of which the exchange-difference receipt collected at 900 the first
  // instalment whole and 20 of the second.
  int collected_in_part_at_another_rate() {
    const int invoice = add_invoice({100, 50}, "FAA", 6, "DOL");
    db.execute("update cbtes set cotizacion = 1000 where id_trans = ?", invoice);
    collect_on_exchange_receipt("900", "108000", [this] {
      user.press("?AGREGAR");
      user.edit_cell("?CHILDLIST:3", 1, "Importe", "20");
    });
    return invoice;
  }

  int last_id() { return std::stoi(db.rows("select coalesce(max(id_trans), 0) from transacciones").at(0).at(0)); }
};

}  // namespace zelvor::testing
