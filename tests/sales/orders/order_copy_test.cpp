/*
 * Copies and replaces a stored order, and checks what the order form is handed and what stays in
 * the database afterwards. The copy is stored before the form opens, so the form's response
 * decides its fate: completed, it stays a new open order; cancelled, it is voided and its source
 * is left alone. The fixture puts a recording form in the catalogue under the order form's name,
 * which notes each call in seen() and responds with answer(). Voiding the replaced order is also
 * tested directly, without a form.
 */
#include "sales/orders/order_copy.h"

#include "sales/orders/exports.h"

#include <gmock/gmock.h>

#include "support/faults/failing_statements.h"
#include "support/program/program_test.h"
#include "tables/cbtes.h"

namespace zelvor::sales {
namespace {

using suite::Context;
using ::testing::HasSubstr;
using testing::Rows;

// What the order form saw when it opened, and what it answered.
struct FormCall {
  suite::Request request = suite::NoRequest;
  suite::CallingEvent event = suite::e_Ninguno;
  Cbtes cbt;
};

class OrderCopy : public testing::ProgramTest {
 protected:
  OrderCopy() {
    db.execute("insert into transacciones (id_trans) values (10)");
    // The dates fix the distances that a copy must keep: due 30 days after its own date (from 20
    // days ago to 10 days ahead) and expected 6 days after it (from 20 to 14 days ago). A copy
    // made today is therefore due in 30 days and expected in 6.
    db.execute(
        "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, id_cliente, "
        "id_cond_pago, fecha, fecha_venc, fecha_estimada, imp_total) values (10, 'PED', 1, 77, 4, 2, 1, ?, ?, ?, "
        "242)",
        today() - 20, today() + 10, today() - 14);
    db.execute(
        "insert into cbtes_items (id_trans, item, id_producto, cantidad, cantidad_saldo, id_estado_cbte, imp_final) "
        "values (10, 1, 'TOR-10', 2, 0, 2, 121)");
    db.execute(
        "insert into cbtes_items (id_trans, item, id_producto, cantidad, cantidad_saldo, id_estado_cbte, imp_final) "
        "values (10, 3, 'MOT-05', 1, 1, 1, 121)");
    db.execute("insert into cbtes_vend (id_trans, id_vendedor) values (10, '1')");
    // Ahead of the module's own, which the catalogue would find first.
    catalogue.add(
        "PEDIDOS:FICHA", +[](Context& context) {
          seen().push_back({context.request, context.handover.evento, context.record<Cbtes>()});
          // The event is cleared as the order form itself does, so that it does not reach whatever
          // opens next.
          context.handover.evento = suite::e_Ninguno;
          context.response = answer();
        });
    export_orders(catalogue);
  }

  // The form above is a plain function pointer and can capture nothing, so its calls and its
  // response live in static storage that it can reach without the fixture.
  static std::vector<FormCall>& seen() {
    static std::vector<FormCall> calls;
    return calls;
  }
  static suite::Response& answer() {
    static suite::Response response = suite::RequestCompleted;
    return response;
  }
  void SetUp() override {
    // Static storage outlives a test, so calls or a cancelled response from an earlier one would
    // otherwise carry over.
    seen().clear();
    answer() = suite::RequestCompleted;
  }

  Rows copies() {
    // The source is voucher 10 and new vouchers get higher ids, so this finds the copies and
    // leaves the source out.
    return db.rows(
        "select id_estado_cbte, comprobante_nro, flag_anulado, id_cliente, imp_total from cbtes where id_trans > 10");
  }
};

TEST_F(OrderCopy, ASavedCopyIsANewOpenOrderBesideAnUnchangedSource) {
  const Rows source = db.rows("select * from cbtes where id_trans = 10");
  open("PEDIDO:COPIAR", {10});
  ASSERT_EQ(seen().size(), 1U);
  // The form opens to change a record, not to insert one, because the copy already exists.
  EXPECT_EQ(seen()[0].request, suite::ChangeRecord);
  EXPECT_EQ(seen()[0].event, suite::e_Ped_Copiar);
  EXPECT_EQ(seen()[0].cbt.id_cond_pago, 1);
  const int copy = seen()[0].cbt.id_trans;
  EXPECT_GT(copy, 10);

  EXPECT_EQ(copies(), (Rows{{"0", "0", "0", "2", "242.00"}}));
  // Dated today, it is due and expected as far from today as its source was from its own date.
  EXPECT_EQ(db.rows("select cast(fecha as date), cast(fecha_venc as date), cast(fecha_estimada as date) from cbtes "
                    "where id_trans = ?",
                    copy),
            (Rows{{today().to_string(), (today() + 30).to_string(), (today() + 6).to_string()}}));
  // Every line open again, under its own number, so that links by line stay where they were.
  EXPECT_EQ(db.rows("select item, id_producto, cantidad_saldo, id_estado_cbte from cbtes_items where id_trans = ? "
                    "order by item",
                    copy),
            (Rows{{"1", "TOR-10", "2.0000", "1"}, {"3", "MOT-05", "1.0000", "1"}}));
  EXPECT_EQ(db.rows("select id_vendedor from cbtes_vend where id_trans = ?", copy), (Rows{{"1"}}));
  EXPECT_EQ(db.rows("select id_usuario from transacciones where id_trans = ?", copy), (Rows{{"1"}}));
  // A plain copy is not linked to its source, so neither order affects the open quantities of the
  // other.
  EXPECT_EQ(db.rows("select count(*) from cbtes_aplica"), (Rows{{"0"}}));
  EXPECT_EQ(db.rows("select * from cbtes where id_trans = 10"), source);
}

TEST_F(OrderCopy, AnAbandonedReplacementIsVoidedAndTheReplacedOrderKept) {
  answer() = suite::RequestCancelled;
  open("PEDIDO:REEMPLAZAR", {10});
  ASSERT_EQ(seen().size(), 1U);
  EXPECT_EQ(seen()[0].event, suite::e_Ped_Reemplazar);
  // The order to be replaced is named in the buffer handed to the form, not in the stored copy;
  // abandoning the form therefore leaves no link to clear.
  EXPECT_EQ(seen()[0].cbt.id_trans_origen, 10);
  EXPECT_EQ(seen()[0].cbt.id_cond_pago, 0);
  EXPECT_EQ(copies(), (Rows{{"3", "0", "1", "2", "242.00"}}));
  EXPECT_EQ(db.rows("select id_estado_cbte, flag_anulado from cbtes where id_trans = 10"), (Rows{{"4", "0"}}));
  // Nor does the voided copy name what it was to replace.
  EXPECT_EQ(db.rows("select id_trans_origen from cbtes where id_trans > 10"), (Rows{{"0"}}));
}

// A copy still in its form, new and unnumbered, may yet be abandoned: another clerk's replacement would void it under
// the form that is saving it.
TEST_F(OrderCopy, ACopyNotYetStoredIsNotReplaced) {
  db.execute("update cbtes set id_estado_cbte = 0, comprobante_nro = 0 where id_trans = 10");
  open("PEDIDO:REEMPLAZAR", {10});
  EXPECT_EQ(user.answer(), "El pedido es una copia que aún no se guardó: no puede reemplazarse.");
  EXPECT_TRUE(seen().empty());
  // The refusal comes before anything is copied: there is still one voucher, in its state 0.
  EXPECT_EQ(db.rows("select count(*), max(id_estado_cbte) from cbtes"), (Rows{{"1", "0"}}));
  // Once numbered by its save it is an order like any other.
  db.execute("update cbtes set comprobante_nro = 78 where id_trans = 10");
  // The state is still 0; the number alone now tells this order from a copy waiting in its form.
  open("PEDIDO:REEMPLAZAR", {10});
  EXPECT_EQ(seen().size(), 1U);
}

TEST_F(OrderCopy, WhatIsNotAnOrderIsRefusedInTheDatabasesWordsAndNothingOpens) {
  db.execute("update cbtes set id_tipo_cbte = 'FAA' where id_trans = 10");
  open("PEDIDO:COPIAR", {10});
  EXPECT_THAT(user.answer(), HasSubstr("no es un pedido"));
  open("PEDIDO:COPIAR", {0});
  EXPECT_EQ(user.answer(), "No existe el pedido 0 que se quiere copiar.");
  EXPECT_TRUE(seen().empty());
  EXPECT_EQ(db.rows("select count(*) from cbtes"), (Rows{{"1"}}));
  // The transaction row is counted too, since a copy needs one of its own and a refusal must not
  // leave it behind.
  EXPECT_EQ(db.rows("select count(*) from transacciones"), (Rows{{"1"}}));
}

TEST_F(OrderCopy, ACopyThatFailsIsShown) {
  db.fail_when(
      [](std::string_view statement) { return lower(statement).find("qp_cbtes_copiar") != std::string::npos; });
  open("PEDIDO:COPIAR", {10});
  EXPECT_THAT(user.answer(), HasSubstr("No se pudo copiar el pedido."));
  db.fail_when({});
  EXPECT_TRUE(seen().empty());
  EXPECT_EQ(db.rows("select count(*) from cbtes"), (Rows{{"1"}}));
}

TEST_F(OrderCopy, ACopyAbandonedInTheOrderFormIsVoided) {
  // Emptying the catalogue drops the recording form, so this test runs the module's own form and
  // its real cancellation.
  catalogue = {};
  export_orders(catalogue);
  open("PEDIDO:COPIAR", {10});
  EXPECT_EQ(user.title(), "Ficha de Nota de Pedidos");
  user.press("?CANCEL");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(copies(), (Rows{{"3", "0", "1", "2", "242.00"}}));
}

TEST_F(OrderCopy, RetiringTheReplacedOrderIsAllOrNothing) {
  db.execute("insert into transacciones (id_trans) values (11)");
  db.execute("insert into cbtes (id_trans, id_tipo_cbte, id_estado_cbte, id_cliente) values (11, 'PED', 0, 2)");
  // This link between the two orders has to go when order 10 is voided.
  db.execute("insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad) values (10, 1, 11, 1, 0)");
  // The commit comes last, so an exception from any step before it leaves the transaction
  // uncommitted.
  const auto retire = [this] {
    db::Transaction transaction(context().sql);
    retire_replaced_order(context(), 10, 11);
    transaction.commit();
  };
  testing::fail_each_statement(db, retire);
  EXPECT_EQ(db.rows("select id_estado_cbte, flag_anulado from cbtes where id_trans = 10"), (Rows{{"3", "1"}}));
  EXPECT_EQ(db.rows("select count(*) from cbtes_aplica"), (Rows{{"0"}}));
}

}  // namespace
}  // namespace zelvor::sales
