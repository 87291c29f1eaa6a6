// Receipts on a real server, several workstations at once.

#include <gmock/gmock.h>

#include "sales/receivables/credit_application.h"
#include "sales/receivables/exchange_receipt_form.h"
#include "sales/receivables/value_exchange_form.h"
#include "server_test.h"
#include "support/accounts/accounts.h"
#include "support/audit/audit.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SharedRegister : public ServerTest {
 protected:
  SharedRegister() { application().glo.id_periodo_caja.set(1); }

  // The first opening of a form stores the user's preferences of it, which the workstations would race for.
  void open_once(void (*form)(suite::Context&), std::string_view first_pick) {
    start(form);
    user.pick(first_pick);
    while (user.has_window()) user.has_message() ? void(user.answer("Sí")) : user.key(ui::keys::escape);
  }
};

// Each exchange takes a number of its own, one cash movement and its two values, whatever the others do meanwhile.
TEST_F(SharedRegister, FourExchangeValuesAtOnce) {
  constexpr int receipts_each = 15;
  const int first = db.sql.value<int>("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'REC'");
  open_once(sales::recibos_valores_canje, "REC");
  start_at_once("Receipts.ExchangesChequesForCash", 4, [&](int) { return Texts{concat("RECEIPTS=", receipts_each)}; });

  constexpr int all = 4 * receipts_each;
  EXPECT_EQ(db.rows("select count(*), count(distinct comprobante_nro), min(comprobante_nro), max(comprobante_nro),"
                    " sum(imp_total) from cbtes where id_tipo_cbte = 'REC'"),
            (Rows{{concat(all), concat(all), concat(first), concat(first + all - 1), "0.00"}}));
  EXPECT_EQ(db.rows("select proximo_nro from cbtes_tipos where id_tipo_cbte = 'REC'"), (Rows{{concat(first + all)}}));
  EXPECT_EQ(db.rows("select count(*), count(distinct m.id_trans), sum(m.importe) from cajas_mov m"
                    " join cbtes c on c.id_trans = m.id_trans where c.id_tipo_cbte = 'REC'"),
            (Rows{{concat(all), concat(all), "0.00"}}));
  // The cheque that came in and the cash that went out, of one amount, on each receipt.
  EXPECT_EQ(db.rows("select count(*), count(distinct v.valor_nro), count(distinct v.id_trans) from valores v"
                    " join valores e on e.id_trans = v.id_trans and e.id_tipo_val = 'EFE' and e.importe = -v.importe"
                    " where v.id_tipo_val = 'CH3' and v.id_estado_valor = 3"),
            (Rows{{concat(all), concat(all), concat(all)}}));
  EXPECT_EQ(db.rows("select count(*) from valores"), (Rows{{concat(2 * all)}}));
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
}

// Customer 2 owes twelve dollar instalments of an invoice at 900, and one in pesos.
class SharedDollarAccount : public SharedRegister {
 protected:
  SharedDollarAccount() {
    invoice_ = add_invoice(context(), std::vector<Decimal>(12, Decimal(50)), {.currency = "DOL"});
    add_invoice(context(), {70});
  }

  // Of 100,000 pesos in cash, all of it on account: its description, by which the application picks it.
  std::string payment_on_account() {
    payments_.push_back(pay_on_account(context(), 100000));
    return db.rows("select descripcion from clientes_ctacte where id_trans = ?", payments_.back()).at(0).at(0);
  }

  int invoice_ = 0;
  std::vector<int> payments_;
};

// Two collect with receipts, at the invoice's own rate and at another, while two apply peso payments on account at a
// new rate, each from either end of the list: each instalment is settled once and whole, by one of them, none goes
// past zero, and each instalment applied has its exchange difference once.
TEST_F(SharedDollarAccount, FourCollectAndApplyAtTypedRatesAndEachInstalmentIsSettledOnce) {
  const Texts payments{payment_on_account(), payment_on_account()};
  open_once(sales::recibos_ficha_difcambio, "Ferretería del Sur");
  start_at_once(
      [](int number) {
        return number <= 2 ? "Receipts.CollectsDollarInstalments" : "Receipts.AppliesAPesoPaymentToDollarInstalments";
      },
      4,
      [&](int number) {
        return number <= 2 ? Texts{number == 1 ? "RATE=900" : "RATE=1000"} : Texts{"CREDIT=" + payments.at(number - 3)};
      });
  for (const ChildProcess& workstation : workstations) {
    for (const std::string& line : split(workstation.output(), '\n')) {
      if (line.starts_with("refused: ")) {
        EXPECT_THAT(line, HasSubstr("tro puesto"));
      }
    }
  }

  // Nothing is left open, nothing went below zero, and the voucher's balance is its instalments'.
  EXPECT_EQ(db.rows("select count(*), sum(saldo), min(saldo) from clientes_ctacte where id_trans = ?", invoice_),
            (Rows{{"12", "0.00", "0.00"}}));
  EXPECT_EQ(db.rows("select saldo from cbtes where id_trans = ?", invoice_), (Rows{{"0.00"}}));
  // One link for each instalment, of its whole amount, to a receipt row or an application that settled just that.
  EXPECT_EQ(db.rows("select count(*), count(distinct l.item), sum(l.importe) from cbtes_aplica l"
                    " join clientes_ctacte r on r.id_trans = l.id_trans_d and r.nro_cuota = l.item_d"
                    " and r.importe = -l.importe join cbtes d on d.id_trans = l.id_trans_d"
                    " where l.id_trans = ? and d.id_tipo_cbte in ('REC', 'APN')",
                    invoice_),
            (Rows{{"12", "12", "600.00"}}));
  // Each instalment that an application took has its difference once, 50 dollars at 1000 against 900, and what the
  // applications took is what the payments lost.
  const int applied = db.sql.value<int>(
      "select count(*) from cbtes_aplica l join cbtes d on d.id_trans = l.id_trans_d where l.id_trans = ?"
      " and d.id_tipo_cbte = 'APN'",
      invoice_);
  EXPECT_GT(applied, 0) << "The applications took nothing";
  EXPECT_EQ(db.rows("select count(*), count(distinct l.item), coalesce(sum(d.imp_total), 0) from cbtes_aplica l"
                    " join cbtes d on d.id_trans = l.id_trans_d where l.id_trans = ? and d.id_tipo_cbte = 'DCP'",
                    invoice_),
            (Rows{{concat(applied), concat(applied), concat(5000 * applied, ".00")}}));
  EXPECT_EQ(db.rows("select count(*) from cbtes_aplica l join cbtes d on d.id_trans = l.id_trans_d"
                    " where l.id_trans = ? and d.id_tipo_cbte = 'APN' and not exists (select 1 from cbtes_aplica x"
                    " join cbtes e on e.id_trans = x.id_trans_d where x.id_trans = l.id_trans and x.item = l.item"
                    " and e.id_tipo_cbte = 'DCP')",
                    invoice_),
            (Rows{{"0"}}));
  EXPECT_EQ(
      db.rows("select sum(saldo) from clientes_ctacte where id_trans in (?, ?)", payments_.at(0), payments_.at(1)),
      (Rows{{concat(-200000 + 50000 * applied, ".00")}}));
  // Collected at its own rate an instalment is settled; at another it waits for its exchange difference.
  EXPECT_EQ(
      db.rows("select count(*) from clientes_ctacte i join cbtes_aplica l on l.id_trans = i.id_trans"
              " and l.item = i.nro_cuota join cbtes r on r.id_trans = l.id_trans_d where i.id_trans = ?"
              " and r.id_tipo_cbte = 'REC' and i.id_estado_cbte <> case when r.cotizacion = 900 then 2 else 4 end",
              invoice_),
      (Rows{{"0"}}));
  // The peso debt is not theirs to collect.
  EXPECT_EQ(db.rows("select count(*) from clientes_ctacte where id_moneda = 'PES' and saldo = 70"), (Rows{{"1"}}));
  // Every receipt took a number of its own, in a row, and a cash movement worth what it collected.
  EXPECT_EQ(db.rows("select count(*) - count(distinct comprobante_nro), max(comprobante_nro) - min(comprobante_nro)"
                    " + 1 - count(*) from cbtes where id_tipo_cbte = 'REC'"),
            (Rows{{"0", "0"}}));
  EXPECT_EQ(db.rows("select count(*) from cbtes c where c.id_tipo_cbte = 'REC' and c.cotizacion <> 1 and (select"
                    " count(*) from cajas_mov m where m.id_trans = c.id_trans and m.importe = c.imp_gravado *"
                    " c.cotizacion) <> 1"),
            (Rows{{"0"}}));
  EXPECT_THAT(audit_books(db.sql), IsEmpty());
}

// A credit note applied to an invoice, whose commit the server took and then went away before it answered. What the
// clerk is told is that it is not known yet; once the server is back, the application is found stored, and the form
// closes as after any save, rather than being tried again and refused as if another workstation had taken the invoice.
TEST_F(ServerTest, AnApplicationWhoseCommitWasNotAnsweredIsFoundStoredOnceTheServerIsBack) {
  db.allow_failures();
  const int invoice = add_invoice(context(), {100});
  const int credit = add_invoice(context(), {100}, {.type = "NCA", .days_ago = 2});
  start(sales::nc_zelvor_aplicar);
  user.type("?CBT:ID_CLIENTE", "2");
  user.pick(db.rows("select descripcion from clientes_ctacte where id_trans = ?", credit).at(0).at(0));
  user.double_click("?QP:PROV_CTACTE", 0);
  press_and_crash_after_commit("?OK");
  bring_server_back();
  EXPECT_THAT(user.answer("Reintentar"), HasSubstr("todavía no se sabe si la aplicación quedó guardada"));
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select id_trans, saldo from clientes_ctacte where id_trans in (?, ?) order by id_trans", invoice,
                    credit),
            (Rows{{concat(invoice), "0.00"}, {concat(credit), "0.00"}}));
  EXPECT_EQ(
      db.rows("select count(*), sum(importe) from cbtes_aplica where id_trans = ? and id_trans_d = ?", invoice, credit),
      (Rows{{"1", "100.00"}}));
}

}  // namespace
}  // namespace zelvor::testing
