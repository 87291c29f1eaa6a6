/*
 * Saves receipts that collect a customer's invoices, then reads the tables back to see that
 * balances, applied amounts, cash movements and ledger entries agree. The fixture fills a receipt
 * from the debts open at that moment, so an invoice must be added before the receipt is made.
 * Later tests spoil a receipt, make statements fail or save from several workstations at once, and
 * expect the books to hold a whole receipt or nothing of it.
 */
#include "suite/sales_services/save_receipt.h"

#include <atomic>
#include <latch>

#include "books.h"
#include "suite/data/voiding.h"
#include "support/faults/failing_statements.h"

namespace zelvor::suite {
namespace {

using ::testing::ThrowsMessage;

// The amount is in the payment's own currency and importe_mn is its value at the rate: 100 dollars
// at 1000.4444 count as 100044.44. With the defaults both are equal.
PaymentValue cash(const Decimal& importe, std::string_view currency = "PES", const Decimal& rate = 1) {
  return {.id_tipo_val = "EFE",
          .id_estado_valor = 1,
          .importe = importe,
          .id_moneda = currency,
          .cotizacion = rate,
          .importe_mn = importe * rate,
          .id_alias_cta_cont = 1101};
}

class SaveReceipt : public Books {
 protected:
  // Collects these amounts of the customer's debts, in order.
  Receipt receipt(const std::vector<Decimal>& amounts, PaymentValues values) {
    Receipt made{.cbt = {.id_tipo_cbte = "REC",
                         .id_sucursal = 1,
                         .fecha_d = today(),
                         .id_cliente = 2,
                         .id_moneda = "PES",
                         .cotizacion = 1},
                 .debts = open_debts(db.sql, 2, "MAY"),
                 .values = std::move(values),
                 .id_periodo_caja = 1};
    // Naming more amounts than there are open debts throws here, through at(). Debts past the last
    // amount stay as open_debts returned them.
    for (std::size_t i = 0; i < amounts.size(); ++i) made.debts.at(i).collected = amounts[i];
    return made;
  }
};

TEST_F(SaveReceipt, LowersTheDebtsAndLeavesTheExcessOnAccountUntilItIsVoided) {
  const int invoice = add_invoice({600, 400});
  const Rows before = balances(invoice);
  // The debts take 750 of the 800 in cash, which leaves 50 on account.
  const int id = save_receipt(context(), receipt({600, 150}, {cash(500), cash(300)}));

  // The invoice as a whole comes first, 1000 - 750 = 250, then its instalments: 600 is settled and
  // 400 keeps 250 open.
  EXPECT_EQ(balances(invoice), (Rows{{"250.00", "4"}, {"0.00", "2"}, {"250.00", "4"}}));
  EXPECT_EQ(balances(id), (Rows{{"50.00", "4"}, {"0.00", "2"}, {"0.00", "2"}, {"-50.00", "4"}}));
  // Amounts and balances must give the same sum: 1000 - 800 on one side, 250 still owed less 50 on
  // account on the other.
  EXPECT_EQ(db.rows("select sum(importe), sum(saldo) from clientes_ctacte"), (Rows{{"200.00", "200.00"}}));
  // The row with zeros for id_trans and item is the excess, which is applied to no debt.
  EXPECT_EQ(db.rows("select id_trans, item, item_d, importe from cbtes_aplica order by item_d"),
            (Rows{{"1", "1", "1", "600.00"}, {"1", "2", "2", "150.00"}, {"0", "0", "3", "50.00"}}));
  EXPECT_EQ(
      db.rows("select id_tipo_mov_caja, id_estado_mov_caja, id_periodo_caja, importe, descripcion from cajas_mov"),
      (Rows{{"7", "2", "1", "800.00", "REC X 0001-00000001"}}));
  EXPECT_EQ(db.rows("select alias, debe, haber from cbtes_ctas_contables order by item"),
            (Rows{{"1101", "800.00", "0.00"}, {"1201", "0.00", "800.00"}}));

  ASSERT_TRUE(anular_cbte(context(), id));
  EXPECT_EQ(balances(invoice), before);
  EXPECT_EQ(db.rows("select count(*) from cbtes_aplica"), (Rows{{"0"}}));
  EXPECT_EQ(db.rows("select sum(saldo) from clientes_ctacte where id_estado_cbte <> 3"), (Rows{{"1000.00"}}));
  EXPECT_EQ(db.rows("select id_estado_mov_caja from cajas_mov"), (Rows{{"3"}}));
}

TEST_F(SaveReceipt, DollarsAreCoveredToTheCent) {
  const int invoice = add_invoice({100.01_d}, "DOL");
  // At this rate 100.01 dollars are 100054.444444 pesos, so the debt to cover is 100054.44.
  const Decimal rate = 1000.4444_d;
  const auto paying = [&](PaymentValues values) {
    Receipt made = receipt({100.01_d}, std::move(values));
    made.cbt.id_moneda = "DOL";
    made.cbt.cotizacion = rate;
    return made;
  };
  struct Case {
    PaymentValues values;
    // In pesos, and negative when too much is paid, while on_account is in dollars: 101054.89 is
    // 1000.45 pesos over, which makes 1 dollar on account.
    Decimal shortfall;
    Decimal on_account;
  };
  for (const auto& [values, shortfall, on_account] : std::vector<Case>{
           {{cash(100054.44_d)}, 0, 0},
           {{cash(100054.43_d)}, 0.01_d, 0},
           {{cash(101054.89_d)}, -1000.45_d, 1},
           // Their national amounts add up to a cent less than the debt's.
           {{cash(1, "DOL", rate), cash(1, "DOL", rate), cash(1, "DOL", rate), cash(97.01_d, "DOL", rate)}, 0, 0},
           {{cash(100, "DOL", rate), cash(10)}, 0, 0},
       }) {
    EXPECT_EQ(paying(values).shortfall(), shortfall) << valores_totalizar(values).to_string();
    EXPECT_EQ(paying(values).on_account(), on_account) << valores_totalizar(values).to_string();
  }

  Receipt one_cent_short = paying({cash(100054.43_d)});
  one_cent_short.collect_in_order();
  // 100054.43 pesos buy 100.00998 dollars. The fraction of a cent is dropped, since rounding it up
  // would collect 100.01, more than was paid.
  EXPECT_EQ(one_cent_short.collected(), 100);

  const int id = save_receipt(context(), paying({cash(100054.44_d)}));
  EXPECT_EQ(balances(invoice), (Rows{{"0.00", "2"}, {"0.00", "2"}}));
  EXPECT_EQ(db.rows("select imp_total, id_estado_cbte from cbtes where id_trans = ?", id), (Rows{{"100.01", "2"}}));
  // The ledger is kept in pesos even though the voucher's total is in dollars.
  EXPECT_EQ(db.rows("select alias, haber from cbtes_ctas_contables where haber <> 0"), (Rows{{"1202", "100054.44"}}));
}

TEST_F(SaveReceipt, RefusesWhatWouldSpoilTheBooks) {
  add_invoice({100});
  // Takes receipt number 1, which the duplicate number among the faults below needs to find in
  // use.
  save_receipt(context(), receipt({10}, {cash(10)}));
  const auto before = testing::all_books(db);
  const std::vector<std::pair<std::string, std::function<void(Receipt&)>>> faults{
      {"mayor o igual a 50,00", [](Receipt& r) { r.values = {cash(49.99_d)}; }},
      {"no tiene importe", [](Receipt& r) { r.values = {}, r.debts = {}; }},
      {"La fecha del Recibo", [](Receipt& r) { r.cbt.fecha_d = today() + 1; }},
      {"caja abierta", [](Receipt& r) { r.id_periodo_caja = 0; }},
      {"una sola moneda", [](Receipt& r) { r.cbt.id_moneda = "DOL"; }},
      {"Comprobante Duplicado", [](Receipt& r) { r.cbt.comprobante_nro = 1; }},
      {"cuenta contable", [](Receipt& r) { r.values[0].id_alias_cta_cont = 0; }},
      {"otro puesto", [](Receipt& r) { r.cbt.id_cliente = 3; }},
  };
  for (const auto& [reason, spoil] : faults) {
    // Built anew for each fault, so that a refusal can only come from the one thing spoilt.
    Receipt spoilt = receipt({50}, {cash(50)});
    spoil(spoilt);
    EXPECT_THAT([&] { save_receipt(context(), spoilt); }, ThrowsMessage<Error>(HasSubstr(reason)));
    EXPECT_EQ(testing::all_books(db), before) << reason;
  }
}

TEST_F(SaveReceipt, AFailureAtAnyStatementLeavesNothingAndCanBeRepeated) {
  const int invoice = add_invoice({600, 400});
  // One more than the debts, so the save also has an amount to leave on account.
  const Receipt entered = receipt({600, 400}, {cash(1001)});
  check_receipt(context(), entered);
  EXPECT_THAT(testing::fail_each_statement(db, [&] { save_receipt(context(), entered); }), Not(::testing::IsEmpty()));
  EXPECT_EQ(balances(invoice).front(), (std::vector<std::string>{"0.00", "2"}));
  // A number used up by a failed attempt would show here as something other than 1.
  EXPECT_EQ(db.rows("select comprobante_nro from cbtes where id_tipo_cbte = 'REC'"), (Rows{{"1"}}));
}

TEST_F(SaveReceipt, WorkstationsThatRaceCollectADebtOnlyOnce) {
  constexpr int workstations = 6;
  const int invoice = add_invoice({100});
  const Receipt entered = receipt({40}, {cash(40)});
  db.allow_failures();

  std::latch ready(workstations);
  std::latch done(workstations);
  std::atomic<int> turned_down = 0;
  for (int i = 0; i < workstations; ++i) {
    application().start([&](Context& workstation) {
      // Holds each workstation until all six have arrived, so the saves overlap. They must run at
      // the same time, or none would get past this line.
      ready.arrive_and_wait();
      try {
        save_receipt(workstation, entered);
      } catch (const DebtChanged&) {
        ++turned_down;
      } catch (const Error& error) {
        ADD_FAILURE() << error.what();
      }
      // Reached after a refusal too, as both handlers fall through. Without that the wait below
      // would never end.
      done.count_down();
    });
  }
  done.wait();

  // Two receipts of 40 fit into 100 and leave 20, too little for a third, so four of the six are
  // refused.
  EXPECT_EQ(turned_down, workstations - 2);
  EXPECT_EQ(balances(invoice), (Rows{{"20.00", "4"}, {"20.00", "4"}}));
  EXPECT_EQ(db.rows("select comprobante_nro from cbtes where id_tipo_cbte = 'REC' order by 1"), (Rows{{"1"}, {"2"}}));
}

}  // namespace
}  // namespace zelvor::suite
