// Quotes and contract plans on a real server, several workstations at once.

#include <gmock/gmock.h>

#include "sales/contracts/plan_form.h"
#include "sales/orders/exports.h"
#include "sales/quotes/quote_approval.h"
#include "sales/quotes/quotes_to_orders.h"
#include "sales/voucher_dialogs/exports.h"
#include "server_test.h"
#include "suite/data/constants.h"

namespace zelvor::testing {
namespace {

class SharedVouchers : public ServerTest {
 protected:
  // The first opening of a window stores the user's preferences of it, which the workstations would race for.
  void open_once(const std::function<void(suite::Context&)>& window, std::string_view close) {
    start(window);
    user.press(close);
  }
};

// Four quotes of Ferretería del Sur waiting for approval, of two lines of twelve units each.
class SharedQuotes : public SharedVouchers {
 protected:
  SharedQuotes() {
    sales::export_orders(catalogue);
    sales::export_voucher_dialogs(catalogue);
    for (int n = 0; n < 4; ++n) {
      Cbtes cbt{.id_tipo_cbte = "PRE", .id_moneda = "PES", .cotizacion = 1, .porc_iva = 21};
      const int id = store(cbt, {{"TOR-10", 12, 100}, {"ADH-25", 12, 200}});
      db.execute("update cbtes set id_estado_cbte = ?, comprobante_nro = ? where id_trans = ?",
                 suite::Est_Cbte_Pend_Aprob, 700 + n, id);
      db.execute("update cbtes_items set flag_qa = 'P', id_estado_cbte = ? where id_trans = ?",
                 suite::Est_Cbte_Pend_Aprob, id);
      quotes_.push_back(id);
    }
    open_once(sales::presupuestos_confirmar, "?CLOSE");
    open_once(sales::pedidos_generar, "?CLOSE");
    open_once(sales::presup_seleccionar_items, "?CANCEL");
    start([](suite::Context& context) {
      context.request = suite::InsertRecord;
      context.call("PEDIDOS:FICHA");
    });
    user.press("?CANCEL");
  }

  std::vector<int> quotes_;
};

// Each quote is approved and ordered by two workstations, with its neighbours, one unit of each line an order, beyond
// what the quotes hold: no line is served more than it has, none is left open below zero, and no order number repeats.
TEST_F(SharedQuotes, FourApproveAndOrderOverlappingQuotesAtOnce) {
  constexpr int orders_each = 8;
  start_at_once("ApprovesAndOrdersSharedQuotes", 4, [&](int number) {
    return Texts{concat("QUOTES=", quotes_.at(number - 1), ",", quotes_.at(number % 4)),
                 concat("ORDERS=", orders_each)};
  });

  const int first = quotes_.front(), last = quotes_.back();
  const std::string orders =
      db.rows("select count(*) from cbtes where id_tipo_cbte = 'PED' and id_trans > ?", last).at(0).at(0);
  // Each line lost what was linked to orders, and no more than it had.
  EXPECT_EQ(db.rows("select i.id_trans, i.item, i.cantidad, i.cantidad_saldo, (select sum(cantidad) from cbtes_aplica"
                    " where id_trans = i.id_trans and item = i.item) from cbtes_items i where i.id_trans between ? and"
                    " ? and (i.cantidad_saldo < 0 or i.cantidad_saldo + (select coalesce(sum(cantidad), 0) from"
                    " cbtes_aplica where id_trans = i.id_trans and item = i.item) <> i.cantidad)",
                    first, last),
            Rows{});
  // Twelve units of each line, two lines a quote, all ordered, and each order has a number of its own.
  EXPECT_EQ(db.rows("select cast(sum(i.cantidad) as integer), count(distinct c.comprobante_nro), count(distinct"
                    " c.id_trans), max(c.comprobante_nro) - min(c.comprobante_nro) + 1 from cbtes c join cbtes_items i"
                    " on i.id_trans = c.id_trans where c.id_tipo_cbte = 'PED' and c.id_trans > ?",
                    last),
            (Rows{{"96", orders, orders, orders}}));
  EXPECT_EQ(db.rows("select cast(sum(cantidad_saldo) as integer) from cbtes_items where id_trans between ? and ?",
                    first, last),
            (Rows{{"0"}}));
  // Wholly ordered, each quote is fulfilled.
  EXPECT_EQ(db.rows("select distinct id_estado_cbte from cbtes where id_trans between ? and ?", first, last),
            (Rows{{"2"}}));
}

// Two save a plan of four instalments for the same customer at once: each writes its notes, numbered without a gap
// or a repeat, and the customer keeps one active contract, the one registered last.
TEST_F(SharedVouchers, TwoSaveAPlanForOneCustomerAtOnce) {
  db.set_parameter("Tipo_Cont_Fac_Rem", 7);
  open_once(
      [](suite::Context& context) {
        context.request = suite::InsertRecord;
        sales::planeamiento_remitos_ficha(context);
      },
      "?CANCEL");
  start_at_once("SavesAPlanForTheSharedCustomer", 2, [](int) { return Texts{}; });
  for (const ChildProcess& workstation : workstations) {
    EXPECT_THAT(workstation.output(), ::testing::HasSubstr("answer: saved"));
  }

  EXPECT_EQ(db.rows("select count(*), count(distinct comprobante_nro), max(comprobante_nro) - min(comprobante_nro) + 1"
                    " from cbtes where id_tipo_cbte = 'REM' and lote <> ''"),
            (Rows{{"8", "8", "8"}}));
  // Each plan's notes deliver its two units between them.
  EXPECT_EQ(db.rows("select count(distinct c.lote), sum(i.cantidad) from cbtes c join cbtes_items i"
                    " on i.id_trans = c.id_trans where c.id_tipo_cbte = 'REM' and c.lote <> ''"),
            (Rows{{"2", "4.0000"}}));
  EXPECT_EQ(db.rows("select count(*) from contratos where id_cliente = 2 and activo = 1"), (Rows{{"1"}}));
  EXPECT_EQ(db.rows("select count(*) from contratos where id_cliente = 2"), (Rows{{"2"}}));
}

}  // namespace
}  // namespace zelvor::testing
