// Members enrolled in a payment plan on a real server, several workstations at once.

#include <gmock/gmock.h>

#include "sales/contracts/exports.h"
#include "sales/contracts/moratorium.h"
#include "server_test.h"
#include "support/accounts/accounts.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

// Customers 2, 3 and 4 each owe three monthly fees of 1 210.00; the payment plan of type 5 takes at least two, in
// three instalments, with 10 % off.
class SharedEnrolments : public ServerTest {
 protected:
  SharedEnrolments() {
    sales::export_contracts(catalogue);
    add_fee_payment_plan(context());
    for (const int member : {2, 3, 4}) {
      for (int month = 0; month < 3; ++month) add_fee(context(), member);
    }
    // The first opening of the window stores the user's preferences of it, which the workstations would race for.
    start(sales::moratoriaclub_calcular_ficha);
    user.press("?CANCEL");
    user.press("?CANCEL");
  }

  void enrol_at_once(const std::vector<int>& members) {
    start_at_once("EnrolsAMemberInThePaymentPlan", static_cast<int>(members.size()),
                  [&](int number) { return Texts{concat("MEMBER=", members.at(number - 1))}; });
  }

  Texts answers() {
    Texts told;
    for (const ChildProcess& workstation : workstations) {
      const std::string output = workstation.output();
      const std::size_t at = output.find("answer: ");
      told.push_back(at == std::string::npos ? "" : output.substr(at + 8, output.find('\n', at) - at - 8));
    }
    return told;
  }

  // The moratorium's vouchers by type: how many, how many numbers, and the span of the numbers.
  Rows vouchers() {
    return db.rows(
        "select id_tipo_cbte, count(*), count(distinct comprobante_nro), max(comprobante_nro) - min(comprobante_nro)"
        " + 1 from cbtes where id_contrato <> 0 group by id_tipo_cbte order by id_tipo_cbte");
  }
};

// Two clerks enrol the same member at once: one enrolment, with one credit note and one plan invoice; the other is
// told that nothing is owed any more.
TEST_F(SharedEnrolments, TwoEnrolTheSameMemberAtOnce) {
  enrol_at_once({2, 2});

  EXPECT_THAT(answers(), ::testing::UnorderedElementsAre("Proceso finalizado con éxito",
                                                         HasSubstr("no tiene cuotas sociales adeudadas")));
  EXPECT_EQ(db.rows("select id_cliente, activo from contratos"), (Rows{{"2", "1"}}));
  EXPECT_EQ(vouchers(), (Rows{{"FAA", "1", "1", "1"}, {"NCA", "1", "1", "1"}}));
  // The fees were cancelled once, by the one credit note.
  EXPECT_EQ(db.rows("select count(*), sum(l.importe) from cbtes_aplica l join cbtes c on c.id_trans = l.id_trans_d"
                    " where c.id_contrato <> 0"),
            (Rows{{"3", "3630.00"}}));
}

// Three clerks enrol three members at once: each has an enrolment, and each type's numbers follow without a gap.
TEST_F(SharedEnrolments, ThreeEnrolDifferentMembersAtOnce) {
  enrol_at_once({2, 3, 4});

  EXPECT_EQ(answers(), Texts(3, "Proceso finalizado con éxito"));
  EXPECT_EQ(db.rows("select count(*), count(distinct id_contrato), count(distinct id_cliente) from contratos"),
            (Rows{{"3", "3", "3"}}));
  // Customers 2 and 3 are registered taxpayers, 4 a final consumer.
  EXPECT_EQ(vouchers(),
            (Rows{{"FAA", "2", "2", "2"}, {"FAB", "1", "1", "1"}, {"NCA", "2", "2", "2"}, {"NCB", "1", "1", "1"}}));
  EXPECT_EQ(db.rows("select count(*) from clientes_ctacte a join cbtes_items i on i.id_trans = a.id_trans"
                    " where i.id_producto = 'CUOTA-SOC' and a.importe > 0 and a.saldo <> 0"),
            (Rows{{"0"}}));
}

}  // namespace
}  // namespace zelvor::testing
