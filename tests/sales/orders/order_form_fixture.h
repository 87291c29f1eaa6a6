#pragma once

#include "runtime/picture.h"
#include "sales/orders/exports.h"
#include "sales/orders/order_form.h"
#include "support/invoicing/invoicing_test.h"
#include "tables/cbtes.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_items.h"

namespace zelvor::testing {

// A clerk at the order form.
class OrderFormTest : public InvoicingTest {
 protected:
  OrderFormTest() { sales::export_orders(catalogue); }

  // The form as the orders browse opens it for a new order, with the customer picked.
  void begin(std::string_view customer = "Ferretería del Sur") {
    open_order(suite::InsertRecord);
    user.pick(customer);
  }

  void open_order(suite::Request request, int id_trans = 0, suite::CallingEvent event = suite::e_Ninguno) {
    start([=](suite::Context& context) {
      context.record<Cbtes>() = {.id_trans = id_trans};
      context.request = request;
      context.handover.evento = event;
      sales::pedidos_ficha(context);
    });
  }

  // As the orders browse hands a stored copy over: the order it replaces, and no payment condition, only in the buffer.
  void open_replacement(int replacing, int replaced) {
    start([=](suite::Context& context) {
      Cbtes& handed = context.record<Cbtes>();
      handed = *context.sql.find<Cbtes>(replacing);
      handed.id_trans_origen = replaced;
      handed.id_cond_pago = 0;
      context.request = suite::ChangeRecord;
      context.handover.evento = suite::e_Ped_Reemplazar;
      sales::pedidos_ficha(context);
    });
  }

  // An order of Ferretería del Sur in pesos, at the company's rates, stored without its totals.
  int stored_order(const std::vector<Goods>& goods, Cbtes cbt = {}) {
    cbt.id_tipo_cbte = "PED";
    if (cbt.comprobante_nro == 0) cbt.comprobante_nro = 70;
    cbt.id_moneda = "PES";
    cbt.cotizacion = 1;
    cbt.porc_iva = 21;
    cbt.porc_iva2 = Decimal(105) / 10;
    cbt.porc_iva3 = 27;
    return store(cbt, goods);
  }

  // "10/4": quantity and open quantity of that line.
  std::string line_of(int id_trans, int item = 1) {
    const auto line = db.sql.find<CbtesItems>(id_trans, item);
    return show(line->cantidad, "n_13") + "/" + show(line->cantidad_saldo, "n_13");
  }
  int state_of(int id_trans) { return db.sql.find<Cbtes>(id_trans)->id_estado_cbte; }
};

}  // namespace zelvor::testing
