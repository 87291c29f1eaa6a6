/*
 * Follows the second voucher that a sale paid by financing gives rise to. The invoice is saved
 * first, because credito_automatico works from the stored voucher and a payment value that
 * describes the plan. It writes a voucher of the type named in a parameter, with its own number
 * and instalments. The tests check the card that asks for it, the due dates, the currency and the
 * refusal when no type is set.
 */
#include "sales/voucher_rules/financing_credit.h"

#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using namespace sales;

class FinancingCredit : public VoucherTest {
 protected:
  // Sets the type for the credit of an invoice alone, which the last test relies on.
  FinancingCredit() { db.set_parameter("CREDI_Tipo_Cbte", "NDA"); }

  // Three instalments of 100 make a credit of 300. Day 31 is chosen because not every month has
  // it, which tells monthly due dates from steps of 30 days.
  const suite::PaymentValue financing{.id_tipo_val = "FIN",
                                      .descripcion = "En tres pagos",
                                      .id_tarjeta = "CREDI",
                                      .fecha_primer_vto = Date(2026, 3, 31),
                                      .dia_vto = 31,
                                      .cant_cuotas = 3,
                                      .imp_cuota = 100};
};

TEST_F(FinancingCredit, IsOnlyForCardsThatAskForIt) {
  EXPECT_FALSE(needs_financing_credit(db.sql, financing));
  db.execute("update valores_tarjetas_cred set flag_credito_auto = 1");
  EXPECT_TRUE(needs_financing_credit(db.sql, financing));
  EXPECT_FALSE(needs_financing_credit(db.sql, {.id_tipo_val = "FIN", .id_tarjeta = "TCRED"}));
}

TEST_F(FinancingCredit, IsASecondVoucherOwedByTheMonthStoredAllOrNothing) {
  Voucher invoice = draft("FAA", {{"TOR-10", 2}});
  // The invoice itself is settled by the financing value, so the instalments read below belong to
  // the credit alone.
  pay_cash(invoice, "FIN");
  invoice = saved(invoice);

  EXPECT_THAT(fail_each_statement([&] { credito_automatico(context(), invoice, financing, invoice.cbt.id_trans); }),
              ::testing::ElementsAre("Error al intentar agregar Cbte Financiera"));
  // The 300 is booked as exempt, without VAT. cbte_grupo holds the id of the invoice, passed as
  // the last argument, and the item repeats the invoice's product.
  EXPECT_EQ(db.rows("select id_tipo_cbte, comprobante_nro, cbte_grupo, c.id_estado_cbte, c.imp_exento, saldo,"
                    " c.observacion, t.descripcion, i.id_producto from cbtes c"
                    " join transacciones t on t.id_trans = c.id_trans"
                    " join cbtes_items i on i.id_trans = c.id_trans where c.id_trans = 2"),
            (Rows{{"NDA", "1", "1", "1", "300.00", "300.00", "En tres pagos", "Credito Automatico 1", "TOR-10"}}));
  // The day stays at 31 from month to month; April has no such day, so the second instalment falls
  // on 1 May and the third returns to 31 May.
  EXPECT_EQ(db.rows("select fecha_vence, saldo from clientes_ctacte"),
            (Rows{{"2026-03-31", "100.00"}, {"2026-05-01", "100.00"}, {"2026-05-31", "100.00"}}));
  EXPECT_EQ(db.rows("select id_estado_valor from valores"), (Rows{{"1"}}));
  EXPECT_EQ(counter_of("NDA"), 2);
}

TEST_F(FinancingCredit, AtTheCounterFallsDueEvery30Days) {
  // Steps of 30 days from 31 March give 30 April and 30 May, where the monthly terms above give 1
  // and 31 May.
  const int id = credito_automatico(context(), saved(draft("FAA")), financing, 0, FinancingTerms::every_30_days);
  EXPECT_EQ(db.rows("select fecha_vence from clientes_ctacte where id_trans = ? order by nro_cuota", id),
            (Rows{{"2026-03-31"}, {"2026-04-30"}, {"2026-05-30"}}));
}

TEST_F(FinancingCredit, OfAnInvoiceInDollarsIsOwedInDollars) {
  Voucher invoice = draft("FAA");
  invoice.cbt.id_moneda = "DOL";
  // The plan's amounts are converted at the invoice's rate: 300 / 40 = 7.50.
  invoice.cbt.cotizacion = 40;
  const int id = credito_automatico(context(), saved(invoice), financing);
  EXPECT_EQ(db.rows("select id_moneda, sum(saldo) from clientes_ctacte where id_trans = ? group by 1", id),
            (Rows{{"DOL", "7.50"}}));
}

TEST_F(FinancingCredit, OfACreditNoteNeedsATypeOfItsOwn) {
  const Voucher credit_note = saved(draft("NCA"));
  EXPECT_THAT([&] { credito_automatico(context(), credit_note, financing); },
              fails_with("No existe el tipo de comprobante"));
}

}  // namespace
}  // namespace zelvor::testing
