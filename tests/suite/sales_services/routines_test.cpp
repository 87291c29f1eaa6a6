/*
 * Calls the routines and functions kept in the database and checks both their answers and the rows
 * they write. Vouchers come mostly from the add_invoice helper of Books, whose destructor audits
 * the accounts after each test. call() runs a routine with one argument, reissue() changes a
 * voucher's type and has it finished again, and the remaining helpers read states and instalments
 * back. Several tests count on ids being given in sequence.
 */
#include <functional>

#include "books.h"
#include "suite/data/products.h"
#include "suite/data/voiding.h"
#include "suite/data/voucher_words.h"
#include "suite/treasury/coupons.h"

namespace zelvor::suite {
namespace {

class Routines : public Books {
 protected:
  // The first column of the routine's one row.
  Value call(std::string_view routine, const Value& argument) { return db.sql.call(routine, {argument}).at(0).at(0); }

  int reissue(int id_trans, std::string_view type) {
    db::Transaction transaction(db.sql);
    // The new type is written first, in the same transaction, because the routine works from the
    // stored voucher and is given only its id.
    db.execute("update cbtes set id_tipo_cbte = ?, fecha = ? where id_trans = ?", type, today(), id_trans);
    const int code = call("QPJ_CBTES_FAC_FIN", concat(R"({"FlagUsarTrans":"1","ModoDebug":"0","Id_Trans": ")", id_trans,
                                                      R"(","Flag_Renumerar":"0"})"))
                         .integer();
    // Code 0 means success. With another code there is no commit, so the changed type is not kept
    // either.
    if (code == 0) transaction.commit();
    return code;
  }

  int state(int id_trans) { return db.sql.value<int>("select id_estado_cbte from cbtes where id_trans = ?", id_trans); }

  Rows instalments(int id_trans) {
    return db.rows("select descripcion, saldo from clientes_ctacte where id_trans = ? order by nro_cuota", id_trans);
  }
};

TEST_F(Routines, AReversalSettlesTheInvoiceAndReturnsOnlyTheStockThatItTook) {
  for (const char* type : {"FAA", "FRA"}) {
    const int invoice = add_invoice({600, 400}, "PES", type);
    EXPECT_EQ(call("QP_CBTE_ANULAR_REVERSION", invoice), 0);
    // One row for the voucher and one for each of its two instalments, all at zero and settled.
    const Rows settled(3, {"0.00", "2"});
    EXPECT_EQ(balances(invoice), settled);
    // The reversal takes the next id, so no other voucher may be created between the two calls.
    EXPECT_EQ(balances(invoice + 1), settled);
    // The sum is zero only if the reversal returns exactly what the invoice took; a return for an
    // invoice that took nothing would show as stock gained.
    EXPECT_EQ(produc_stock(context(), "TOR-10", {}), 0) << type;
    // A voucher that is already reversed is refused with code 1.
    EXPECT_EQ(call("QP_CBTE_ANULAR_REVERSION", invoice), 1);
  }
  EXPECT_EQ(instalments(4).front(), (std::vector<std::string>{"NC A 0001-00000002", "0.00"}));

  // The ids so far are 1 and 3 for the invoices, 2 and 4 for their reversals. Voiding credit note
  // 2 must give invoice 1 its debt back, split into 600 and 400 as before.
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
  // The FRA made here holds number 1 of its type, the same number that `first` holds among the
  // FAA.
  add_invoice({300}, "PES", "FRA");

  // Number 2 is free in the new type, so it is kept, and only the 0001 before it becomes 0002.
  EXPECT_EQ(reissue(second, "FA2"), 0);
  EXPECT_EQ(instalments(second), (Rows{{"FAC A 0002-00000002", "200.00"}}));
  // Number 1 is taken in FRA, so the voucher moves on to 2.
  EXPECT_EQ(reissue(first, "FRA"), 0);
  EXPECT_EQ(instalments(first), (Rows{{"FAC A 0001-00000002", "100.00"}}));
  // As a credit note it keeps number 2, and its balance changes sign.
  EXPECT_EQ(reissue(first, "NCA"), 0);
  EXPECT_EQ(instalments(first), (Rows{{"NC A 0001-00000002", "-100.00"}}));

  const int settled = add_invoice({50});
  call("QP_CBTE_ANULAR_REVERSION", settled);
  // An invoice already settled by its reversal cannot be reissued, and the routine answers 1.
  EXPECT_EQ(reissue(settled, "NCA"), 1);
}

TEST_F(Routines, ASaleEarnsOneCouponThatCanBeUsed) {
  const int invoice = add_invoice({10.1_d}, "DOL");
  const int coupon = call("QP_CBTES_VOUCHER_GENERAR", invoice).integer();
  // Asking again returns the same coupon and does not make a second one. A coupon is no sale, so
  // asking for one on it gives 0.
  EXPECT_EQ(call("QP_CBTES_VOUCHER_GENERAR", invoice), coupon);
  EXPECT_EQ(call("QP_CBTES_VOUCHER_GENERAR", coupon), 0);

  const Cbtes stored = usable_coupon(db.sql, db.sql.find<Cbtes>(coupon).value().cbte_nro_externo, today());
  // The coupon keeps the id of its sale in the field that holds the number on other vouchers.
  EXPECT_EQ(stored.comprobante_nro, invoice);
  // The coupon is in pesos though the sale was not: 10.10 at a rate of 1000 is 10,100, and 4.5 %
  // of that is 454.50.
  EXPECT_EQ(stored.imp_total, 454.5_d);
  EXPECT_EQ(stored.id_moneda, "PES");
  EXPECT_EQ(stored.fecha_venc_d, stored.fecha_d + 30);
}

TEST_F(Routines, ANewDeliveryOrderReplacesTheLastAndMovesNoStock) {
  const int invoice = add_invoice({100});
  call("SP_GENERAR_ORDEN_ENTREGA_QK", invoice);
  EXPECT_EQ(call("SP_GENERAR_ORDEN_ENTREGA_QK", invoice), "Se generó la orden de entrega OENT X 0001-00000002.");
  // In order of id, the first delivery order is now voided, state 3, and the second is pending,
  // state 1. Both carry the two screws of the invoice.
  EXPECT_EQ(db.rows("select c.id_estado_cbte, i.cantidad from cbtes c join cbtes_items i using (id_trans)"
                    " where c.id_trans_origen = ? order by id_trans",
                    invoice),
            (Rows{{"3", "2.0000"}, {"1", "2.0000"}}));
  // The two units missing are those the invoice itself took; the delivery orders must not take
  // them again.
  EXPECT_EQ(produc_stock(context(), "TOR-10", {}), -2);

  anular_cbte(context(), invoice);
  EXPECT_THAT(call("SP_GENERAR_ORDEN_ENTREGA_QK", invoice).text(), HasSubstr("anulada"));
}

// The routines read the program's words from the database's vocabulary: for each, a case where a word read wrong, or a
// kind or a state taken for another, would show in what it answers or writes. The copy of an order, the states of its
// copy and its lines, and the delivery order, those of the orders it voids and makes, are in the tests above.
TEST_F(Routines, AnswerByTheProgramsOwnWords) {
  const std::string member = R"({"Id_Cliente":"2","Id_Tipo_Con":"5"})";
  const auto approval = [&](std::string_view function, int id_trans) {
    // rdb$database is Firebird's own table of one row, so the select calls the function exactly
    // once. The approval functions answer an empty text when nothing stands in the way, and
    // otherwise the reason.
    return db.sql.value<std::string>(concat("select ", function, "(?) from rdb$database"), id_trans);
  };
  const auto quote_approval = [&](int id_trans) { return approval("qfu_presup_validar_aprobacion", id_trans); };
  // `answer` does the work of a case and puts its findings into one text, in which a true
  // condition reads as 1. It runs only when the loop at the end reaches it.
  struct Case {
    std::string_view what;
    std::function<std::string()> answer;
    std::string expected;
  };
  // The cases share one database and run in this order, so a case that changes how a voucher type
  // is numbered has to set it back.
  const std::vector<Case> cases{
      {"an order is refused for debt past its due date, but not for that of a voided invoice",
       [&] {
         const int invoice = add_invoice({100});
         db.execute("update clientes_ctacte set fecha_vence = ? where id_trans = ?", today() - 10, invoice);
         const std::string owing = approval("qfu_pedidos_validar_aprobacion", invoice);
         // The overdue instalment is the same one; only the voiding separates the refusal from the
         // approval.
         anular_cbte(context(), invoice);
         const std::string voided = approval("qfu_pedidos_validar_aprobacion", invoice);
         return concat(owing.find("deuda vencida") != std::string::npos, " ", voided.empty());
       },
       "1 1"},
      {"a voided quote is not approved",
       [&] {
         const int quote = add_invoice({10});
         const bool open = quote_approval(quote).empty();
         anular_cbte(context(), quote);
         return concat(open, " ", quote_approval(quote));
       },
       "1 El presupuesto está anulado: no puede aprobarse."},
      {"a type of shared numbering takes the number of the type whose counter it shares",
       [&] {
         // The two counters differ so that the answer tells them apart: 50 comes from FAA, whose
         // counter FRA is set to share, while 7 would be FRA's own.
         db.execute("update cbtes_tipos set proximo_nro = 50 where id_tipo_cbte = 'FAA'");
         db.execute(
             "update cbtes_tipos set tipo_num = ?, id_tipo_cbte_numerador = 'FAA', proximo_nro = 7"
             " where id_tipo_cbte = 'FRA'",
             Numbering::shared_kind);
         const int number = db.sql.value<int>("select take_free_number('FRA', 1, 0) from rdb$database");
         // FRA goes back to its own counter for the cases that follow.
         db.execute("update cbtes_tipos set tipo_num = ?, id_tipo_cbte_numerador = '' where id_tipo_cbte = 'FRA'",
                    Numbering::by_counter_kind);
         return concat(number);
       },
       "50"},
      {"a reversal takes no type that is numbered by hand",
       [&] {
         const int invoice = add_invoice({30});
         db.execute("update cbtes_tipos set tipo_num = ? where id_tipo_cbte = 'NCA'", Numbering::by_hand_kind);
         const int code = call("QP_CBTE_ANULAR_REVERSION", invoice).integer();
         db.execute("update cbtes_tipos set tipo_num = ? where id_tipo_cbte = 'NCA'", Numbering::by_counter_kind);
         // The same invoice is reversed once the type has its counter back, which shows that
         // numbering by hand was the reason for the first refusal.
         const int reversed = call("QP_CBTE_ANULAR_REVERSION", invoice).integer();
         return concat(code, " ", reversed, " ", state(invoice));
       },
       concat(1, " ", 0, " ", Est_Cbte_Cumplido)},
      {"a voided coupon is not the sale's, a voided sale earns none, and one that awaits its printing earns one",
       [&] {
         const int invoice = add_invoice({100});
         const int first = call("QP_CBTES_VOUCHER_GENERAR", invoice).integer();
         // With the first coupon voided the sale has none in force, so the next call must make a
         // new one with another id.
         anular_cbte(context(), first);
         const int second = call("QP_CBTES_VOUCHER_GENERAR", invoice).integer();
         const int voided = add_invoice({100});
         anular_cbte(context(), voided);
         const int none = call("QP_CBTES_VOUCHER_GENERAR", voided).integer();
         // A sale of a type that prints on save waits unnumbered in the voided state until it is printed.
         const int awaiting = testing::add_invoice(context(), {100}, {.type = "FIA", .state = Est_Cbte_Anulado});
         // State 3 alone does not tell a voided sale from a waiting one. The number does: 0 here,
         // so this sale earns a coupon, while the numbered one above gets 0 as its answer.
         db.execute("update cbtes set comprobante_nro = 0 where id_trans = ?", awaiting);
         const int earned = call("QP_CBTES_VOUCHER_GENERAR", awaiting).integer();
         return concat(second != first && second != 0, " ", none, " ", earned != 0);
       },
       "1 0 1"},
      {"an invoice reissued as electronic awaits its authorisation, and is pending again as it was",
       [&] {
         const int invoice = add_invoice({40});
         // Becoming electronic takes the invoice from state 1 to 16, and going back must restore
         // 1, with code 0 both times.
         const int code = reissue(invoice, "FEA");
         const int electronic = state(invoice);
         const int back = reissue(invoice, "FAA");
         return concat(code, " ", electronic, " ", back, " ", state(invoice));
       },
       concat(0, " ", Est_Cbte_Pend_Autoriz, " ", 0, " ", Est_Cbte_Pendiente)},
      {"an open instalment marked settled is repaired to pending",
       [&] {
         const int invoice = add_invoice({60});
         // The balance of 60 stays open, so the settled state contradicts it.
         db.execute("update clientes_ctacte set id_estado_cbte = ? where id_trans = ?", Est_Cbte_Cumplido, invoice);
         std::string actions;
         for (const db::Row& row : db.sql.call("QPJ_Cli_Catcte_Control", {R"({"Id_Cliente":"2","Reparar":"S"})"})) {
           // The control covers the whole customer, who also has vouchers from earlier cases. Only
           // findings of this kind are kept, and a second one would lengthen the text and fail the
           // case.
           if (row.at(0).text() == "Estado de la cuota distinto del de su saldo") actions += row.at(2).text();
         }
         return concat(actions, " ",
                       db.rows("select id_estado_cbte from clientes_ctacte where id_trans = ?", invoice).at(0).at(0));
       },
       concat("Estado corregido a ", Est_Cbte_Pendiente, " ", Est_Cbte_Pendiente)},
      {"the member owes the open fees of vouchers that are not void",
       [&] {
         testing::add_fee_payment_plan(context());
         testing::add_fee(context());
         // Two fees are added and one is voided, so one is still owed.
         anular_cbte(context(), testing::add_fee(context()));
         return concat(db.sql.value<int>("select qfuj_mora_cuotas_adeudadas(?) from rdb$database", member));
       },
       "1"},
  };
  for (const Case& c : cases) {
    // Names the case in the message if a check fails while it runs.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.answer(), c.expected);
  }
}

}  // namespace
}  // namespace zelvor::suite
