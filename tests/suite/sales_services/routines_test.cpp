#include "books.h"
#include "suite/data/products.h"
#include "suite/data/voiding.h"
#include "suite/treasury/coupons.h"

namespace zelvor::suite {
namespace {

class Routines : public Books {
 protected:
  // The first column of the routine's one row.
  Value call(std::string_view routine, const Value& argument) { return db.sql.call(routine, {argument}).at(0).at(0); }

  int reissue(int id_trans, std::string_view type) {
    db::Transaction transaction(db.sql);
    db.execute("update cbtes set id_tipo_cbte = ?, fecha = ? where id_trans = ?", type, today(), id_trans);
    const int code = call("QPJ_CBTES_FAC_FIN", concat(R"({"FlagUsarTrans":"1","ModoDebug":"0","Id_Trans": ")", id_trans,
                                                      R"(","Flag_Renumerar":"0"})"))
                         .integer();
    if (code == 0) transaction.commit();
    return code;
  }

  Rows instalments(int id_trans) {
    return db.rows("select descripcion, saldo from clientes_ctacte where id_trans = ? order by nro_cuota", id_trans);
  }
};

TEST_F(Routines, AReversalSettlesTheInvoiceAndReturnsOnlyTheStockThatItTook) {
  for (const char* type : {"FAA", "FRA"}) {
    const int invoice = add_invoice({600, 400}, "PES", type);
    EXPECT_EQ(call("QP_CBTE_ANULAR_REVERSION", invoice), 0);
    const Rows settled(3, {"0.00", "2"});
    EXPECT_EQ(balances(invoice), settled);
    EXPECT_EQ(balances(invoice + 1), settled);
    EXPECT_EQ(produc_stock(context(), "TOR-10", {}), 0) << type;
    EXPECT_EQ(call("QP_CBTE_ANULAR_REVERSION", invoice), 1);
  }
  EXPECT_EQ(instalments(4).front(), (std::vector<std::string>{"NC A 0001-00000002", "0.00"}));

  ASSERT_TRUE(anular_cbte(context(), 2));
  EXPECT_EQ(balances(1), (Rows{{"1000.00", "1"}, {"600.00", "1"}, {"400.00", "1"}}));
  // An electronic invoice takes an electronic credit note, which waits to be authorised.
  const int electronic = add_invoice({1}, "PES", "FEA");
  EXPECT_EQ(call("QP_CBTE_ANULAR_REVERSION", electronic), 0);
  EXPECT_EQ(db.rows("select id_tipo_cbte, id_estado_cbte from cbtes where id_trans = ?", electronic + 1),
            (Rows{{"NEA", "16"}}));
}

TEST_F(Routines, AReissuedVoucherKeepsItsNumberUnlessTheNewTypeHasIt) {
  const int first = add_invoice({100});
  const int second = add_invoice({200});
  add_invoice({300}, "PES", "FRA");

  EXPECT_EQ(reissue(second, "FA2"), 0);
  EXPECT_EQ(instalments(second), (Rows{{"FAC A 0002-00000002", "200.00"}}));
  EXPECT_EQ(reissue(first, "FRA"), 0);
  EXPECT_EQ(instalments(first), (Rows{{"FAC A 0001-00000002", "100.00"}}));
  EXPECT_EQ(reissue(first, "NCA"), 0);
  EXPECT_EQ(instalments(first), (Rows{{"NC A 0001-00000002", "-100.00"}}));

  const int settled = add_invoice({50});
  call("QP_CBTE_ANULAR_REVERSION", settled);
  EXPECT_EQ(reissue(settled, "NCA"), 1);
}

TEST_F(Routines, ASaleEarnsOneCouponThatCanBeUsed) {
  const int invoice = add_invoice({10.1_d}, "DOL");
  const int coupon = call("QP_CBTES_VOUCHER_GENERAR", invoice).integer();
  EXPECT_EQ(call("QP_CBTES_VOUCHER_GENERAR", invoice), coupon);
  EXPECT_EQ(call("QP_CBTES_VOUCHER_GENERAR", coupon), 0);

  const Cbtes stored = usable_coupon(db.sql, db.sql.find<Cbtes>(coupon).value().cbte_nro_externo, today());
  EXPECT_EQ(stored.comprobante_nro, invoice);
  EXPECT_EQ(stored.imp_total, 454.5_d);
  EXPECT_EQ(stored.id_moneda, "PES");
  EXPECT_EQ(stored.fecha_venc_d, stored.fecha_d + 30);
}

TEST_F(Routines, ANewDeliveryOrderReplacesTheLastAndMovesNoStock) {
  const int invoice = add_invoice({100});
  call("SP_GENERAR_ORDEN_ENTREGA_QK", invoice);
  EXPECT_EQ(call("SP_GENERAR_ORDEN_ENTREGA_QK", invoice), "Se generó la orden de entrega OENT X 0001-00000002.");
  EXPECT_EQ(db.rows("select c.id_estado_cbte, i.cantidad from cbtes c join cbtes_items i using (id_trans)"
                    " where c.id_trans_origen = ? order by id_trans",
                    invoice),
            (Rows{{"3", "2.0000"}, {"1", "2.0000"}}));
  EXPECT_EQ(produc_stock(context(), "TOR-10", {}), -2);

  anular_cbte(context(), invoice);
  EXPECT_THAT(call("SP_GENERAR_ORDEN_ENTREGA_QK", invoice).text(), HasSubstr("anulada"));
}

}  // namespace
}  // namespace zelvor::suite
