#include "sales/voucher_rules/save_checks.h"

#include <gmock/gmock.h>

#include "voucher_fixture.h"

namespace zelvor::testing {
namespace {

using namespace sales;

Voucher credit_note(std::string observation, std::string line_observation) {
  Voucher voucher = invoice_of({line_of(100, 21)});
  voucher.type.compromete_factura = -1;
  voucher.cbt.observacion = std::move(observation);
  voucher.lines.front().observacion = std::move(line_observation);
  return voucher;
}

TEST(SaveChecks, ACreditNoteStatesItsReasonWhereTheCompanyWantsIt) {
  struct Case {
    int required;
    std::string observation;
    std::string line_observation;
    std::string refusal;
  };
  for (const auto& [required, observation, line_observation, refusal] : std::vector<Case>{
           {reason_not_required, "", "", ""},
           {reason_in_observation, "Devolución", "", ""},
           {reason_in_observation, " \r\n ", "Devolución", "motivo del la nota de crédito"},
           {reason_in_a_line, "Devolución", "", "en el Item del cbte"},
           {reason_in_a_line, "", "Falla", ""},
       }) {
    const Verdict verdict = credit_note_has_reason(credit_note(observation, line_observation), required);
    if (!refusal.empty()) {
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

TEST(SaveChecks, InstalmentsAddUpToTheTotalUnlessTheSaleIsInCash) {
  Voucher voucher = invoice_of({line_of(100, 21)});
  voucher.cbt.imp_total = 121;
  EXPECT_EQ(instalments_match_total(voucher), std::nullopt);
  voucher.instalments = {{.importe = 60}, {.importe = 61}};
  EXPECT_EQ(instalments_match_total(voucher), std::nullopt);
  voucher.instalments.back().importe = 60;
  ASSERT_TRUE(instalments_match_total(voucher));
  EXPECT_THAT(instalments_match_total(voucher)->text, HasSubstr("no concuerda con el total"));
  voucher.cbt.id_cond_pago = Cond_Pago_Contado;
  EXPECT_EQ(instalments_match_total(voucher), std::nullopt);
}

}  // namespace
}  // namespace zelvor::testing
