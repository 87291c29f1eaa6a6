// Receipts that a workstation takes in a process of its own, started as start_at_once("Receipts.NameOfTheRole", ...).

#include <iostream>

#include "runtime/concat.h"
#include "runtime/os.h"
#include "runtime/picture.h"
#include "sales/receivables/currency_application.h"
#include "sales/receivables/exchange_receipt_form.h"
#include "sales/receivables/value_exchange_form.h"
#include "workstation_role.h"

namespace zelvor::testing {
namespace {

class Receipts : public WorkstationRole {
 protected:
  Receipts() { application().glo.id_periodo_caja.set(1); }

  // Leaves the form, whatever it asks.
  void give_up() {
    user.press("?CANCEL");
    while (user.has_message()) user.answer("Sí");
  }
};

// Gives cash for a customer's cheque, receipt after receipt; each cheque's number names its workstation and round.
TEST_F(Receipts, ExchangesChequesForCash) {
  const int receipts = Value(os::environment("RECEIPTS")).integer();
  wait_for_the_start();
  start([=](suite::Context& context) {
    for (int count = 0; count < receipts; ++count) {
      context.request = suite::InsertRecord;
      sales::recibos_valores_canje(context);
    }
  });
  for (int count = 1; count <= receipts; ++count) {
    user.pick("REC");
    user.tab("&Valores");
    user.press("?AGREGARVALORES");
    user.choose("?VAL:ID_TIPO_VAL", "Cheque de terceros");
    user.type("?VAL:IMPORTE", concat(100 * number + count));
    user.type("?VAL:ID_BANCO", "1");
    user.type("?VAL:VALOR_NRO", concat(1000 * number + count));
    user.type("?VAL:FECHA_ACREDITACION", show(today() + 30, "d6"));
    user.press("?OK");
    user.press("?AGREGARVALORES");
    user.type("?VAL:IMPORTE", concat(-(100 * number + count)));
    user.press("?OK");
    user.check("?LOC:IMPRIMIR", false);
    user.choose("?LOC:IMPRESION", "No Imprimir");
    user.press("?OK");
  }
}

// Collects the customer's dollar instalments two at a time at the rate of RATE, until none is left open. A save that
// finds one of them collected meanwhile by another is refused; the clerk then starts the receipt again.
TEST_F(Receipts, CollectsDollarInstalments) {
  const std::string rate = os::environment("RATE");
  wait_for_the_start();
  for (int round = 1;; ++round) {
    start(sales::recibos_ficha_difcambio);
    user.pick("Ferretería del Sur");
    user.pick("REC");
    user.type("?CBT:COTIZACION", rate);
    user.press("?BCARGAR");
    const std::size_t pending = user.rows("?PROV_CTACTE").size();
    if (pending == 0) {
      give_up();
      break;
    }
    // Not all from the first row, so that the workstations meet on some instalments and miss each other on others.
    if (pending > 2) user.click("?PROV_CTACTE", number % 2 == 0 ? static_cast<int>(pending) - 2 : 0);
    for (int n = 0; n < 2 && !user.rows("?PROV_CTACTE").empty(); ++n) user.press("?AGREGAR");
    user.tab("&Forma de Pago");
    user.press("?VALORES:AGREGAR");
    user.key(ui::keys::enter);
    user.check("?LOC:IMPRIMIR", false);
    user.choose("?LOC:IMPRESION", "No Imprimir");
    user.press("?OK");
    if (!user.has_window()) {
      std::cout << "collected in round " << round << std::endl;
      continue;
    }
    std::cout << "refused: " << (user.has_message() ? user.answer() : "?") << std::endl;
    give_up();
  }
}

// Applies the peso payment on account named CREDIT to the customer's dollar instalments at 1000, one whole instalment
// at a time, with its exchange difference, until the payment is spent or no instalment is left open. An application
// that finds its instalment taken meanwhile is refused, and the clerk starts again.
TEST_F(Receipts, AppliesAPesoPaymentToDollarInstalments) {
  const std::string credit = os::environment("CREDIT");
  constexpr std::string_view pending = "?QP:PROV_CTACTE";
  wait_for_the_start();
  for (int applied = 0, round = 1; applied < 2; ++round) {
    start(sales::nc_zelvor_aplicar_difcambio);
    user.type("?CBT:ID_CLIENTE", "2");
    user.pick(credit);
    const Texts open = user.column(pending, "Importe Mon. Origen");
    std::vector<int> rows;
    for (int row = 0; row < std::ssize(open); ++row) {
      if (open[row] != "0,00") rows.push_back(row);
    }
    if (rows.empty()) {
      give_up();
      break;
    }
    user.double_click(pending, number % 2 == 0 ? rows.back() : rows.front());
    user.type("?LOC:COTIZACION", "1000");
    user.press("?OK");
    user.press("?OK");
    user.press("?OK");
    if (!user.has_window()) {
      ++applied;
      std::cout << "applied in round " << round << std::endl;
      continue;
    }
    std::cout << "refused: " << (user.has_message() ? user.answer() : "?") << std::endl;
    give_up();
  }
}

}  // namespace
}  // namespace zelvor::testing
