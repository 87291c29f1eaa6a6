#include <gmock/gmock.h>

#include "suite/data/catalogue.h"
#include "support/invoicing/invoicing_test.h"

namespace zelvor::testing {
namespace {

// The company names its first note with 39 characters, of which a form shows the first 32 without the blank that ends
// them; the second is left blank.
class CompanyNotes : public InvoicingTest {
 protected:
  CompanyNotes() {
    zelvor_exports(catalogue);
    db.set_parameter("Dat_Part1_Text", "Numero de obra y expediente del cliente");
    db.set_parameter("CBTE_FACT_RAPIDA", "FAB");
    db.set_parameter("ID_Cliente_POS", 1);
  }

  std::pair<std::string, std::string> prompts() const {
    return {user.control("?CBT:NOTA_PART1").look.label, user.control("?CBT:NOTA_PART2").look.label};
  }
};

TEST_F(CompanyNotes, EveryFormButTheCounterShowsTheCompanysNameCutTo32Characters) {
  const std::pair<std::string, std::string> named{"Numero de obra y expediente del", "Datos Part. 2:"};
  struct Case {
    std::string form;
    std::pair<std::string, std::string> prompts;
  };
  for (const Case& c : std::vector<Case>{
           {"FACTURAS:FICHA", named},
           {"PEDIDOS:FICHA", named},
           {"PRESUPUESTO:NUEVO", named},
           {"REMITOS:FICHA", named},
           {"ORDENES_FACTURA:FICHA", named},
           {"PLANEAMIENTO_REMITOS:FICHA", named},
           {"FACTURAS:POS", {"Datos Part. 1:", "Datos Part. 2:"}},
       }) {
    SCOPED_TRACE(c.form);
    open_new(c.form);
    while (user.window().title.starts_with("Elegir")) user.press("?CANCEL");
    EXPECT_EQ(prompts(), c.prompts);
    user.close();
  }
}

}  // namespace
}  // namespace zelvor::testing
