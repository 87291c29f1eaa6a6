// How a counter sale is paid: cash handed over, cards and their surcharge.

#include <gmock/gmock.h>

#include <functional>

#include "counter_test.h"

namespace zelvor::sales {
namespace {

using namespace suite;
using ::testing::ElementsAre;
using testing::Rows;

class CounterPayment : public testing::CounterTest {
 protected:
  CounterPayment() {
    add_product("PAL-01", "Pala", 0);
    db.execute("update productos set precio_gravado = 53023.97 where id_producto = 'PAL-01'");
  }

  // Opens the card's dialog for a sale of one product financed in three instalments that cost `surcharge` more.
  void finance_with_surcharge(const std::string& product, const std::string& surcharge) {
    add_product("REC-FP", "Recargo por forma de pago", 0);
    db.set_parameter("ID_PROD_RECA_FPAG", "REC-FP");
    db.execute("update valores_tarjetas_cred set flag_credito_auto = 1 where id_tarjeta = 'CREDI'");
    db.execute("update cbtes_tipos set genera_asiento = 0 where id_tipo_cbte = 'NDA'");
    db.set_parameter("CREDI_COND_PAGO", 2);
    db.set_parameter("CREDI_Tipo_Cbte", "NDA");
    open_sale();
    user.scan(product);
    user.press("?TARJETA");
    user.choose("?VAL:ID_TIPO_VAL", "Financiación");
    user.type("?VAL:CANT_CUOTAS:2", "3");
    user.type("?VAL:RECARGO:2", surcharge);
  }
};

// 70.000 handed over for 64.159,00: Enter stops to show 5.841,00 of change, the next stores the sale with what stays.
TEST_F(CounterPayment, CashAboveTheTotalShowsTheChange) {
  open_sale();
  user.scan("PAL-01");
  EXPECT_EQ(total(), "64.159,00");
  user.key(ui::keys::f(8));
  user.scan("70000");
  EXPECT_EQ(user.title(), "Ingreso de Valores - Caja Central");
  EXPECT_EQ(user.shown("?LOC:VUELTO"), "5.841,00");
  user.key(ui::keys::enter);
  EXPECT_FALSE(user.has_window());
  const int id = newest_voucher();
  EXPECT_EQ(db.rows("select id_tipo_val, importe from valores where id_trans = ?", id), (Rows{{"EFE", "64159.00"}}));
  EXPECT_EQ(db.rows("select importe from cajas_mov where id_trans = ?", id), (Rows{{"64159.00"}}));
}

// A sale of 121,00 financed in three instalments that cost 30,25 more: the card's dialog takes the surcharge, the
// sale charges it on its own line, and the plan and its credit cover 151,25.
TEST_F(CounterPayment, AFinancedCardSaleTakesItsSurcharge) {
  finance_with_surcharge("TOR-10", "30,25");
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "151,25");
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  const int sale = newest_voucher() - 1;
  EXPECT_THAT(header(sale, "imp_total"), ElementsAre("151.25"));
  EXPECT_EQ(
      db.rows("select id_producto, imp_gravado, imp_final from cbtes_items where id_trans = ? order by item", sale),
      (Rows{{"TOR-10", "100.00", "121.00"}, {"REC-FP", "25.00", "30.25"}}));
  EXPECT_EQ(db.rows("select id_tipo_val, importe from valores where id_trans = ?", sale), (Rows{{"FIN", "151.25"}}));
}

// 90,00 with 10,00 more for the plan: the surcharge line's net of 8,26 would, at 21 % of the whole net, leave the VAT
// a cent short; the sale comes to exactly 100,00, which the plan covers.
TEST_F(CounterPayment, TheSurchargeAddsExactlyItsAmountToTheTotal) {
  db.execute("update productos set precio_gravado = 74.38 where id_producto = 'PAL-01'");
  finance_with_surcharge("PAL-01", "10");
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "100,00");
  user.press("?OK");
  EXPECT_FALSE(user.has_window());
  const int sale = newest_voucher() - 1;
  EXPECT_THAT(header(sale, "imp_gravado, imp_iva, imp_total"), ElementsAre("82.64", "17.36", "100.00"));
  EXPECT_EQ(db.rows("select id_producto, imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ? "
                    "order by item",
                    sale),
            (Rows{{"PAL-01", "74.38", "15.62", "90.00"}, {"REC-FP", "8.26", "1.74", "10.00"}}));
  EXPECT_EQ(db.rows("select id_tipo_val, importe from valores where id_trans = ?", sale), (Rows{{"FIN", "100.00"}}));
}

// A stored sale charged 30,25 for its plan: each form that shows it again shows that surcharge, which is its line's.
TEST_F(CounterPayment, AStoredSaleShowsTheSurchargeThatItCarries) {
  finance_with_surcharge("TOR-10", "30,25");
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "151,25");
  user.press("?OK");
  const int sale = newest_voucher() - 1;
  const struct {
    const char* form;
    std::function<void()> open;
  } cases[] = {
      {"counter, changed", [&] { open_sale(ChangeRecord, sale); }},
      {"counter, viewed", [&] { open_sale(ViewRecord, sale); }},
      {"invoice, viewed", [&] { open_form(ViewRecord, sale); }},
  };
  for (const auto& [form, open] : cases) {
    open();
    user.tab("&6) Forma de Pago");
    EXPECT_EQ(user.shown("?LOC:IMP_RECARGO"), "30,25") << form;
    user.close();
    if (user.has_message()) user.answer("No");
    EXPECT_FALSE(user.has_window()) << form;
  }
}

// The stored sale of 90,00 and a surcharge of 10,00, opened again to make its entry: its surcharge line still keeps
// its own VAT, so the sale still comes to 100,00 and is stored again as it was.
TEST_F(CounterPayment, AReopenedSaleKeepsItsSurchargesVat) {
  db.execute("update productos set precio_gravado = 74.38 where id_producto = 'PAL-01'");
  finance_with_surcharge("PAL-01", "10");
  user.press("?OK");
  const int sale = newest_voucher() - 1;
  open_sale(ChangeRecord, sale, e_Fac_Asiento);
  EXPECT_FALSE(user.has_window());
  EXPECT_THAT(header(sale, "imp_gravado, imp_iva, imp_total"), ElementsAre("82.64", "17.36", "100.00"));
  EXPECT_EQ(db.rows("select id_producto, imp_gravado, imp_iva, imp_final from cbtes_items where id_trans = ? "
                    "order by item",
                    sale),
            (Rows{{"PAL-01", "74.38", "15.62", "90.00"}, {"REC-FP", "8.26", "1.74", "10.00"}}));
}

// A sale of 1.000,00 of which 400,00 were handed over: the values window proposes the 600,00 still missing, and the
// sale is stored once they are.
TEST_F(CounterPayment, TheValuesWindowProposesWhatIsStillMissing) {
  db.execute("update productos set precio_gravado = 826.45 where id_producto = 'PAL-01'");
  open_sale();
  user.scan("PAL-01");
  EXPECT_EQ(total(), "1.000,00");
  user.key(ui::keys::f(8));
  user.scan("400");
  EXPECT_EQ(user.shown("?VAL:IMPORTE"), "600,00");
  user.key(ui::keys::enter);
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select importe from valores where id_trans = ? order by id_valor", newest_voucher()),
            (Rows{{"400.00"}, {"600.00"}}));
}

// Cash of less than nothing would be stored beside the sale as money that left the till.
TEST_F(CounterPayment, CashOfLessThanNothingIsRefused) {
  db.execute("update productos set precio_gravado = 826.45 where id_producto = 'PAL-01'");
  open_sale();
  user.scan("PAL-01");
  user.key(ui::keys::f(8));
  user.scan("-5");
  EXPECT_EQ(user.answer(), "El importe debe ser mayor a cero.");
  EXPECT_EQ(user.focused(), "?VAL:IMPORTE");
  user.scan("1000");
  EXPECT_FALSE(user.has_window());
  EXPECT_EQ(db.rows("select id_tipo_val, importe from valores where id_trans = ?", newest_voucher()),
            (Rows{{"EFE", "1000.00"}}));
}

// Neither acceptance opens the values window for a sale without a line.
TEST_F(CounterPayment, NothingToSellIsNeitherPaidInCashNorByCard) {
  open_sale();
  for (const char* button : {"?ACEPEFE", "?TARJETA"}) {
    user.press(button);
    EXPECT_EQ(user.answer(), "Debe ingresar primero el item a facturar") << button;
    EXPECT_EQ(user.title().rfind("Ficha de", 0), 0U) << button;
  }
  EXPECT_EQ(db.rows("select count(*) from cbtes"), (Rows{{"0"}}));
  user.press("?CANCEL");
}

}  // namespace
}  // namespace zelvor::sales
