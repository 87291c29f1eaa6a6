// docs/guia/presupuestos.md

#include <gmock/gmock.h>

#include "clerk_test.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

using namespace ui::keys;
using ::testing::AllOf;
using ::testing::HasSubstr;

using Quotes = ClerkTest;

TEST_F(Quotes, AQuoteForTenScrewsIsPrintedAndApproved) {
  menu("Presupuestos", "Nuevo presupuesto");
  EXPECT_EQ(user.title(), "Elegir Cliente");
  // Lower case without the accent is enough to find "Corralón Norte", the name that the print-out
  // shows later.
  type("corralon n");
  keys({enter});
  EXPECT_EQ(user.title(), "Generando Nuevo Presupuesto.");
  keys({insert});
  type("TOR-10");
  keys({enter});
  type("10");
  keys({enter});
  // Ten units come to 1.210,00, or 121,00 each.
  EXPECT_EQ(user.shown("?CBT:IMP_TOTAL"), "1.210,00");
  keys({ctrl(enter)});
  EXPECT_FALSE(user.has_window());
  EXPECT_THAT(text_of(user.screen.printed().back().report),
              AllOf(HasSubstr("PRESUPUESTO"), HasSubstr("PENDIENTE DE APROBACIÓN"), HasSubstr("Corralón Norte"),
                    HasSubstr("1.210,00")));

  menu("Presupuestos", "Presupuestos a confirmar");
  keys({end});
  EXPECT_EQ(user.selected("?LIST", "Destinatario"), "Corralón Norte");
  EXPECT_EQ(user.selected("?LIST", "Estado"), "Pendiente de aprobación");
  // The selected row is the quote just made, since End went to the last row and the checks above
  // confirmed its customer and state.
  keys({f(10)});
  EXPECT_EQ(user.answer("Si"), "Esta seguro que desea aprobar el Presupuesto seleccionado?");
  EXPECT_NE(user.column("?LIST", "Destinatario").back(), "Corralón Norte");
  // Approval changes the stored state from "Pendiente de aprobación" to plain "Pendiente", so the
  // description is compared whole. The highest id_trans of type PRE is this quote.
  EXPECT_EQ(db.rows("select e.descripcion from cbtes c join cbtes_estados e on e.id_estado_cbte = c.id_estado_cbte"
                    " where c.id_trans = (select max(id_trans) from cbtes where id_tipo_cbte = 'PRE')"),
            (Rows{{"Pendiente"}}));
}

}  // namespace
}  // namespace zelvor::testing
