/*
 * Tests the checks made before a voucher is saved: a credit note's reason, the customer's maximum,
 * the seller, cash payment, the preview and the instalments. Each returns a Verdict that is empty
 * when the voucher may pass and otherwise holds a Refusal with what the form needs, such as a
 * text, answers or a field. Some checks go by the voucher and their arguments alone. Others also
 * read a parameter through context(), and their tests change it and restart to see the check fall
 * silent.
 */
#include "sales/voucher_rules/save_checks.h"

#include <gmock/gmock.h>

#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using namespace sales;

// The -1 in compromete_factura is what makes this a credit note to the check. There is a single
// line, so line_observation is the only text that a line can offer.
Voucher credit_note(std::string observation, std::string line_observation) {
  Voucher voucher = invoice_of({line_of(100, 21)});
  voucher.type.compromete_factura = -1;
  voucher.cbt.observacion = std::move(observation);
  voucher.lines.front().observacion = std::move(line_observation);
  return voucher;
}

TEST(SaveChecks, ACreditNoteStatesItsReasonWhereTheCompanyWantsIt) {
  // An empty refusal means that the check must let the voucher pass.
  struct Case {
    int required;
    std::string observation;
    std::string line_observation;
    std::string refusal;
  };
  // A reason counts only where it is asked for: text on the line does not serve for the voucher's
  // observation, nor the other way round. Blanks and line breaks are no reason either.
  for (const auto& [required, observation, line_observation, refusal] : std::vector<Case>{
           {reason_not_required, "", "", ""},
           {reason_in_observation, "Devolución", "", ""},
           {reason_in_observation, " \r\n ", "Devolución", "motivo del la nota de crédito"},
           {reason_in_a_line, "Devolución", "", "en el Item del cbte"},
           {reason_in_a_line, "", "Falla", ""},
       }) {
    const Verdict verdict = credit_note_has_reason(credit_note(observation, line_observation), required);
    if (!refusal.empty()) {
      // This has to be an ASSERT, which leaves the test: reading the text of an empty verdict is
      // undefined behaviour.
      ASSERT_TRUE(verdict) << required << observation;
      EXPECT_THAT(verdict->text, HasSubstr(refusal));
    } else {
      EXPECT_EQ(verdict, std::nullopt) << required << observation;
    }
  }
  // An invoice needs none.
  Voucher invoice = credit_note("", "");
  invoice.type.compromete_factura = 1;
  EXPECT_EQ(credit_note_has_reason(invoice, reason_in_observation), std::nullopt);
}

class CheckAgainstParameters : public ProgramTest {};

// The invoice takes its customer's maximum when the customer is chosen, so a stored invoice whose customer stays may be
// corrected over it; the counter holds every sale to it.
TEST_F(CheckAgainstParameters, TheCustomersMaximumHoldsEachFormItsOwnWay) {
  db.set_parameter("Val_Imp_Max_Fact", 1);
  Cbtes cbt{.id_cliente = ferreteria, .imp_total = 121};
  struct Case {
    const char* form;
    MaximumOptions options;
    Decimal maximum;
    bool refused;
  };
  // The maximum itself is still allowed, 121 against 121, and 0 stands for no maximum. An excess
  // is let through only when stored_customer equals the voucher's id_cliente; 0, as for a new
  // invoice, matches no customer here.
  for (const Case& c : std::vector<Case>{{"counter", {}, 100, true},
                                         {"counter", {}, 121, false},
                                         {"counter", {}, 0, false},
                                         {"new invoice", {.stored_customer = 0}, 100, true},
                                         {"stored invoice", {.stored_customer = ferreteria}, 100, false},
                                         {"invoice given another customer", {.stored_customer = 3}, 100, true}}) {
    SCOPED_TRACE(c.form);
    const Verdict verdict = within_customer_maximum(context(), cbt, c.maximum, c.options);
    ASSERT_EQ(verdict.has_value(), c.refused);
    if (verdict) {
      EXPECT_EQ(*verdict, (Refusal{"El importe de la factura supera el máximo permitido de $ 100 para este Cliente",
                                   "ATENCION...", ui::Icon::stop}));
    }
  }
  db.set_parameter("Val_Imp_Max_Fact", 0);
  restart();
  // The same 121 over 100 that was refused above passes with the parameter at 0.
  EXPECT_EQ(within_customer_maximum(context(), cbt, 100), std::nullopt);
}

TEST_F(CheckAgainstParameters, AnotherSellerThanTheCustomersIsAskedForUnlessIgnored) {
  db.set_parameter("Ignorar_Cam_Vend", 0);
  Cbtes cbt{.id_vendedor = "V2"};
  // Nothing is asked when the customer's seller is the voucher's own, V2, nor when the last
  // argument is true, even though the sellers differ.
  EXPECT_EQ(seller_is_customers(context(), cbt, "V2", false), std::nullopt);
  EXPECT_EQ(seller_is_customers(context(), cbt, "V1", true), std::nullopt);
  const Verdict asked = seller_is_customers(context(), cbt, "V1", false);
  ASSERT_TRUE(asked);
  EXPECT_EQ(asked->text, "Está seguro que quiere cambiar el Vendedor?");
  // This is a question rather than a flat refusal, so the verdict carries the answers to offer.
  EXPECT_EQ(asked->answers, (std::vector<std::string>{"Aceptar", "Cancelar"}));
  EXPECT_FALSE(asked->beeps);
  db.set_parameter("Ignorar_Cam_Vend", 1);
  restart();
  EXPECT_EQ(seller_is_customers(context(), cbt, "V1", false), std::nullopt);
}

TEST_F(CheckAgainstParameters, ACashVoucherNeedsItsPeriodItsPaymentAndThePreview) {
  Voucher voucher = invoice_of({line_of(100, 21)});
  // Until the payment condition is cash neither check applies, although the voucher has no cash
  // period and 121 is passed as unpaid.
  EXPECT_EQ(has_cash_period(voucher, "?TABFORMA"), std::nullopt);
  EXPECT_EQ(cash_is_paid(voucher, 121, "?TABFORMA"), std::nullopt);
  voucher.cbt.id_cond_pago = Cond_Pago_Contado;
  // These refusals have neither text nor beep, only the field that the caller passed in, so each
  // form gets back a control of its own.
  EXPECT_EQ(has_cash_period(voucher, "?TABFORMA"), (Refusal{.beeps = false, .field = "?TABFORMA"}));
  EXPECT_EQ(cash_is_paid(voucher, 121, "?LISTVALORES"), (Refusal{.beeps = false, .field = "?LISTVALORES"}));
  // The amount is what is still to be paid, so 0 passes even without a cash period; that is left
  // to has_cash_period().
  EXPECT_EQ(cash_is_paid(voucher, 0, "?LISTVALORES"), std::nullopt);
  voucher.id_periodo_caja = 1;
  EXPECT_EQ(has_cash_period(voucher, "?TABFORMA"), std::nullopt);

  db.set_parameter("Val_Factor_Zelvor", 1);
  EXPECT_EQ(preview_was_seen(context(), true), std::nullopt);
  EXPECT_EQ(preview_was_seen(context(), false),
            (Refusal{"Verifique la vista previa de los items.", "Error", ui::Icon::stop}));
  db.set_parameter("Val_Factor_Zelvor", 0);
  restart();
  EXPECT_EQ(preview_was_seen(context(), false), std::nullopt);
}

TEST(SaveChecks, InstalmentsAddUpToTheTotalUnlessTheSaleIsInCash) {
  Voucher voucher = invoice_of({line_of(100, 21)});
  voucher.cbt.imp_total = 121;
  // With no instalments there is nothing to compare, so the total of 121 passes.
  EXPECT_EQ(instalments_match_total(voucher), std::nullopt);
  voucher.instalments = {{.importe = 60}, {.importe = 61}};
  EXPECT_EQ(instalments_match_total(voucher), std::nullopt);
  // Now 60 + 60 = 120 falls one short of 121 and is refused; the same instalments pass below once
  // the sale is in cash.
  voucher.instalments.back().importe = 60;
  ASSERT_TRUE(instalments_match_total(voucher));
  EXPECT_THAT(instalments_match_total(voucher)->text, HasSubstr("no concuerda con el total"));
  voucher.cbt.id_cond_pago = Cond_Pago_Contado;
  EXPECT_EQ(instalments_match_total(voucher), std::nullopt);
}

}  // namespace
}  // namespace zelvor::testing
